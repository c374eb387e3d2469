// The manager's customizing mode switch.
#include <QPointer>
#include <vector>

#include "bars/customize/customizingservice.h"
#include "bars/customize/relayout.h"
#include "bars/items/item.h"
#include "bars/items/subitem.h"
#include "bars/menu/popupmenu.h"
#include "bars/model/links.h"
#include "bars/model/manager.h"
#include "bars/window/barchain.h"
#include "bars/window/barcontrol.h"

namespace {

// Held as QPointers because every later step of the switch may destroy some of these windows.
std::vector<QPointer<TCustombxBarControl>> ShownWindowsOf(const TbxBarManager& manager) {
  std::vector<QPointer<TCustombxBarControl>> windows;
  for (TCustombxBarControl* window : BarControls())
    if (&window->BarManager() == &manager && window->isVisible()) windows.emplace_back(window);
  return windows;
}

// A window object can still exist after it has left the list of live bar windows, so both are
// checked.
bool Alive(const QPointer<TCustombxBarControl>& window) {
  return window && IsBarControlAlive(window.data());
}

}  // namespace

void TbxBarManager::SetCustomizing(bool value) {
  // An open customizing form blocks only switching on, never switching off.
  if (value == customizing_ || (value && GetCustomizingForm())) return;
  const std::vector<QPointer<TCustombxBarControl>> windows = ShownWindowsOf(*this);
  for (const auto& window : windows)
    if (Alive(window)) window->HideAll();
  // Controls belong to links, so they go before the mode changes and the lists are rebuilt, and
  // come back only afterwards. The layout is last, when the new controls exist and the form has
  // been shown or hidden.
  for (const auto& window : windows)
    if (Alive(window)) window->DestroyControls();
  customizing_ = value;
  // What a link shows depends on the mode: items shown only while customizing come and go.
  for (int i = 0; i < bars_.Count(); ++i) bars_.Items(i)->ItemLinks().RebuildLists();
  for (TbxBarItem* item : items_)
    if (auto* subItem = dynamic_cast<TCustombxBarSubItem*>(item))
      subItem->ItemLinks().RebuildLists();
  for (TbxBarPopupMenu* menu : popupMenus_) menu->ItemLinks().RebuildLists();
  for (const auto& window : windows)
    if (Alive(window)) window->CreateControls();
  ShowCustomizingForm(*this, value);
  for (const auto& window : windows)
    if (Alive(window)) RelayoutBarWindow(window.data());
}
