#include "shell/pages/encodingchoice.h"

#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/wintext.h"
#include "project/text/pageencoding.h"
#include "shellapi/myedit.h"

namespace {

constexpr int kHtmlLanguage = 0;

// The page's charset declaration, where it names another charset, names this one: one line's
// edit, which undo takes back.
void Declare(TMyEdit& page, const std::string& charset) {
  const TCodeEditStringList& lines = page.Lines();
  const std::string head = page.Document().Head();
  const TCharsetDeclaration found = FindCharsetDeclaration(head);
  if (!found.Found() || DeclaredCharset(head) == charset) return;
  size_t lineStart = 0;
  for (int i = 0; i < lines.Count(); ++i) {
    std::string line(lines.Get(i));
    if (found.At < lineStart + line.size()) {
      line.replace(found.At - lineStart, found.Length, charset);
      page.SetCaretXY({1, i + 1});
      page.SetLineText(line);
      return;
    }
    lineStart += line.size() + 2;
  }
}

// A declaration the user wrote naming a charset the program writes no page in: the page goes in
// its own code page only once its declaration says so.
bool DeclareOwnCodePage(TMyEdit& page) {
  const std::string charset = page.Document().UnwritableCharset();
  if (charset.empty()) return true;
  const int own = page.Document().CodePage();
  const std::string text = "Страница "_w + files::ShownPathText(page.Document().FileName()) +
                           " объявляет кодировку \""_w + charset +
                           "\", в которой программа не записывает страниц. Записать страницу в "_w +
                           CodePageCaption(own) +
                           " и объявить эту кодировку? (Отмена - вернуться к правке.)"_w;
  if (desktop::MessageDlg(text, desktop::Icon::Question, desktop::mbOK | desktop::mbCancel) !=
      desktop::mrOk)
    return false;
  Declare(page, CodePageCharset(own));
  return true;
}

}  // namespace

bool ChooseEncodingForSave(TMyEdit& page) {
  TPageDocument& document = page.Document();
  if (!DeclareOwnCodePage(page)) return false;
  if (!document.NeedsEncodingChoice()) return true;
  std::string text = "В кодировке страницы "_w + files::ShownPathText(document.FileName()) +
                     " ("_w + CodePageCaption(document.CodePage()) + ") нет символов "_w +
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
  Declare(page, "utf-8");
  document.ChooseUtf8();
  return true;
}
