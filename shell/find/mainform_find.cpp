// The main window's part in find and replace: reloading a page whose file was replaced, showing
// the message list.
#include <QListWidget>
#include <QTabWidget>

#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/wintext.h"
#include "shell/commands/commandregistry.h"
#include "shell/mainform.h"

bool TMainForm::ReloadPage(TMyEdit* editor) {
  if (!editor || editor->FileName().empty()) return false;
  if (!LoadEditorFile(editor, editor->FileName())) return false;
  if (TDateTime age = 0; FileAgeOf(editor->FileName(), age)) editor->Document().SetFileTime(age);
  return true;
}

void TMainForm::ShowMessageList() {
  Commands().SetChecked("ShowDebugTBM", true);
  ShowDebugTBMClick();
  ConPages_->setCurrentIndex(1);
  MessList_->setFocus();
}
