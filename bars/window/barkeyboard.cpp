/*
 * Turns key presses into selection moves while a chain of windows in menu mode exists. KeyDown
 * first translates the key for the window's direction, then navigates with a second copy of it, so
 * that the caller's key can keep what a descendant still has to handle. Every walk over a bar uses
 * the same list of fully shown links, so a clipped item is never reached by arrows, Home, End or
 * accelerators. Calls that may run user code are followed by a test that the window still exists.
 */
#include "bars/window/barkeyboard.h"

#include <algorithm>

#include "bars/items/item.h"
#include "bars/keys/accelerators.h"
#include "bars/model/link.h"
#include "bars/model/links.h"
#include "bars/model/manager.h"
#include "bars/window/barchain.h"
#include "bars/window/barcontrol.h"

namespace {

constexpr TKeyCode kF10 = VK_F1 + 9;

// Keys that may be an item's accelerator: letters (of the Latin and Russian layouts) and digits.
bool IsAcceleratorKey(TKeyCode key) {
  return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') ||
         (key >= VK_OEM_1 && key <= VK_OEM_7);
}

// The links keyboard navigation walks: a bar's leading links that lie wholly inside the client
// area, all shown links of other windows.
std::vector<TbxBarItemLink*> FullyShownLinks(const TCustombxBarControl& window) {
  std::vector<TbxBarItemLink*> links;
  TbxBarItemLinks* itemLinks = window.ItemLinks();
  if (!itemLinks) return links;
  const bool bar = itemLinks->Owner().Bar != nullptr;
  const TRect client{0, 0, window.ClientRect().Width(), window.ClientRect().Height()};
  for (int i = 0; i < itemLinks->VisibleItemCount(); ++i) {
    TbxBarItemLink* link = itemLinks->VisibleItems(i);
    if (bar) {
      const TRect rect = window.GetItemRect(link->Control());
      // The first link that is empty or sticks out ends the walk, even if a later one would fit.
      // In a client area 100 wide, a link from 90 to 110 intersects to 90..100, which differs, so
      // the list stops before it.
      if (rect.IsEmpty() || rect.Intersected(client) != rect) break;
    }
    links.push_back(link);
  }
  return links;
}

// The first (or last) fully shown control of the window that can be selected.
TbxBarItemControl* EndControlOf(const TCustombxBarControl& window, bool last) {
  std::vector<TbxBarItemLink*> links = FullyShownLinks(window);
  if (last) std::reverse(links.begin(), links.end());
  for (TbxBarItemLink* link : links)
    if (link->Control() && link->Control()->CanSelect()) return link->Control();
  return nullptr;
}

}  // namespace

TbxBarItemControl* TbxBarKeyboard::EndControl(bool last) const {
  return EndControlOf(window_, last);
}

TbxBarItemControl* TbxBarKeyboard::NeighbourControl(int step) const {
  const std::vector<TbxBarItemLink*> links = FullyShownLinks(window_);
  const int count = static_cast<int>(links.size());
  TbxBarItemControl* selected = window_.SelectedControl();
  int from = -1;
  for (int i = 0; i < count; ++i)
    if (selected && links[i]->Control() == selected) from = i;
  // Nothing selected yet (a menu opened by the mouse): Up starts from the end.
  if (from < 0) return EndControl(step < 0);
  for (int i = 1; i <= count; ++i) {
    // Adding count before the second remainder keeps the index positive: from 0 with step -1 and 4
    // links gives -1, then 3. The last round comes back to the selected control itself.
    TbxBarItemControl* control = links[((from + step * i) % count + count) % count]->Control();
    if (control && control->CanSelect()) return control;
  }
  return nullptr;
}

void TbxBarKeyboard::KeyDown(TKeyCode& key, TShiftState shift) {
  if (!ActiveBarControl()) return;
  const bool menu = window_.IsMenuWindow();
  // On a vertical bar Down becomes Right and so moves to the next item, while Right becomes Down
  // and is left for the descendant.
  if (!menu && window_.IsVertical()) {
    switch (key) {
      case VK_LEFT:
        key = VK_UP;
        break;
      case VK_UP:
        key = VK_LEFT;
        break;
      case VK_RIGHT:
        key = VK_DOWN;
        break;
      case VK_DOWN:
        key = VK_RIGHT;
        break;
    }
  }
  TKeyCode nav = key;
  // In a menu Up and Down navigate, whereas Left and Right give 0 and return at once with key
  // unchanged, so that the descendant can handle them.
  if (menu) {
    if (key == VK_LEFT || key == VK_RIGHT) nav = 0;
    if (key == VK_UP) nav = VK_LEFT;
    if (key == VK_DOWN) nav = VK_RIGHT;
  }
  if (key == VK_TAB) {
    if (shift & ssCtrl) {
      MoveToNeighbourBar(!(shift & ssShift));
      return;
    }
    nav = shift & ssShift ? VK_LEFT : VK_RIGHT;
  }
  // A toolbar's descendant sees Tab as the arrow it stands for; a menu's key stays as it was
  // pressed.
  if (!menu) key = nav;
  switch (nav) {
    case 0:
      return;
    case VK_END:
    case VK_HOME:
      if (TbxBarItemControl* control = EndControl(nav == VK_END))
        window_.SelectItemControl(control);
      return;
    case VK_LEFT:
    case VK_RIGHT:
      if (TbxBarItemControl* control = NeighbourControl(nav == VK_RIGHT ? 1 : -1))
        window_.SelectItemControl(control);
      return;
    case VK_MENU:
      key = 0;
      window_.HideAll();
      return;
    default:
      if (nav == kF10 && window_.BarManager().Options.UseF10ForMenu) {
        key = 0;
        window_.HideAll();
        return;
      }
      if (IsAcceleratorKey(nav)) SelectByAccelerator(nav, shift);
  }
}

TbxBarItemLink* TbxBarKeyboard::FindLinkByAccel(TKeyCode key, TShiftState shift,
                                                TbxBarItemLink* start) const {
  // Callers must make sure the window has links; SelectByAccelerator does so before its first
  // search.
  TbxBarItemLinks* itemLinks = window_.ItemLinks();
  if (!itemLinks->Owner().Bar || !window_.isVisible())
    return itemLinks->FindLinkByAccel(key, shift, start);
  // A shown toolbar walks its selectable fully shown links, from the first without a start.
  std::vector<TbxBarItemLink*> links;
  for (TbxBarItemLink* link : FullyShownLinks(window_))
    if (link->Control() && link->Control()->CanSelect()) links.push_back(link);
  const int count = static_cast<int>(links.size());
  const auto at = std::find(links.begin(), links.end(), start);
  // With -1 the first step lands on index 0. With three links and a start at 1 the order is 2, 0,
  // 1, so a start that matches is found again last.
  const int from = at == links.end() ? -1 : static_cast<int>(at - links.begin());
  for (int step = 1; step <= count; ++step) {
    TbxBarItemLink* link = links[(from + step) % count];
    if (link->Item()->CanUseAccelerator(*link) && AcceleratorMatches(link->Caption(), key, shift))
      return link;
  }
  return nullptr;
}

void TbxBarKeyboard::SelectByAccelerator(TKeyCode key, TShiftState shift) {
  if (!window_.ItemLinks()) return;
  TbxBarItemControl* selected = window_.SelectedControl();
  TbxBarItemLink* start = selected ? &selected->Link() : nullptr;
  TbxBarItemLink* found = FindLinkByAccel(key, shift, start);
  if (!found || !found->Item() || !found->Item()->Enabled()) return;
  bool unique = true;
  bool hidden = found->VisibleIndex() < 0;
  // Searches on from the first match until it comes round to it again. Any other link on the way
  // means the key is ambiguous, and one hidden match is enough to set hidden.
  for (TbxBarItemLink* next = FindLinkByAccel(key, shift, found); next && next != found;
       next = FindLinkByAccel(key, shift, next)) {
    unique = false;
    hidden = hidden || next->VisibleIndex() < 0;
  }
  const QPointer<TCustombxBarControl> self(&window_);
  if (window_.IsMenuWindow() && hidden &&
      window_.BarManager().Look().GetEffectiveStyle() != bmsStandard) {
    window_.SetMarkState(2);
    if (!SurvivedUserCode(self)) return;
  }
  if (!found->Control()) return;
  window_.SelectItemControl(found->Control());
  // Only a unique match is executed, by sending Enter through the virtual KeyDown. If two items
  // share a letter, each press just moves the selection to the other one.
  if (!unique || !SurvivedUserCode(self)) return;
  TKeyCode enter = VK_RETURN;
  window_.KeyDown(enter, 0);
}

void TbxBarKeyboard::MoveToNeighbourBar(bool forward) {
  // Ctrl+Tab may come from a sub-menu, so the search starts from the outermost parent, which must
  // show a bar's links.
  TCustombxBarControl* top = &window_;
  while (top->MenuMode().ParentBar()) top = top->MenuMode().ParentBar();
  TbxBar* start = top->ItemLinks() ? top->ItemLinks()->Owner().Bar : nullptr;
  if (!start) return;
  TbxBars& bars = start->Collection();
  const int count = bars.Count();
  for (int step = 1; step < count; ++step) {
    TbxBar* bar = bars.Items(((start->Index() + (forward ? step : -step)) % count + count) % count);
    auto* window = dynamic_cast<TCustombxBarControl*>(bar->ItemLinks().BarControl());
    // Only a bar on screen with a button to highlight takes the keys.
    if (!window || !window->isVisible() || !EndControlOf(*window, false)) continue;
    const QPointer<TCustombxBarControl> target(window);
    top->LeaveMenuMode();
    if (!SurvivedUserCode(target)) return;
    // Leaving menu mode may have run user code, so the first control is looked up again instead of
    // reusing the earlier result.
    if (TbxBarItemControl* first = EndControlOf(*target, false)) target->EnterMenuMode(first);
    return;
  }
}
