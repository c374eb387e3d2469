/*
 * Runs an editor inside a bar control, from showing it to handing back the focus. SetFocused is
 * the centre: pressing the control calls it with true, deactivating it calls it with false. The
 * event filter sees the editor's keys, focus changes and mouse events first and decides which the
 * editor still gets. Item handlers and focus changes may destroy the control or its editor, so
 * many steps check a QPointer before continuing.
 */
#include "bars/controls/wincontrol.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "bars/items/edititems.h"
#include "bars/model/link.h"
#include "bars/model/manager.h"
#include "platform/keys/qtkeys.h"
#include "platform/text/wintext.h"

namespace {

// Function key codes are consecutive: 0x70 for F1 plus 9 gives 0x79.
constexpr TKeyCode kF10 = VK_F1 + 9;

}  // namespace

TbxBarWinControl::TbxBarWinControl(TbxBarItemLink& link) : TbxBarItemControl(link) {
  MarkAsWindowControl();
}

TbxBarWinControl::~TbxBarWinControl() { DestroyEditWindow(); }

TbxBarWindowItem& TbxBarWinControl::WindowItem() const {
  return static_cast<TbxBarWindowItem&>(*Item());
}

void TbxBarWinControl::CreateEditWindow() {
  // The editor must already be set through SetEditWindow; the base class makes none, and without
  // one this does nothing.
  if (editWindow_) editWindow_->installEventFilter(this);
}

// The item may be going too: the editor's last events no longer reach it.
void TbxBarWinControl::DestroyEditWindow() {
  if (!editWindow_) return;
  editWindow_->removeEventFilter(this);
  // Hands the focus back while the editor still exists. If that already removed the editor, the
  // delete below gets null.
  SetFocused(false);
  delete editWindow_.data();
}

std::string TbxBarWinControl::GetEditText() const {
  return editWindow_ ? wintext::FromQt(editWindow_->text()) : std::string();
}

void TbxBarWinControl::SetEditText(const std::string& value) {
  if (!editWindow_) return;
  editWindow_->setText(wintext::ToQt(value));
  if (HidesEditor()) Repaint();
}

TRect TbxBarWinControl::GetEditRect() const {
  if (!GetEnabled()) return {};
  TRect rect = editRect_;
  // The editor shrinks to no width, from 30..130 to 30..30, so it can hold the focus without
  // covering the painted value.
  if (HidesEditor()) rect.Right = rect.Left;
  return rect;
}

void TbxBarWinControl::SetEditRect(const TRect& rect) {
  editRect_ = rect;
  // A hidden editor is not moved; SetFocused places it when it is shown.
  if (!editWindow_ || !editWindow_->isVisible()) return;
  const QRect place = GetEditRect().ToQRect();
  if (editWindow_->geometry() != place) editWindow_->setGeometry(place);
}

void TbxBarWinControl::LoadEditText() { SetEditText(WindowItem().Text()); }

void TbxBarWinControl::SetFocused(bool value) {
  if (value == focused_ || !editWindow_) return;
  // Changed before any focus moves, because FocusEvent reads it to tell a focus handed back by
  // this method from one that left by itself.
  focused_ = value;
  QPointer<TbxBarWinControl> self(this);
  if (value) {
    QWidget* owner = GetBarManager() ? GetBarManager()->OwnerForm() : nullptr;
    prevFocus_ = QApplication::focusWidget();
    if (!prevFocus_ || !prevFocus_->isVisible()) prevFocus_ = owner;
    editWindow_->setFont(Parent().Font());
    // Activation can run code that destroys the control or its editor, hence the check after it.
    if (!Active()) ControlActivate(true);
    if (!self || !editWindow_) return;
    editWindow_->setGeometry(GetEditRect().ToQRect());
    editWindow_->show();
    // Lets derived classes tell this loading from the user's typing through SettingText.
    settingText_ = true;
    LoadEditText();
    settingText_ = false;
    editWindow_->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Must come before hide, since Qt moves the focus by itself when a focused widget is hidden.
  RestoreFocus();
  if (!self || !editWindow_) return;
  editWindow_->hide();
  const TbxBarManager* manager = GetBarManager();
  // Only a whole window item takes the text: not one that is being destroyed.
  auto* item = dynamic_cast<TbxBarWindowItem*>(Item());
  if (item && manager && manager->Options.AlwaysSaveText && !leavingByEscape_)
    item->SetText(GetEditText());
}

// The focus goes back where it came from, unless the user has put it elsewhere meanwhile.
void TbxBarWinControl::RestoreFocus() {
  QPointer<QWidget> previous = prevFocus_;
  prevFocus_ = nullptr;
  if (QApplication::focusWidget() != editWindow_) return;
  QWidget* owner = GetBarManager() ? GetBarManager()->OwnerForm() : nullptr;
  if (previous && previous->isVisible())
    previous->setFocus(Qt::OtherFocusReason);
  else if (owner && owner->isVisible())
    owner->setFocus(Qt::OtherFocusReason);
  else
    editWindow_->clearFocus();
}

void TbxBarWinControl::ControlInactivate(bool immediate) {
  QPointer<TbxBarWinControl> self(this);
  TbxBarItemControl::ControlInactivate(immediate);
  if (self) SetFocused(false);
}

void TbxBarWinControl::ControlPress(bool byMouse) {
  QPointer<TbxBarWinControl> self(this);
  // Starting to edit also activates the control, so it comes before the inherited press handling.
  SetFocused(true);
  if (self) TbxBarItemControl::ControlPress(byMouse);
}

void TbxBarWinControl::EditorMouse(QEvent::Type type, QPoint pos) {
  if (!editWindow_) return;
  // The position is relative to the bar: with an edit area at (30, 5), the point (42, 12) becomes
  // (12, 7) in the editor.
  const QPoint local = pos - QPoint(editRect_.Left, editRect_.Top);
  const bool release = type == QEvent::MouseButtonRelease;
  QMouseEvent event(type, local, editWindow_->mapToGlobal(local), Qt::LeftButton,
                    release ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(editWindow_, &event);
}

bool TbxBarWinControl::eventFilter(QObject* watched, QEvent* event) {
  if (watched != editWindow_) return false;
  return EditEvent(*event);
}

bool TbxBarWinControl::VirtualKey(const QKeyEvent& event, TKeyCode& key, TShiftState& shift) {
  return KeyEventToVirtualKey(event, key, shift);
}

bool TbxBarWinControl::EditEvent(QEvent& event) {
  switch (event.type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      return FocusEvent(static_cast<QFocusEvent&>(event));
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return KeyEvent(static_cast<QKeyEvent&>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      return MouseEvent(static_cast<QMouseEvent&>(event));
    default:
      return false;
  }
}

// Opening and closing a popup (the drop-down list) moves no focus of ours.
bool TbxBarWinControl::FocusEvent(QFocusEvent& event) {
  if (event.reason() == Qt::PopupFocusReason) return false;
  QPointer<TbxBarWinControl> self(this);
  if (event.type() == QEvent::FocusIn) {
    WindowItem().DoEnter();
    return false;
  }
  // The focus left while editing was still on, so the whole menu chain closes. DoExit follows only
  // if the control survived that.
  if (focused_) {
    Parent().CloseMenuChain();
    if (self) WindowItem().DoExit();
    return false;
  }
  WindowItem().DoExit();
  if (!self) return false;
  QWidget* now = QApplication::focusWidget();
  QWidget* bar = Parent().EditorParent();
  // Editing was ended by SetFocused(false). The chain closes only on a toolbar, and only when the
  // focus landed outside the bar window and its children.
  if (Parent().IsToolbar() && (!now || (now != bar && !bar->isAncestorOf(now))))
    Parent().CloseMenuChain();
  return false;
}

bool TbxBarWinControl::KeyEvent(QKeyEvent& event) {
  TKeyCode key = 0;
  TShiftState shift = 0;
  if (!VirtualKey(event, key, shift)) return false;
  QPointer<TbxBarWinControl> self(this);
  if (event.type() == QEvent::KeyRelease) {
    WindowItem().KeyUp(key, shift);
    return key == 0;
  }
  // A handler that sets the key to 0 has used it up, and the editor does not see it.
  WindowItem().KeyDown(key, shift);
  if (!self || key == 0) return true;
  const std::string typed = wintext::FromQt(event.text());
  // Only a single printable byte is offered to KeyPress; Backspace, which yields 0x08, skips it.
  if (typed.size() == 1 && static_cast<unsigned char>(typed[0]) >= 0x20) {
    char character = typed[0];
    WindowItem().KeyPress(character);
    if (!self || character == 0) return true;
    if (character != typed[0]) {
      // A handler may exchange the character: if "a" became "A", the new one is inserted here and
      // the original event swallowed.
      editWindow_->insert(wintext::ToQt(std::string(1, character)));
      return true;
    }
  }
  if (key == kF10 && (shift & ssShift)) return true;
  if (key == VK_TAB) {
    Parent().KeyFromEditor(key, shift);
    return true;
  }
  if (key == VK_RETURN || key == VK_ESCAPE) {
    // Must be set before the selection is dropped, as SetFocused(false) reads it when deciding
    // whether to commit. Escape with Ctrl or Alt ends editing too, but does not hold the text
    // back.
    leavingByEscape_ = key == VK_ESCAPE && !(shift & (ssCtrl | ssAlt));
    Parent().SelectItemControl(nullptr);
    if (!self) return true;
    leavingByEscape_ = false;
    // Escape leaves the control selected without its editor; Enter closes the menus.
    if (key == VK_ESCAPE)
      Parent().SelectItemControl(this);
    else
      Parent().CloseMenuChain();
    return true;
  }
  return false;
}

bool TbxBarWinControl::MouseEvent(QMouseEvent& event) {
  const QPoint pos = editWindow_->mapTo(Parent().EditorParent(), event.position().toPoint());
  if (event.type() == QEvent::MouseButtonPress && event.button() == Qt::RightButton) {
    Parent().RightButtonDown(pos);
    return true;
  }
  // A drag begun in the editor, such as a text selection, keeps reaching it outside the edit area.
  if (QWidget::mouseGrabber() == editWindow_) return false;
  // Swallows events on the rest of the item, such as its caption, which are not meant for the
  // text.
  return !editRect_.Contains(pos) && ItemRect().Contains(pos);
}
