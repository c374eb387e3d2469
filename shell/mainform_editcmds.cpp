// The Edit menu's clipboard and undo commands: the console memo or the preview's address box
// when one has the focus, else the active page.
#include "editor/keys/commandtable.h"
#include "shell/mainform.h"
#include "shell/projtree.h"
#include "shell/textcmds/focusededitbox.h"

// Sends editing commands to whatever has the focus. Undo, copy, cut and delete first offer the
// action to a focused edit box through OnFocusedEditBox and stop if it was taken; redo and select
// all go straight to the active page. With no page open, nothing happens.
void TMainForm::UndoEditMClick() {
  if (OnFocusedEditBox([](auto& box) { box.undo(); })) return;
  if (TMyEdit* editor = ActiveEditor(); editor && editor->IsUndoAvailable()) editor->Undo();
}

void TMainForm::RedoEditMClick() {
  if (TMyEdit* editor = ActiveEditor(); editor && editor->IsRedoAvailable()) editor->Redo();
}

void TMainForm::CopyEditMClick() {
  if (OnFocusedEditBox([](auto& box) { box.copy(); })) return;
  if (TMyEdit* editor = ActiveEditor()) editor->CopySelectionToClipboard();
}

void TMainForm::CutEditMClick() {
  if (OnFocusedEditBox([](auto& box) { box.cut(); })) return;
  if (TMyEdit* editor = ActiveEditor()) editor->CutSelectionToClipboard();
}

void TMainForm::DeleteEditMClick() {
  if (OnFocusedEditBox([](auto& box) {
        // Chosen at compile time for each box type: one without del() deletes through its text
        // cursor.
        if constexpr (requires { box.del(); })
          box.del();
        else
          box.textCursor().deleteChar();
      }))
    return;
  // Checked before the page, so Delete in the tree leaves the text alone.
  if (ProjTree_->hasFocus()) {
    ProjTreeKeyDelete();
    return;
  }
  if (TMyEdit* editor = ActiveEditor()) editor->ProcessCommand(ecDeleteChar, 0, nullptr);
}

void TMainForm::SelectAllEditMClick() {
  if (TMyEdit* editor = ActiveEditor()) editor->SelectAll();
}
