// Keys typed into the code popup while it has the focus.
#include <QKeyEvent>

#include "editor/completion/proposalform.h"
#include "editor/control/codeedit.h"
#include "platform/keys/keycodes.h"
#include "platform/keys/qtkeys.h"
#include "platform/text/utf8chars.h"
#include "platform/text/utf8clusters.h"
#include "platform/text/wintext.h"

namespace {

void RunInEditor(TCustomCodeEdit* editor, TCodeEditorCommand command, char c = 0) {
  if (editor) editor->ProcessCommand(command, c, nullptr);
}

// What words are made of beyond ASCII: letters and digits of every script, and combining marks.
bool IsWordChar(char32_t c) { return wintext::IsLetterOrDigit(c) || QChar::isMark(c); }

}  // namespace

// A step back in the editor takes the input's last character with it; with no input left the
// popup closes after the step.
void TCodeBaseCompletionProposalForm::StepBack(TCodeEditorCommand command) {
  const bool hadInput = !currentInput_.empty();
  if (hadInput) DropLastInputChar();
  RunInEditor(ServedEditor, command);
  if (!hadInput && OnDismiss) OnDismiss();
}

void TCodeBaseCompletionProposalForm::KeyDown(TKeyCode key, TShiftState shift) {
  if (displayType_ != ctCode) return;
  TCustomCodeEdit* editor = ServedEditor;
  switch (key) {
    case VK_BACK:
      if (shift == 0) StepBack(ecDeleteLastChar);
      break;
    case VK_TAB:
      if (CompleteWithTab && OnAccept) OnAccept(shift, 0);
      break;
    case VK_RETURN:
      if (CompleteWithEnter && OnAccept) OnAccept(shift, 0);
      break;
    case VK_ESCAPE:
      if (OnDismiss) OnDismiss();
      break;
    case VK_PRIOR:
      MoveSelection(-NbLinesInWindow);
      break;
    case VK_NEXT:
      MoveSelection(NbLinesInWindow);
      break;
    case VK_HOME:
      SetSelectedIndex(0);
      break;
    case VK_END:
      SetSelectedIndex(ShownCount() - 1);
      break;
    case VK_UP:
      if (shift & ssCtrl)
        SetSelectedIndex(0);
      else
        MoveSelection(-1);
      break;
    case VK_DOWN:
      if (shift & ssCtrl)
        SetSelectedIndex(ShownCount() - 1);
      else
        MoveSelection(1);
      break;
    case VK_LEFT:
      StepBack(ecLeft);
      break;
    case VK_RIGHT: {
      if (!editor) break;
      const std::string line = editor->GetCaretLineText();
      const auto at = static_cast<size_t>(editor->CaretX() - 1);
      // The whole character the step passes, as the user sees it.
      const std::string ch =
          at < line.size() ? line.substr(at, utf8::NextCluster(line, at) - at) : " ";
      if (ch == "\t" || ch == " " || WordEndChars[static_cast<unsigned char>(ch[0])]) {
        if (OnDismiss) OnDismiss();
      } else {
        SetCurrentInput(currentInput_ + ch);
      }
      RunInEditor(editor, ecRight);
      break;
    }
    case VK_DELETE:
      RunInEditor(editor, ecDeleteChar);
      break;
    default:
      break;
  }
  update();
}

void TCodeBaseCompletionProposalForm::KeyPress(char key) {
  if (displayType_ != ctCode) return;
  const auto byte = static_cast<unsigned char>(key);
  if (key == '\b') {
    if (OnCharToEditor) OnCharToEditor(key);
  } else if (key == '\r' || key == 27) {
  } else if (byte >= 32 && byte <= 'z') {
    if (WordEndChars[byte] && OnAccept) OnAccept(0, key == ' ' ? 0 : key);
    SetCurrentInput(currentInput_ + key);
    if (OnCharToEditor) OnCharToEditor(key);
  } else {
    RunInEditor(ServedEditor, ecChar, key);
    if (OnDismiss) OnDismiss();
  }
  update();
}

void TCodeBaseCompletionProposalForm::keyPressEvent(QKeyEvent* event) {
  TKeyCode key = 0;
  TShiftState shift = ShiftStateFromQt(event->modifiers());
  if (KeyEventToVirtualKey(*event, key, shift)) KeyDown(key, shift);
  if (isVisible() && KeyEventTypesText(*event)) {
    const std::string text = wintext::FromQt(event->text());
    for (std::size_t at = 0; at < text.size() && isVisible();) {
      const std::size_t length = utf8::CharLength(text, at);
      const std::string_view ch = std::string_view(text).substr(at, length);
      if (length == 1) {
        KeyPress(text[at]);
      } else if (displayType_ == ctCode && IsWordChar(utf8::CharAt(ch, 0))) {
        // A letter beyond ASCII goes on with the input, as an ASCII one does.
        SetCurrentInput(currentInput_ + std::string(ch));
        if (OnCharToEditor)
          for (const char byte : ch) OnCharToEditor(byte);
        update();
      } else {
        // Another character beyond ASCII goes to the editor whole, then the popup closes.
        for (const char byte : ch) RunInEditor(ServedEditor, ecChar, byte);
        if (OnDismiss) OnDismiss();
      }
      at += length;
    }
  }
  event->accept();
}
