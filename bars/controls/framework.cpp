/*
 * Sets up and tears down the process-wide services of the bars: item class registrations, the menu
 * window maker, drag cursors, accessibility and the shadow window pool. Start and stop share one
 * flag, so a second start, or a stop with no start before it, does nothing.
 */
#include "bars/controls/framework.h"

#include <array>
#include <typeinfo>

#include "bars/access/baraccess.h"
#include "bars/controls/buttoncontrol.h"
#include "bars/controls/combocontrol.h"
#include "bars/controls/combolistcontrol.h"
#include "bars/controls/containercontrol.h"
#include "bars/controls/dragcursors.h"
#include "bars/controls/editcontrol.h"
#include "bars/controls/subitemcontrol.h"
#include "bars/items/button.h"
#include "bars/items/edititems.h"
#include "bars/items/itemclasses.h"
#include "bars/items/listitem.h"
#include "bars/items/subitem.h"
#include "bars/mdi/systemmenucontrol.h"
#include "bars/mdi/systemmenuitem.h"
#include "bars/menu/submenucontrol.h"
#include "bars/model/links.h"
#include "bars/shadow/shadowwindow.h"

namespace {

// The framework's public item classes in registration order. Its internal item, the MDI system
// menu's, registers after them; quick customization shows plain buttons and sub items.
std::array<TbxItemClassEntry, 7> ItemClasses() {
  // Start and stop both build their list here, so an entry is registered and unregistered alike.
  // Adding one also means raising the array size in the return type. List and container items
  // share a control class.
  return {{
      {typeid(TbxBarButton), ControlOf<TbxBarButtonControl>()},
      {typeid(TbxBarEdit), ControlOf<TbxBarEditControl>()},
      {typeid(TCustombxBarCombo), ControlOf<TCustombxBarComboControl>()},
      {typeid(TbxBarCombo), ControlOf<TbxBarComboControl>()},
      {typeid(TbxBarSubItem), ControlOf<TbxBarSubItemControl>()},
      {typeid(TbxBarListItem), ControlOf<TbxBarContainerItemControl>()},
      {typeid(TbxBarContainerItem), ControlOf<TbxBarContainerItemControl>()},
  }};
}

bool& Started() {
  static bool started = false;
  return started;
}

}  // namespace

void StartBarFramework() {
  if (Started()) return;
  // Set before the steps run, so a nested call returns at once.
  Started() = true;
  RegisterPublicBarItemClasses(ItemClasses());
  RegisterBarItemClass(typeid(TSystemMenuSubItem), ControlOf<TSystemMenuSubItemControl>(), false);
  TbxBarSubMenuControl::InstallMaker();
  LoadBarCursors();
  InstallBarAccessibility();
}

void StopBarFramework() {
  if (!Started()) return;
  Started() = false;
  // Registered last, so it goes first.
  UnregisterBarItemClass(typeid(TSystemMenuSubItem));
  UnregisterBarItemClasses(ItemClasses());
  FreeBarCursors();
  RemoveBarAccessibility();
  TbxShadowWindow::FreePool();
  // Empties the maker slot, so the links keep no function to call after the stop.
  TbxBarItemLinks::BarControlMaker() = nullptr;
}
