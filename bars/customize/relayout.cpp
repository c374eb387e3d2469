/*
 * Recomputes a bar window's layout, through its dock when it has one; null is ignored.
 */
#include "bars/customize/relayout.h"

#include "bars/dock/dockcontrol.h"
#include "bars/window/barcontrol.h"

void RelayoutBarWindow(TCustombxBarControl* window) {
  if (!window) return;
  if (TbxDockControl* dock = window->DockControl())
    dock->UpdateLayout();
  else
    window->UpdateLayout();
}
