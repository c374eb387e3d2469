/*
 * Answers whether a bar may take a docking style, from the bar's own refusals, the manager's or
 * dock's rule and an event handler.
 */
#include "bars/dock/docking.h"

#include "bars/dock/dockablebar.h"
#include "bars/dock/dockcontrol.h"
#include "bars/model/bar.h"
#include "bars/model/manager.h"

bool DoDocking(TbxDockableBar& window, TbxBarDockingStyle style, TbxDockControl* dock) {
  TbxBar& bar = window.Bar();
  const unsigned bit = 1u << style;
  // A style the bar refuses returns before OnDocking runs, so a handler cannot allow it.
  if (bar.NotDocking & bit) return false;
  TbxBarManager& manager = bar.BarManager();
  const bool edge = !dock || manager.Docks().EdgeDock(dock->DockingStyle()) == dock;
  bool result = edge ? !(manager.Docks().NotDocking & bit) : dock->CanDock(window);
  if (manager.Events.OnDocking) manager.Events.OnDocking(manager, bar, style, dock, result);
  return result;
}
