/*
 * Draws an edit with a button at its right and turns the editor's key and mouse events into
 * opening and closing the item's drop-down. Keys, presses on the button and inactivation go
 * through SetDroppedDown, which keeps droppedDown_ and has the item show or close its window.
 * Paint records the button's rectangle and the mouse code tests against it, so the button reacts
 * only where it was last painted. Closing or editing may destroy the control, hence the QPointer
 * checks after such calls.
 */
#include "bars/controls/combocontrol.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "bars/controls/dropdownlist.h"
#include "bars/items/edititems.h"

namespace {

constexpr TKeyCode kF4 = VK_F1 + 3;

}  // namespace

// The item may be being destroyed too: only a whole combo closes its drop-down.
TCustombxBarComboControl::~TCustombxBarComboControl() {
  // dynamic_cast gives null once the combo part of the item has been destroyed; Combo() casts
  // without a check and must not be used here.
  auto* combo = dynamic_cast<TCustombxBarCombo*>(Item());
  if (droppedDown_ && combo) combo->CloseUp();
}

TCustombxBarCombo& TCustombxBarComboControl::Combo() const {
  return static_cast<TCustombxBarCombo&>(*Item());
}

bool TCustombxBarComboControl::HidesEditor() const { return !Combo().ShowEditor; }

void TCustombxBarComboControl::SetDroppedDown(bool value) {
  if (value == droppedDown_ || Combo().ReadOnly) return;
  // Changed before CloseUp and DropDown run: the list's hideEvent asks DroppedDown() and must find
  // false, or it would close a second time.
  droppedDown_ = value;
  Repaint();
  if (!value) {
    Combo().CloseUp();
    return;
  }
  const TRect rect = ItemRect();
  TbxDropDownRequest request;
  request.Beside = Parent().IsMenu() || IsVerticalStyle(Parent().DockingStyle());
  // Below the bar the list starts under the edit part, not the caption. With Left 10, Right 130
  // and a caption part of 40 it opens at x 50, and EditPartWidth is 120 - 40 - 4 = 76.
  const QPoint pos = request.Beside ? QPoint(rect.Right, rect.Top)
                                    : QPoint(rect.Left + CaptionPartWidth(), rect.Bottom);
  request.Pos = Parent().MapToScreen(pos);
  request.Link = {rect.Width(), rect.Height()};
  request.EditPartWidth = rect.Width() - CaptionPartWidth() - 4;
  Combo().DropDown(request);
}

void TCustombxBarComboControl::ControlInactivate(bool immediate) {
  QPointer<TCustombxBarComboControl> self(this);
  SetDroppedDown(false);
  if (self) TbxBarEditControl::ControlInactivate(immediate);
}

TbxTextColors TCustombxBarComboControl::GetTextColors(bool selected, bool enabled,
                                                      bool down) const {
  return GetPainter().GetComboColors(*this, PaintType(), enabled, selected, down);
}

bool TCustombxBarComboControl::EditEvent(QEvent& event) {
  const QEvent::Type type = event.type();
  // The combo's keys are taken before the edit control sees them, otherwise they would also act in
  // the editor.
  if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) &&
      ComboKeyEvent(static_cast<QKeyEvent&>(event)))
    return true;
  QPointer<TCustombxBarComboControl> self(this);
  // The edit control swallows presses beside the edit area; the button still hears them.
  const bool swallowed = TbxBarEditControl::EditEvent(event);
  if (self && EditWindow() && EditWindow()->isVisible() &&
      (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
       type == QEvent::MouseButtonRelease))
    ComboMouseEvent(static_cast<QMouseEvent&>(event));
  return swallowed;
}

bool TCustombxBarComboControl::ComboKeyEvent(QKeyEvent& event) {
  TKeyCode key = 0;
  TShiftState shift = 0;
  if (!VirtualKey(event, key, shift)) return false;
  const bool press = event.type() == QEvent::KeyPress;
  // The release is swallowed as well, though only the press toggles, so the editor never gets half
  // of the key stroke.
  if ((shift & ssAlt) && (key == VK_UP || key == VK_DOWN)) {
    if (press) SetDroppedDown(!droppedDown_);
    return true;
  }
  if (key == kF4 && press) {
    SetDroppedDown(!droppedDown_);
    return true;
  }
  QWidget* dropDown = droppedDown_ ? Combo().GetDropDownWindow() : nullptr;
  if (!dropDown || !Combo().CheckKeyForDropDownWindow(key, shift)) return false;
  // The own list moves its selection; another drop-down gets the key as its own.
  if (auto* list = qobject_cast<TbxBarDropDownListBox*>(dropDown)) {
    if (press) list->HandleKey(key);
    return true;
  }
  // A fresh event, so that the drop-down accepting or ignoring it leaves the editor's own event as
  // it was.
  QKeyEvent copy(event.type(), event.key(), event.modifiers(), event.text());
  QCoreApplication::sendEvent(dropDown, &copy);
  return true;
}

void TCustombxBarComboControl::ComboMouseEvent(QMouseEvent& event) {
  // Remembers the state before this press acts; the matching release compares against it.
  if (event.type() != QEvent::MouseButtonRelease) droppedAtMouseDown_ = droppedDown_;
  const QPoint pos = EditWindow()->mapTo(Parent().EditorParent(), event.position().toPoint());
  TRect button = buttonRect_;
  // Without an editor the value area belongs to the button, so a press on the text opens the list
  // too.
  if (HidesEditor()) button.Left = GetEditRect().Left;
  if (!button.Contains(pos)) return;
  const bool release = event.type() == QEvent::MouseButtonRelease;
  // A closed combo opens on the press: false == false toggles, and the release (true against
  // false) leaves it open. An open one ignores the press and closes on the release, where both are
  // true.
  if (release == droppedAtMouseDown_) SetDroppedDown(!droppedDown_);
}

void TCustombxBarComboControl::Paint(TDC& dc, const TRect& rect, TbxPaintType) {
  if (rect.IsEmpty()) return;
  TRect edit = PaintFrame(dc, rect);
  // With edit.Right 100, a button width of 12 and a gap of 1, the button takes 88 to 100, the edit
  // part ends at 87 and the strip between is filled below.
  buttonRect_ = {edit.Right - Parent().ComboButtonWidth(), edit.Top, edit.Right, edit.Bottom};
  edit.Right = buttonRect_.Left - GetPainter().GetComboButtonGap();
  if (GetEnabled()) SetEditRect(edit);
  // A focused, enabled combo with an editor shows its text in the edit window, so the value is
  // painted only in the other cases.
  if (!Focused() || !GetEnabled() || HidesEditor()) DrawValue(dc, edit);
  const TbxBarItemControlPainter& painter = GetPainter();
  const TRect gap{edit.Right, edit.Top, buttonRect_.Left, edit.Bottom};
  painter.DrawItemBackground(*this, dc, gap, Bar().BarBrush(), false);
  painter.DrawComboButton(*this, dc, buttonRect_, PaintType(), IsHighlighted(), droppedDown_);
}
