#include "shell/pages/encodingchoice.h"

#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/wintext.h"
#include "project/text/pageencoding.h"
#include "shellapi/myedit.h"

namespace {

constexpr int kHtmlLanguage = 0;

// The page's charset declaration, where it names another charset, names UTF-8: one line's edit,
// which undo takes back.
void DeclareUtf8(TMyEdit& page) {
  const TCodeEditStringList& lines = page.Lines();
  const std::string head = page.Document().Head();
  const TCharsetDeclaration found = FindCharsetDeclaration(head);
  if (!found.Found() || DeclaresUtf8(head)) return;
  size_t lineStart = 0;
  for (int i = 0; i < lines.Count(); ++i) {
    std::string line(lines.Get(i));
    if (found.At < lineStart + line.size()) {
      line.replace(found.At - lineStart, found.Length, "utf-8");
      page.SetCaretXY({1, i + 1});
      page.SetLineText(line);
      return;
    }
    lineStart += line.size() + 2;
  }
}

}  // namespace

bool ChooseEncodingForSave(TMyEdit& page) {
  TPageDocument& document = page.Document();
  if (!document.NeedsEncodingChoice()) return true;
  std::string text = "В кодировке страницы "_w + files::ShownPathText(document.FileName()) +
                     " (Windows-1251) нет символов "_w +
                     LackingCharacterNames(document.LackingLetters()) + ".\n";
  if (page.FLangIndex == kHtmlLanguage) {
    text +=
        "Да - записать их ссылками на символы (&#x2713;), Нет - записать страницу в UTF-8, "
        "Отмена - вернуться к правке."_w;
    const int answer = desktop::MessageDlg(
        text, desktop::Icon::Question,
        desktop::mbYes | desktop::mbNo | desktop::mbCancel | desktop::mbDefaultCancel);
    if (answer == desktop::mrYes) {
      document.ChooseCharacterReferences();
      return true;
    }
    if (answer != desktop::mrNo) return false;
  } else {
    text += "Записать страницу в UTF-8? (Отмена - вернуться к правке.)"_w;
    if (desktop::MessageDlg(text, desktop::Icon::Question, desktop::mbOK | desktop::mbCancel) !=
        desktop::mrOk)
      return false;
  }
  DeclareUtf8(page);
  document.ChooseUtf8();
  return true;
}
