#include "bars/window/barmenumode.h"

#include "bars/access/barevents.h"
#include "bars/window/barchain.h"
#include "bars/window/barcontrol.h"

void TbxBarMenuMode::JoinChain() {
  active_ = true;
  const bool starts = !ActiveBarControl();
  if (starts) SetMenusExpanded(window_.IsCustomizing());
  prevActive_ = ActiveBarControl();
  SetActiveBarControl(&window_);
  if (starts) AccessMenuModeStarted(window_);
  // A toolbar selects its control before it enters menu mode: that control has the focus now.
  if (window_.SelectedControl())
    AccessSelectionMoved(window_, nullptr, window_.SelectedControl(), true);
}

void TbxBarMenuMode::LeaveChain() {
  if (ActiveBarControl() != &window_) return;
  // The window before may be leaving too (its closing closes this one first): the head goes back
  // to the nearest window still in menu mode, so that the windows before it stay in the chain. A
  // window that joined again may stand before itself: the walk takes at most one step a window.
  TCustombxBarControl* head = prevActive_.data();
  for (std::size_t left = BarControls().size(); head; --left) {
    if (left == 0 || !IsBarControlAlive(head))
      head = nullptr;
    else if (head->Active())
      break;
    else
      head = head->MenuMode().PrevActive();
  }
  SetActiveBarControl(head);
  if (!head) AccessMenuModeEnded();
}

bool TbxBarMenuMode::InActiveChain() const {
  for (const TCustombxBarControl* w = ActiveBarControl(); w; w = w->MenuMode().PrevActive())
    if (w == &window_) return true;
  return false;
}

bool TbxBarMenuMode::IsParentOf(const TCustombxBarControl* bar) const {
  for (const TCustombxBarControl* b = bar ? bar->MenuMode().ParentBar() : nullptr; b;
       b = b->MenuMode().ParentBar())
    if (b == &window_) return true;
  return false;
}

void TbxBarMenuMode::SetOwner(TCustombxBarControl* bar, const TRect& rect) {
  ownerBar_ = bar;
  ownerRect_ = rect;
}

TCustombxBarControl* TbxBarMenuMode::GetOwnerBar() const {
  return ownerRect_.IsEmpty() ? nullptr : ownerBar_.data();
}

bool TbxBarMenuMode::HasAttachedOwner() const {
  if (ownerRect_.IsEmpty()) return false;
  const TRect bounds = TRect::FromQRect(ScreenRect(window_));
  const TRect& o = ownerRect_;
  const bool spansX = o.Left < bounds.Right && bounds.Left < o.Right;
  const bool spansY = o.Top < bounds.Bottom && bounds.Top < o.Bottom;
  return ((o.Bottom == bounds.Top || bounds.Bottom == o.Top) && spansX) ||
         ((o.Right == bounds.Left || bounds.Right == o.Left) && spansY);
}

TRect TbxBarMenuMode::GetOwnerEdgeRect(bool inParent) const {
  if (!HasAttachedOwner()) return {};
  const QPoint origin = window_.mapToGlobal(QPoint(0, 0));
  const TRect owner = ownerRect_.Offset(-origin.x(), -origin.y());
  const TRect window{0, 0, window_.width(), window_.height()};
  const int outward = inParent ? 1 : 0;
  TRect r;
  if (owner.Bottom == window.Top || window.Bottom == owner.Top) {
    const int y = owner.Bottom == window.Top ? window.Top - outward : window.Bottom - 1 + outward;
    r = {std::max(owner.Left, window.Left) + 1, y, std::min(owner.Right, window.Right) - 1, y + 1};
  } else {
    const int x = owner.Right == window.Left ? window.Left - outward : window.Right - 1 + outward;
    r = {x, std::max(owner.Top, window.Top) + 1, x + 1, std::min(owner.Bottom, window.Bottom) - 1};
  }
  return inParent ? r.Offset(window_.x(), window_.y()) : r;
}
