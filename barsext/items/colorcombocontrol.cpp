/*
 * Paints the combo beside an optional button and turns a left click on that button, or Ctrl+Enter
 * in the editor, into a click of the item. Paint stores the button's rectangle and EditEvent works
 * from it, so neither way in is open until a paint has produced a rectangle that is not empty.
 */
#include "barsext/items/colorcombocontrol.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

#include "bars/controls/itemcontrolparent.h"
#include "bars/model/link.h"
#include "barsext/items/colorcombo.h"
#include "barsext/items/listcombovalue.h"

TbxBarColorCombo& TbxBarColorComboControl::ColorCombo() const {
  return static_cast<TbxBarColorCombo&>(*Item());
}

bool TbxBarColorComboControl::IsHighlighted() const {
  return pressed_ || TbxBarComboControl::IsHighlighted();
}

void TbxBarColorComboControl::SetPressed(bool value) {
  if (value == pressed_) return;
  pressed_ = value;
  Repaint();
}

void TbxBarColorComboControl::Paint(TDC& dc, const TRect& rect, TbxPaintType type) {
  // Cleared before the width is known, so that a paint without the button leaves no old rectangle
  // for EditEvent to hit.
  customButtonRect_ = {};
  const int width =
      ColorCombo().ShowCustomColorButton() ? ColorComboButtonWidth(rect.Height(), rect.Width()) : 0;
  if (width == 0) {
    TbxBarComboControl::Paint(dc, rect, type);
    return;
  }
  TbxBarComboControl::Paint(dc, {rect.Left, rect.Top, rect.Right - width, rect.Bottom}, type);
  customButtonRect_ = GetPainter().DrawColorComboButton(
      *this, dc, {rect.Right - width, rect.Top, rect.Right, rect.Bottom}, IsHighlighted(),
      pressed_);
}

void TbxBarColorComboControl::DrawValue(TDC& dc, const TRect& rect) const {
  DrawListComboValue(*this, dc, rect);
}

// Where the control cannot show itself pressed (menus) the menus close first: the dialog must
// not open over them.
void TbxBarColorComboControl::CustomColorClick() {
  TbxBarColorCombo& combo = ColorCombo();
  // A focused control takes the colour of the entry current in its editor, which may not be the
  // combo's ItemIndex yet. The capture comes before the click so that the click finds the colour
  // already set.
  combo.CaptureColor(combo.GetEntryColor(Focused() ? CurItemIndex() : combo.ItemIndex()));
  Link().GetOriginalLink()->BringToTopInRecentList(true);
  // Closing the menus or running the click can destroy this control; the guarded pointer then
  // turns null and pressed_ is left alone.
  QPointer<TbxBarColorComboControl> self(this);
  if (CanShowPressed())
    SetPressed(true);
  else
    Parent().CloseMenuChain();
  combo.Click();
  if (self) SetPressed(false);
}

bool TbxBarColorComboControl::EditEvent(QEvent& event) {
  if (ColorCombo().ShowCustomColorButton() && !customButtonRect_.IsEmpty()) {
    if (event.type() == QEvent::MouseButtonPress) {
      const auto& mouse = static_cast<const QMouseEvent&>(event);
      // The event's position is relative to the editor's window and the rectangle to the bar's, so
      // the point is mapped before the two are compared.
      const QPoint pos = EditWindow()->mapTo(Parent().EditorParent(), mouse.position().toPoint());
      if (mouse.button() == Qt::LeftButton && customButtonRect_.Contains(pos)) {
        CustomColorClick();
        return true;
      }
    }
    if (event.type() == QEvent::KeyPress) {
      const auto& key = static_cast<const QKeyEvent&>(event);
      if ((key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
          key.modifiers() == Qt::ControlModifier) {
        CustomColorClick();
        return true;
      }
    }
  }
  return TbxBarComboControl::EditEvent(event);
}
