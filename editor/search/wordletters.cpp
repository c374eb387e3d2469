/*
 * Sorts characters into word parts and white space; marks count only beyond ASCII.
 */
#include "editor/search/wordletters.h"

#include <QChar>

#include "platform/wintext.h"

bool IsWordLetter(char32_t c) {
  return wintext::IsLetterOrDigit(c) || c == '_' || (c >= 0x80 && QChar::isMark(c));
}

bool IsWhiteSpace(char32_t c) { return QChar::isSpace(c); }
