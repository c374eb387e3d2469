/*
 * Keeps the down state of check and radio buttons and passes a button's changes on to its shown
 * controls. A group has no object of its own: its members are found by scanning the manager's
 * items for the same non-zero index. SetDown applies the group's rules, and Release bypasses them
 * when the style or group changes. While the items load, values are stored without telling the
 * controls.
 */
#include "bars/items/button.h"

#include "bars/controls/buttoncontrol.h"
#include "bars/model/bar.h"
#include "bars/model/link.h"
#include "bars/model/manager.h"

TbxBarButton* TbxBarButton::GroupDownButton(const TbxBarButton* except) const {
  TbxBarManager* manager = BarManager();
  for (int i = 0; i < manager->GetItemCount(); ++i) {
    auto* button = dynamic_cast<TbxBarButton*>(manager->GetItem(i));
    if (button && button != except && button->buttonStyle_ == bsChecked &&
        button->groupIndex_ == groupIndex_ && button->down_)
      return button;
  }
  return nullptr;
}

// The group rules are skipped while loading and for group index 0. With A down in a group,
// B.SetDown(true) finds A, goes down itself and then releases A.
void TbxBarButton::SetDown(bool value) {
  if (value == down_ || (value && buttonStyle_ != bsChecked)) return;
  TbxBarButton* previous = nullptr;
  if (!IsLoading() && buttonStyle_ == bsChecked && groupIndex_ != 0) {
    if (value) {
      previous = GroupDownButton(nullptr);
    } else if (!allowAllUp_ && !GroupDownButton(this)) {
      return;
    }
  }
  // Set before the previous button is released: that button's SetDown(false) looks for another
  // down button in the group and, without AllowAllUp, would refuse if it found none.
  down_ = value;
  if (IsLoading()) return;
  NotifyButtonControls(&TbxBarButtonControl::DownChanged);
  if (previous && previous != this) previous->SetDown(false);
}

// SetDown(false) would not do here, as it refuses to release the last down button of a group
// without AllowAllUp.
void TbxBarButton::Release() {
  if (!down_) return;
  down_ = false;
  if (!IsLoading()) NotifyButtonControls(&TbxBarButtonControl::DownChanged);
}

void TbxBarButton::SetButtonStyle(TbxBarButtonStyle value) {
  if (value == buttonStyle_) return;
  buttonStyle_ = value;
  Release();
  if (!IsLoading()) NotifyButtonControls(&TbxBarButtonControl::ButtonStyleChanged);
  BarManager()->Modified();
}

void TbxBarButton::SetGroupIndex(int value) {
  if (value == groupIndex_) return;
  groupIndex_ = buttonStyle_ == bsChecked ? value : 0;
  Release();
}

void TbxBarButton::SetPaintStyle(TbxBarPaintStyle value) {
  if (value == paintStyle_) return;
  paintStyle_ = value;
  if (!IsLoading()) NotifyButtonControls(&TbxBarButtonControl::PaintStyleChanged, udPaintStyle);
}

void TbxBarButton::SetDropDownEnabled(bool value) {
  if (value == dropDownEnabled_) return;
  dropDownEnabled_ = value;
  if (!IsLoading()) NotifyButtonControls(&TbxBarButtonControl::DropDownEnabledChanged);
}

void TbxBarButton::SetLowered(bool value) {
  if (value == lowered_) return;
  lowered_ = value;
  if (!IsLoading()) RelayoutLinks();
}

void TbxBarButton::NotifyButtonControls(void (TbxBarButtonControl::*notification)(),
                                        TbxBarUserDefines overriddenBy) {
  ForEachControl(
      [notification](TbxBarItemControl& control) {
        if (auto* button = qobject_cast<TbxBarButtonControl*>(&control)) (button->*notification)();
      },
      overriddenBy);
}

// The flag belongs to the whole group, so it is written straight into each member's field; calling
// the setter there would repeat the scan for each of them.
void TbxBarButton::SetAllowAllUp(bool value) {
  if (value == allowAllUp_) return;
  allowAllUp_ = value;
  if (groupIndex_ == 0) return;
  TbxBarManager* manager = BarManager();
  for (int i = 0; i < manager->GetItemCount(); ++i) {
    auto* button = dynamic_cast<TbxBarButton*>(manager->GetItem(i));
    if (button && button->groupIndex_ == groupIndex_) button->allowAllUp_ = value;
  }
}

// The state flips before the base class runs the click, so OnClick sees the new value. A group may
// refuse the flip, but the click still runs.
void TbxBarButton::DirectClick() {
  if (Enabled() && buttonStyle_ == bsChecked) SetDown(!down_);
  TbxBarItem::DirectClick();
}

// A link outside a bar needs only an enabled button; on a bar the caption must show as well.
bool TbxBarButton::CanUseAccelerator(const TbxBarItemLink& link) const {
  if (!Enabled()) return false;
  if (!link.GetLinks().Owner().Bar) return true;
  const auto showsCaption = [](TbxBarPaintStyle style) {
    return style == psCaption || style == psCaptionGlyph;
  };
  // A toolbar shows a standard button without image as its caption too.
  const auto* control = qobject_cast<const TbxBarButtonControl*>(link.Control());
  return showsCaption(link.PaintStyle()) || (control && showsCaption(control->PaintStyle()));
}
