#pragma once
// A push button or menu command: a check button, a member of a radio group (checked buttons of
// one group index), or a split button with a drop-down menu.
#include <QPointer>

#include "bars/items/item.h"
#include "bars/menu/popupmenu.h"

class TbxBarButtonControl;

class TbxBarButton : public TbxBarItem {
  Q_OBJECT

 public:
  explicit TbxBarButton(QObject* owner) : TbxBarItem(owner) {}
  const char* ClassName() const override { return "TbxBarButton"; }

  bool Down() const { return down_; }
  // Only checked buttons go down; releasing the last down button of a group is refused unless
  // AllowAllUp.
  void SetDown(bool value);
  TbxBarButtonStyle ButtonStyle() const { return buttonStyle_; }
  void SetButtonStyle(TbxBarButtonStyle value);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int value);
  bool AllowAllUp() const { return allowAllUp_; }
  void SetAllowAllUp(bool value);
  TbxBarPaintStyle PaintStyle() const { return paintStyle_; }
  // The bars showing a link without a paint style of its own lay out again.
  void SetPaintStyle(TbxBarPaintStyle value);
  // A click in a menu closes the menus.
  bool CloseSubMenuOnClick = true;
  bool DropDownEnabled() const { return dropDownEnabled_; }
  void SetDropDownEnabled(bool value);
  // Drawn in a sunken frame, which its controls are measured with.
  bool Lowered() const { return lowered_; }
  void SetLowered(bool value);
  TbxBarPopupMenu* DropDownMenu() const { return dropDownMenu_; }
  void SetDropDownMenu(TbxBarPopupMenu* menu) { dropDownMenu_ = menu; }

  void DirectClick() override;
  bool CanUseAccelerator(const TbxBarItemLink& link) const override;

 private:
  // The first down button of the group other than `except`.
  TbxBarButton* GroupDownButton(const TbxBarButton* except) const;
  // Skips the links whose user overrides include overriddenBy.
  void NotifyButtonControls(void (TbxBarButtonControl::*notification)(),
                            TbxBarUserDefines overriddenBy = 0);
  // Down turns false without the group's rules.
  void Release();

  bool down_ = false;
  TbxBarButtonStyle buttonStyle_ = bsDefault;
  int groupIndex_ = 0;
  bool allowAllUp_ = false;
  TbxBarPaintStyle paintStyle_ = psStandard;
  bool dropDownEnabled_ = true;
  bool lowered_ = false;
  QPointer<TbxBarPopupMenu> dropDownMenu_;
};
