// Keyboard, input-method and focus input of the editor control. One Qt key event runs both
// phases a keyboard key has: key down (events, listeners, the key binding) and then key press
// for each character it typed.
#include <QDialog>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include "editor/control/codeedit.h"
#include "platform/keys/qtkeys.h"
#include "platform/text/utf8chars.h"
#include "platform/text/wintext.h"

TCodeEditorCommand TCustomCodeEdit::TranslateKeyCode(TKeyCode key, TShiftState shift) {
  int index = lastKey_ != 0 ? keystrokes_.IndexOfKeySequence(lastKey_, lastShift_, key, shift) : -1;
  if (index < 0) index = keystrokes_.IndexOfKey(key, shift);
  TCodeEditorCommand command = index >= 0 ? keystrokes_.Items(index).Command() : ecNone;
  if (command != ecNone || key < 30 || key > 145) {
    lastKey_ = 0;
    lastShift_ = 0;
  } else {
    lastKey_ = key;
    lastShift_ = shift;
  }
  return command;
}

void TCustomCodeEdit::ProcessCommand(TCodeEditorCommand command, char aChar, const void* data) {
  if (command >= ecUserFirst) {
    if (OnProcessUserCommand) OnProcessUserCommand(this, command, aChar, data);
  } else if (OnProcessCommand) {
    OnProcessCommand(this, command, aChar, data);
  }
  if (command != ecNone) NotifyHookedCommandHandlers(false, command, aChar, data);
  if (command != ecNone && command < ecUserFirst) ExecuteCommand(command, aChar, data);
  if (command != ecNone) NotifyHookedCommandHandlers(true, command, aChar, data);
  if (OnCommandProcessed) OnCommandProcessed(this, command, aChar, data);
}

void TCustomCodeEdit::KeyDown(TKeyCode& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
  kbdHandler_.RunKeyDownChain(this, key, shift);
  TCodeEditorCommand command = TranslateKeyCode(key, shift);
  if (command != ecNone) {
    key = 0;
    stateFlags_ |= esSwallowNextChar;
    ProcessCommand(command, 0, nullptr);
  } else {
    stateFlags_ &= ~esSwallowNextChar;
  }
}

void TCustomCodeEdit::KeyPress(char& key) {
  if (stateFlags_ & esSwallowNextChar) {
    stateFlags_ &= ~esSwallowNextChar;
    return;
  }
  if (OnKeyPress) OnKeyPress(this, key);
  kbdHandler_.RunKeyPressChain(this, key);
  if (key != 0) ProcessCommand(ecChar, key, nullptr);
}

void TCustomCodeEdit::KeyPressCharacter(std::string_view character) {
  if (character.size() == 1) {
    char key = character[0];
    KeyPress(key);
    return;
  }
  if (stateFlags_ & esSwallowNextChar) {
    stateFlags_ &= ~esSwallowNextChar;
    return;
  }
  const std::string text(character);
  ProcessCommand(ecChar, 0, text.c_str());
}

void TCustomCodeEdit::KeyUp(TKeyCode& key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(this, key, shift);
  kbdHandler_.RunKeyUpChain(this, key, shift);
}

// Without WantReturns, Enter and Esc go on to the dialog's buttons.
bool TCustomCodeEdit::LeavesKeyToDialog(const QKeyEvent& event) const {
  int key = event.key();
  // In a dialog Escape closes it, even when the editor wants Return for its line breaks.
  if (key == Qt::Key_Escape && qobject_cast<const QDialog*>(window())) return true;
  return !wantReturns_ && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape);
}

void TCustomCodeEdit::keyPressEvent(QKeyEvent* event) {
  if (LeavesKeyToDialog(*event)) {
    event->ignore();
    return;
  }
  TKeyCode key = 0;
  TShiftState shift = ShiftStateFromQt(event->modifiers());
  if (KeyEventToVirtualKey(*event, key, shift)) KeyDown(key, shift);
  if (KeyEventTypesText(*event)) {
    const std::string text = wintext::FromQt(event->text());
    for (size_t at = 0; at < text.size(); at = utf8::NextChar(text, at))
      KeyPressCharacter(std::string_view(text).substr(at, utf8::CharLength(text, at)));
  }
  // The swallow only covers this key's own text; a key without text must not eat the next one.
  stateFlags_ &= ~esSwallowNextChar;
  event->accept();
}

void TCustomCodeEdit::keyReleaseEvent(QKeyEvent* event) {
  if (LeavesKeyToDialog(*event)) {
    event->ignore();
    return;
  }
  TKeyCode key = 0;
  TShiftState shift = 0;
  if (KeyEventToVirtualKey(*event, key, shift)) KeyUp(key, shift);
  event->accept();
}

// The committed text of an input method arrives alone, with no key events after it, so nothing
// has to be swallowed.
void TCustomCodeEdit::inputMethodEvent(QInputMethodEvent* event) {
  std::string text = wintext::FromQt(event->commitString());
  if (!text.empty()) ProcessCommand(ecImeStr, 0, text.c_str());
  event->accept();
}

QVariant TCustomCodeEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
  switch (query) {
    case Qt::ImEnabled:
      return true;
    case Qt::ImCursorRectangle:
      return QRect(viewport()->mapTo(this, caretRect_.topLeft()), caretRect_.size());
    case Qt::ImFont:
      return font_;
    default:
      return QAbstractScrollArea::inputMethodQuery(query);
  }
}

namespace {

// Repaints the frame around the view and the scroll bars of `area`.
void UpdateFrame(QWidget& area) {
  QRegion frame(area.rect());
  for (const QObject* child : area.children())
    if (const auto* widget = qobject_cast<const QWidget*>(child); widget && widget->isVisible())
      frame -= widget->geometry();
  area.update(frame);
}

}  // namespace

// Of the editor, only its frame may look different with the focus, as some styles draw it; a popup
// leaves the focus where it is. The base's repaint of the whole editor with its scroll bars (and of
// the parents behind its frame) would show nothing new.
void TCustomCodeEdit::focusInEvent(QFocusEvent* event) {
  if (event->reason() != Qt::PopupFocusReason) UpdateFrame(*this);
  InitializeCaret();
  if (hideSelection_ && SelAvail()) InvalidateSelection();
}

void TCustomCodeEdit::focusOutEvent(QFocusEvent* event) {
  if (event->reason() != Qt::PopupFocusReason) UpdateFrame(*this);
  if (!alwaysShowCaret_) HideCaretNow();
  if (hideSelection_ && SelAvail()) InvalidateSelection();
}

void TCustomCodeEdit::AddFocusControl(QWidget* control) { focusList_.emplace_back(control); }

void TCustomCodeEdit::RemoveFocusControl(QWidget* control) {
  std::erase_if(focusList_, [control](const QPointer<QWidget>& c) { return c == control || !c; });
}

void TCustomCodeEdit::SetFocus() {
  std::erase_if(focusList_, [](const QPointer<QWidget>& c) { return !c; });
  if (focusList_.empty())
    setFocus();
  else
    focusList_.back()->setFocus();
}

bool TCustomCodeEdit::focusNextPrevChild(bool next) {
  return wantTabs_ ? false : QAbstractScrollArea::focusNextPrevChild(next);
}
