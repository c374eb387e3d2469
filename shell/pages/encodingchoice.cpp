#include "shell/pages/encodingchoice.h"

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/text/pageencoding.h"
#include "shellapi/myedit.h"

namespace {

constexpr int kHtmlLanguage = 0;

constexpr std::string_view kUtf8Meta = "<meta charset=\"utf-8\">";

// The page's head (see TPageDocument::Head) with length bytes at offset at replaced by text: one
// line's edit, which undo takes back.
void ReplaceInHead(TMyEdit& page, size_t at, size_t length, std::string_view text) {
  const TCodeEditStringList& lines = page.Lines();
  size_t lineStart = 0;
  for (int i = 0; i < lines.Count(); ++i) {
    std::string line(lines.Get(i));
    if (at <= lineStart + line.size()) {
      line.replace(at - lineStart, length, text);
      page.SetCaretXY({1, i + 1});
      page.SetLineText(line);
      return;
    }
    lineStart += line.size() + 2;
  }
}

// The page's charset declarations, where they name another charset, name this one.
void Declare(TMyEdit& page, const std::string& charset) {
  const std::string head = page.Document().Head();
  const std::vector<TCharsetDeclaration> found = CharsetDeclarations(head);
  for (auto at = found.rbegin(); at != found.rend(); ++at)
    if (wintext::AsciiLowerCase(std::string_view(head).substr(at->At, at->Length)) != charset)
      ReplaceInHead(page, at->At, at->Length, charset);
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
  // An undeclared page says it is UTF-8 in its head; one without a head cannot say so.
  const std::string head = document.Head();
  const bool undeclared = !FindCharsetDeclaration(head).Found();
  const size_t headEnd = HeadTagEnd(head);
  if (page.FLangIndex == kHtmlLanguage) {
    const std::string utf8 =
        !undeclared ? "Нет - записать страницу в UTF-8"_w
        : headEnd != std::string::npos
            ? "Нет - записать страницу в UTF-8 и объявить это в её заголовке ("_w +
                  std::string(kUtf8Meta) + ")"_w
            : "Нет - записать страницу в UTF-8 (у неё нет заголовка <head>, и объявления "
              "кодировки в ней не будет)"_w;
    text += "Да - записать их ссылками на символы (&#x2713;), "_w + utf8 +
            ", Отмена - вернуться к правке."_w;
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
  if (page.FLangIndex == kHtmlLanguage && undeclared && headEnd != std::string::npos)
    ReplaceInHead(page, headEnd, 0, kUtf8Meta);
  document.ChooseUtf8();
  return true;
}
