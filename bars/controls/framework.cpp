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
#include "bars/menu/submenucontrol.h"
#include "bars/model/links.h"
#include "bars/shadow/shadowwindow.h"

namespace {

// The framework's item classes in registration order, all public. The internal items of quick
// customization and of the MDI system menu come with their windows.
std::array<TbxItemClassEntry, 7> ItemClasses() {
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
  Started() = true;
  RegisterPublicBarItemClasses(ItemClasses());
  TbxBarSubMenuControl::InstallMaker();
  LoadBarCursors();
  InstallBarAccessibility();
}

void StopBarFramework() {
  if (!Started()) return;
  Started() = false;
  UnregisterBarItemClasses(ItemClasses());
  FreeBarCursors();
  RemoveBarAccessibility();
  TbxShadowWindow::FreePool();
  TbxBarItemLinks::BarControlMaker() = nullptr;
}
