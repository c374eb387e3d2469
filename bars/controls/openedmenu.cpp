/*
 * Works out where a control's menu window belongs, shows it there and takes it down again. Open
 * records the window and its opener before the popup starts. Close and Forget both drop that
 * record, but only Close also acts on the window.
 */
#include "bars/controls/openedmenu.h"

#include "bars/access/barevents.h"
#include "bars/controls/itemcontrol.h"
#include "bars/menu/submenuwindow.h"

namespace {

TbxSubMenuPlace PlaceFor(const TbxBarItemControl& control) {
  TbxItemControlParent& parent = control.Parent();
  const TRect rect = control.ItemRect();
  TbxSubMenuPlace place;
  if (parent.IsMenu() || IsVerticalStyle(parent.DockingStyle())) {
    place.Pos = {rect.Right, rect.Top - (parent.IsMenu() ? parent.MenuTopOffset() : 0)};
    place.OwnerWidth = rect.Width();
  } else {
    place.Pos = {rect.Left, rect.Bottom};
    place.OwnerHeight = rect.Height();
  }
  place.Pos = parent.MapToScreen(place.Pos);
  if (control.QueryBarPainter()) {
    const QPoint topLeft = parent.MapToScreen({rect.Left, rect.Top});
    // Moves the control's rectangle to the screen: a corner at (10, 20) mapped to (110, 220)
    // shifts it by (100, 200).
    place.AttachedTo = rect.Offset(topLeft.x() - rect.Left, topLeft.y() - rect.Top);
  }
  return place;
}

}  // namespace

void TbxOpenedMenu::Open(TbxSubMenuWindow& window, TbxBarItemControl& opener, bool animate) {
  TbxSubMenuPlace place = PlaceFor(opener);
  place.Animate = animate;
  window_ = &window;
  widget_ = window.Widget();
  opener_ = &opener;
  window.SetOpener(&opener, &opener.Parent());
  window.Popup(place);
}

void TbxOpenedMenu::Close() {
  TbxSubMenuWindow* window = window_;
  const QPointer<TbxBarItemControl> opener = opener_;
  // The record goes first, so a call coming back during the closing finds no open menu; the locals
  // carry on.
  Forget();
  if (!window) return;
  window->SetOpener(nullptr, nullptr);
  window->Close();
  if (opener) AccessOpenerExpandedChanged(*opener);
}

void TbxOpenedMenu::Forget() {
  window_ = nullptr;
  widget_ = nullptr;
  opener_ = nullptr;
}
