// The main window's part in find and replace: the replace prompt of every page, reloading a page
// whose file was replaced, showing the message list.
#include <QListWidget>
#include <QTabWidget>

#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/wintext.h"
#include "shell/mainform.h"

bool TMainForm::ReloadPage(TMyEdit* editor) {
  if (!editor || editor->FFileName.empty()) return false;
  if (!LoadEditorFile(editor, editor->FFileName)) return false;
  FileAgeOf(editor->FFileName, editor->FFileTime);
  return true;
}

void TMainForm::ShowMessageList() {
  ConPages_->show();
  ConPages_->setCurrentIndex(1);
  MessList_->setFocus();
}

// Asks before each replacement of a prompting replace.
void TMainForm::WireReplacePrompt(TMyEdit* editor) {
  editor->OnReplaceText = [](TCustomCodeEdit*, const std::string& search, const std::string&,
                             int, int, TCodeReplaceAction& action) {
    const int answer = desktop::MessageDlg(
        "Заменить это находжение "_w + "\"" + search + "\"?", desktop::Icon::Question,
        desktop::mbYes | desktop::mbNo | desktop::mbCancel | desktop::mbAll);
    switch (answer) {
      case desktop::mrYes: action = raReplace; break;
      case desktop::mrNo: action = raSkip; break;
      case desktop::mrAll: action = raReplaceAll; break;
      default: action = raCancel;
    }
  };
}
