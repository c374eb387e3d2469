#include "shellapi/myedit.h"

#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "platform/desktop/desktop.h"
#include "platform/text/utf8chars.h"
#include "platform/text/wintext.h"
#include "shellapi/shellservices.h"

namespace {

constexpr size_t kNamedCharacters = 10;

}  // namespace

std::string LackingCharacterNames(const std::vector<char32_t>& lacking) {
  std::string names;
  for (size_t i = 0; i < lacking.size() && i < kNamedCharacters; ++i) {
    char code[24];
    std::snprintf(code, sizeof code, " (&#x%X;)", static_cast<unsigned>(lacking[i]));
    names += (i ? ", \"" : "\"") + utf8::CharText(lacking[i]) + "\"" + code;
  }
  if (lacking.size() > kNamedCharacters)
    names += " и еще "_w + std::to_string(lacking.size() - kNamedCharacters);
  return names;
}

void WarnWhenDone(QObject* context, const std::string& message) {
  QTimer::singleShot(0, context, [message] {
    desktop::MessageDlg(message, desktop::Icon::Warning, desktop::mbOK);
  });
}

std::string TMyEdit::ImportedText(std::string text) {
  NameLackingLetters(text);
  return text;
}

// Said in the message list and the status line, never in a box: the keys typed on go on
// reaching the page, and the save asks how to write the letters.
void TMyEdit::NameLackingLetters(std::string_view text) {
  std::vector<char32_t> lacking = FDocument.LackingIn(text);
  std::erase_if(lacking, [this](char32_t c) { return !FNamedLetters.insert(c).second; });
  if (lacking.empty()) return;
  const std::string letters = LackingCharacterNames(lacking);
  const std::string codePage = CodePageCaption(FDocument.CodePage());
  const std::string note = "В кодировке страницы ("_w + codePage + ") нет символов "_w + letters +
                           ". Они остаются в тексте; при сохранении можно выбрать, как их "
                           "записать: этими ссылками на символы или всю страницу в UTF-8."_w;
  if (Shell()) Shell()->AddMessage(note, FileName(), CaretX(), CaretY(), FUnitIndex, FRootIndex);
  if (auto* main = qobject_cast<QMainWindow*>(window())) {
    // One line cut to the status line's width at any scale; the message list has it whole.
    constexpr int kNoteMs = 10000;
    QStatusBar* status = main->statusBar();
    const QString line =
        wintext::ToQt("Нет в кодировке "_w + codePage + ": "_w + letters + " (см. сообщения)"_w);
    const int room =
        std::max(status->contentsRect().width() - status->fontMetrics().averageCharWidth() * 2, 0);
    status->showMessage(status->fontMetrics().elidedText(line, Qt::ElideMiddle, room), kNoteMs);
  }
}

void TMyEdit::EnterText(std::string_view text) {
  SetSelText(text);
  NameLackingLetters(text);
}
