/*
 * Turns a name into display text letter by letter, replacing each control, format or
 * line-separating character with a backslash code; other characters pass unchanged.
 */
#include "site/browse/escapedname.h"

#include <QList>

#include "platform/text/wintext.h"

namespace {

bool Hidden(char32_t code) {
  switch (QChar::category(code)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
      return true;
    default:
      return false;
  }
}

}  // namespace

QString EscapedName(std::string_view name) {
  const QString letters = wintext::ToQt(name);
  QString shown;
  shown.reserve(letters.size());
  // Walking UCS-4 keeps a letter outside the basic plane in one piece.
  for (const char32_t code : letters.toUcs4()) {
    if (!Hidden(code)) {
      shown += QString::fromUcs4(&code, 1);
      continue;
    }
    const bool byte = code < 0x100;
    shown += byte ? QStringLiteral("\\x") : QStringLiteral("\\u");
    // The padding is a minimum, so U+E0001 gets five digits.
    shown += QString::number(uint(code), 16).toUpper().rightJustified(byte ? 2 : 4, '0');
  }
  return shown;
}
