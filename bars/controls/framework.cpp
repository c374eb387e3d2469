#include "bars/controls/framework.h"

#include <array>
#include <typeinfo>

#include "bars/button.h"
#include "bars/controls/buttoncontrol.h"
#include "bars/controls/combocontrol.h"
#include "bars/controls/combolistcontrol.h"
#include "bars/controls/containercontrol.h"
#include "bars/controls/dragcursors.h"
#include "bars/controls/editcontrol.h"
#include "bars/controls/subitemcontrol.h"
#include "bars/edititems.h"
#include "bars/itemclasses.h"
#include "bars/links.h"
#include "bars/listitem.h"
#include "bars/menu/submenucontrol.h"
#include "bars/subitem.h"

namespace {

struct TItemClass {
  const std::type_info& Item;
  TbxItemControlFactory Control;
};

template <class Control>
TbxItemControlFactory ControlOf() {
  return [](TbxBarItemLink& link) { return std::make_unique<Control>(link); };
}

// The framework's item classes in registration order, all public. The internal items of quick
// customization and of the MDI system menu come with their windows.
std::array<TItemClass, 7> ItemClasses() {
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
  for (const TItemClass& entry : ItemClasses())
    RegisterBarItemClass(entry.Item, entry.Control, true);
  TbxBarSubMenuControl::InstallMaker();
  LoadBarCursors();
}

void StopBarFramework() {
  if (!Started()) return;
  Started() = false;
  const auto classes = ItemClasses();
  for (auto it = classes.rbegin(); it != classes.rend(); ++it) UnregisterBarItemClass(it->Item);
  FreeBarCursors();
  TbxBarItemLinks::BarControlMaker() = nullptr;
}
