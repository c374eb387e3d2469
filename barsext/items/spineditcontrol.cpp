/*
 * Adds a pair of step buttons to an edit control and turns keys, the wheel and the mouse into
 * calls of the item's ButtonClick. Paint records where the buttons lie, and HitTest relies on that
 * rectangle, so presses find no button before the first paint. EditEvent sees the editor's events
 * first and passes on to the base what it does not use up. The pressed button and its drawn state
 * are shared by painting, the keys and the repeat timer; a mouse press holds the grab and the
 * timer until StopRepeat.
 */
#include "barsext/items/spineditcontrol.h"

#include <QKeyEvent>
#include <QPointer>
#include <QWheelEvent>

#include "bars/controls/itemcontrolparent.h"
#include "barsext/items/spinedit.h"
#include "platform/text/wintext.h"

TbxBarSpinEditControl::TbxBarSpinEditControl(TbxBarItemLink& link)
    : TbxBarEditControl(link), repeat_([this] {
        if (pressedButton_ != 0) SpinItem().ButtonClick(pressedButton_);
      }) {}

TbxBarSpinEdit& TbxBarSpinEditControl::SpinItem() const {
  return static_cast<TbxBarSpinEdit&>(*Item());
}

namespace {

// Half the arrow's width: the buttons are 4 b + 3 wide, their arrows 2 b - 1.
int ArrowBase(int height) { return (height / 2 - 2) / 2; }

}  // namespace

// A height of 21 gives a base of (10 - 2) / 2 = 4 and a width of 19.
int TbxBarSpinEditControl::ButtonsWidth(int height) { return 4 * ArrowBase(height) + 3; }

void TbxBarSpinEditControl::Paint(TDC& dc, const TRect& rect, TbxPaintType type) {
  // Cleared first, so that HitTest finds nothing when the buttons are not drawn.
  buttonsRect_ = {};
  if (rect.IsEmpty()) return;
  const int width = ButtonsWidth(rect.Height());
  // At a height of 21 a control 38 wide or less shows only the edit.
  if (2 * width >= rect.Width()) {
    TbxBarEditControl::Paint(dc, rect, type);
    return;
  }
  TbxBarEditControl::Paint(dc, {rect.Left, rect.Top, rect.Right - width, rect.Bottom}, type);
  const TbxBarItemControlPainter& painter = GetPainter();
  buttonsRect_ = painter.DrawSpinButtonsFrame(
      *this, dc, {rect.Right - width, rect.Top, rect.Right, rect.Bottom});
  const int b = ArrowBase(rect.Height());
  TbxSpinButton button;
  button.ArrowWidth = 2 * b - 1;
  button.ArrowOffset = b;
  button.Extent = buttonsRect_.Height() / 2;
  button.Selected = IsHighlighted();
  button.PressedKind = pressedButton_;
  button.Pressed = drawnPressed_;
  for (int kind : {1, 2}) {
    button.Kind = kind;
    painter.DrawSpinButton(*this, dc, buttonsRect_, button);
  }
}

int TbxBarSpinEditControl::HitTest(QPoint pos) const {
  if (!buttonsRect_.Contains(pos) || SpinItem().ReadOnly) return 0;
  // With an odd height the middle row belongs to the lower button: of 19 rows, 9 step up and 10
  // down.
  return pos.y() < buttonsRect_.Top + buttonsRect_.Height() / 2 ? 1 : 2;
}

void TbxBarSpinEditControl::SetPressed(int button, bool drawn) {
  if (button == pressedButton_ && drawn == drawnPressed_) return;
  pressedButton_ = button;
  drawnPressed_ = drawn;
  Repaint();
}

void TbxBarSpinEditControl::StopRepeat() {
  repeat_.Stop();
  // Arrow keys set a pressed button without a grab, so the grab is released only if the editor
  // holds it.
  if (EditWindow() && QWidget::mouseGrabber() == EditWindow()) EditWindow()->releaseMouse();
  SetPressed(0, false);
}

bool TbxBarSpinEditControl::EditEvent(QEvent& event) {
  switch (event.type()) {
    case QEvent::Wheel:
      // A read-only item leaves the wheel to the base.
      if (SpinItem().ReadOnly) break;
      SpinItem().ButtonClick(static_cast<QWheelEvent&>(event).angleDelta().y() > 0 ? 1 : 2);
      return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      if (SpinKeyEvent(static_cast<const QKeyEvent&>(event))) return true;
      break;
    case QEvent::FocusOut:
      // Losing the focus could otherwise leave the button pressed and the timer running.
      if (pressedButton_ != 0) StopRepeat();
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
      if (static_cast<const QMouseEvent&>(event).button() != Qt::RightButton) {
        // Handling the event can end in the deletion of this control, after which repeat_ must not
        // be read.
        QPointer<TbxBarSpinEditControl> self(this);
        SpinMouseEvent(static_cast<const QMouseEvent&>(event));
        if (!self) return true;
        // While a button is held the editor gets no mouse events, so it does not start a
        // selection. The release stops the repeat first and so still reaches the base.
        if (repeat_.IsRunning()) return true;
      }
      break;
    default:
      break;
  }
  return TbxBarEditControl::EditEvent(event);
}

bool TbxBarSpinEditControl::SpinKeyEvent(const QKeyEvent& key) {
  const bool arrow = key.key() == Qt::Key_Up || key.key() == Qt::Key_Down;
  if (arrow && key.modifiers() == Qt::NoModifier && !SpinItem().ReadOnly) {
    // While the mouse holds a button, the arrow keys are used up without a step.
    if (repeat_.IsRunning()) return true;
    if (key.type() == QEvent::KeyRelease) {
      SetPressed(0, false);
      return true;
    }
    const int button = key.key() == Qt::Key_Up ? 1 : 2;
    SetPressed(button, true);
    SpinItem().ButtonClick(button);
    return true;
  }
  if (key.type() != QEvent::KeyPress) return false;
  const std::string typed = wintext::FromQt(key.text());
  // True swallows the key. Control characters such as Enter or backspace, and text of more than
  // one byte, are passed on without asking the item.
  return typed.size() == 1 && static_cast<unsigned char>(typed[0]) >= 0x20 &&
         !SpinItem().AcceptsChar(typed[0]);
}

void TbxBarSpinEditControl::SpinMouseEvent(const QMouseEvent& mouse) {
  // Event positions are relative to the editor, while buttonsRect_ is in the bar window.
  const QPoint pos = EditWindow()->mapTo(Parent().EditorParent(), mouse.position().toPoint());
  switch (mouse.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      if (pressedButton_ != 0) return;
      const int button = HitTest(pos);
      if (button == 0) return;
      // The button must be set before Start, which clicks at once through a callback that does
      // nothing while pressedButton_ is 0. The grab brings moves and the release here even off the
      // editor.
      SetPressed(button, true);
      EditWindow()->grabMouse();
      repeat_.Start();
      return;
    }
    case QEvent::MouseMove:
      if (repeat_.IsRunning() && pressedButton_ != 0) {
        const bool over = HitTest(pos) == pressedButton_;
        // Off the button it stays the pressed one but is drawn up, and ticks do not step; moving
        // back resumes them.
        repeat_.DrawnPressed = over;
        SetPressed(pressedButton_, over);
      }
      return;
    default:
      if (repeat_.IsRunning()) StopRepeat();
      return;
  }
}
