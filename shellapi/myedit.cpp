#include "shellapi/myedit.h"

#include <QTimer>
#include <cstdio>

#include "platform/desktop.h"
#include "platform/wintext.h"

namespace {

constexpr size_t kNamedCharacters = 10;

}  // namespace

std::string LackingCharacterNames(const std::vector<char32_t>& lacking) {
  std::string names;
  for (size_t i = 0; i < lacking.size() && i < kNamedCharacters; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(lacking[i]));
    names += (i ? ", " : "") + std::string(name);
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

std::string TMyEdit::ImportedText(const QString& text) {
  std::vector<char32_t> lacking;
  std::string imported = FDocument.TextOfUtf8(text.toUtf8().toStdString(), &lacking);
  if (!lacking.empty())
    WarnWhenDone(this, "Страница в кодировке Windows-1251 не может содержать символы "_w +
                           LackingCharacterNames(lacking) + ": вместо них вставлен знак \"?\"."_w);
  return imported;
}

QString TMyEdit::ExportedText(std::string_view text) const {
  const std::string utf8 = FDocument.Utf8OfText(text);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
