/*
 * Turns a press, a double click or an arrow key in a menu into Toggle, and leaves other places to
 * the container control. KeyDown toggles on Left and Right alike without looking at the state, so
 * it relies on WantsKey being asked first; otherwise Right would collapse an expanded item.
 */
#include "barsext/items/inplacesubitemcontrol.h"

#include <QPointer>

#include "bars/controls/itemcontrolparent.h"
#include "bars/items/itemnames.h"
#include "bars/model/link.h"
#include "bars/model/links.h"
#include "barsext/items/inplacesubitem.h"

TbxBarInPlaceSubItem& TbxBarInPlaceSubItemControl::InPlaceItem() const {
  return static_cast<TbxBarInPlaceSubItem&>(*Item());
}

bool TbxBarInPlaceSubItemControl::IsSubMenuControl() const {
  return !Parent().IsMenu() && TbxBarContainerItemControl::IsSubMenuControl();
}

// The item's click, then the expansion toggles; a menu rebuilt under a selected control
// selects the control of the same place again.
void TbxBarInPlaceSubItemControl::Toggle() {
  TbxItemControlParent& window = Parent();
  // The selection, place and original link are read before the click, because the click or the
  // relayout may destroy this control and only locals can be used afterwards.
  const bool selected = window.SelectedControl() == this;
  TbxBarItemLinks& links = Link().GetLinks();
  const int place = links.VisibleIndexOf(&Link());
  TbxBarItemLink* source = Link().GetOriginalLink();
  TbxBarInPlaceSubItem& item = InPlaceItem();
  QPointer<TbxBarInPlaceSubItemControl> self(this);
  item.Click();
  item.SetExpanded(!item.Expanded());
  // A control that survived needs no new selection, and one that was not selected must not gain
  // it.
  if (self || !selected) return;
  TbxBarItemLink* now = links.VisibleItems(place);
  // The place is still right after a toggle because the block opens below the item. The original
  // link is compared in case the click changed the menu, so that a different item is not selected.
  if (now && now->GetOriginalLink() == source && now->Control())
    window.SelectItemControl(now->Control());
}

void TbxBarInPlaceSubItemControl::ControlPress(bool byMouse) {
  if (!Parent().IsMenu()) {
    TbxBarContainerItemControl::ControlPress(byMouse);
    return;
  }
  Toggle();
}

void TbxBarInPlaceSubItemControl::DblClick() {
  // In a menu the second press of a quick pair arrives as a double click; passing it on makes two
  // fast clicks toggle twice.
  if (Parent().IsMenu() && GetEnabled()) ControlPress(true);
}

void TbxBarInPlaceSubItemControl::KeyDown(TKeyCode key) {
  if (Parent().IsMenu() && (key == VK_LEFT || key == VK_RIGHT))
    ControlPress(false);
  else
    TbxBarContainerItemControl::KeyDown(key);
}

bool TbxBarInPlaceSubItemControl::WantsKey(TKeyCode key) const {
  if (!Parent().IsMenu()) return TbxBarContainerItemControl::WantsKey(key);
  // Left is claimed only while there is something to collapse and Right only while there is
  // something to expand; in the other state the key is not claimed.
  return (key == VK_LEFT && InPlaceItem().Expanded()) ||
         (key == VK_RIGHT && !InPlaceItem().Expanded());
}

int TbxBarInPlaceSubItemControl::GetHeight() const {
  return TbxBarContainerItemControl::GetHeight() + (Parent().IsMenu() ? 1 : 0);
}

int TbxBarInPlaceSubItemControl::GetWidth() const {
  if (!Parent().IsMenu()) return TbxBarContainerItemControl::GetWidth();
  // Leaves a text height and 5 pixels beside the caption: a caption 80 wide with text 15 high asks
  // for 100.
  return CaptionWidth() + Parent().TextHeight() + 5;
}

void TbxBarInPlaceSubItemControl::Paint(TDC& dc, const TRect& rect, TbxPaintType type) {
  if (type != ptMenu) {
    TbxBarContainerItemControl::Paint(dc, rect, type);
    return;
  }
  if (rect.IsEmpty()) return;
  GetPainter().DrawInPlaceSubItem(*this, dc, rect, IsHighlighted(), InPlaceItem().Expanded(),
                                  Parent().ArrowSize());
}
