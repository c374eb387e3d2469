#pragma once
// A bar window's place in menu mode: whether it is in the process-wide chain of windows in menu
// mode (barchain.h) and which window headed the chain before it, the window it opened from and
// the sub-menu it opened, and the item whose click opened it.
#include <QPointer>

#include "look/rect.h"

class TbxBarSubMenuControl;
class TCustombxBarControl;

class TbxBarMenuMode {
 public:
  explicit TbxBarMenuMode(TCustombxBarControl& window) : window_(window) {}

  bool Active() const { return active_; }
  // Becomes the head of the chain; a new chain starts with menus collapsed (expanded while
  // customizing).
  void JoinChain();
  // Leaves menu mode; LeaveChain then hands the head back to the window that headed the chain
  // before, when it is still in menu mode.
  void ClearActive() { active_ = false; }
  void LeaveChain();
  // Whether the window is in the chain of windows in menu mode.
  bool InActiveChain() const;
  TCustombxBarControl* PrevActive() const { return prevActive_; }

  TCustombxBarControl* ParentBar() const { return parentBar_; }
  void SetParentBar(TCustombxBarControl* bar) { parentBar_ = bar; }
  // Whether the window is among the parents of `bar`.
  bool IsParentOf(const TCustombxBarControl* bar) const;
  TbxBarSubMenuControl* ChildSubMenu() const { return childSubMenu_; }
  void SetChildSubMenu(TbxBarSubMenuControl* menu) { childSubMenu_ = menu; }

  // The item whose click opened the window (screen coordinates; empty for none) and its window.
  TRect OwnerRect() const { return ownerRect_; }
  TCustombxBarControl* OwnerBar() const { return ownerBar_; }
  void SetOwner(TCustombxBarControl* bar, const TRect& rect);
  TCustombxBarControl* GetOwnerBar() const;
  // Whether the window touches the owner item along an edge.
  bool HasAttachedOwner() const;
  // The one-pixel line of the window's edge shared with the attached owner item, in window
  // coordinates (offset by the window's position when `inParent`); empty without one.
  TRect GetOwnerEdgeRect(bool inParent) const;

 private:
  TCustombxBarControl& window_;
  bool active_ = false;
  QPointer<TCustombxBarControl> prevActive_;
  QPointer<TCustombxBarControl> parentBar_;
  TbxBarSubMenuControl* childSubMenu_ = nullptr;
  TRect ownerRect_;
  QPointer<TCustombxBarControl> ownerBar_;
};
