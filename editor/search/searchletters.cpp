#include "editor/search/searchletters.h"

#include <QChar>
#include <cstring>

#include "platform/utf8chars.h"
#include "platform/wintext.h"

bool IsWordLetter(char32_t c) {
  return wintext::IsLetterOrDigit(c) || c == '_' || (c >= 0x80 && QChar::isMark(c));
}

bool IsWhiteSpace(char32_t c) { return QChar::isSpace(c); }

char32_t CaseSwapped(char32_t c) {
  const char32_t lower = wintext::LowerChar(c);
  const char32_t other = lower != c ? lower : wintext::UpperChar(c);
  return wintext::LowerChar(other) == lower ? other : c;
}

std::string OtherCaseForm(std::string_view text, char32_t (*swap)(char32_t)) {
  std::string other;
  other.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = utf8::CharLength(text, at);
    // A byte that is no UTF-8 reads as U+FFFD, three bytes: it stays as it is.
    const std::string swapped = utf8::CharText(swap(utf8::CharAt(text, at)));
    other.append(swapped.size() == length ? std::string_view(swapped) : text.substr(at, length));
    at += length;
  }
  return other;
}

bool SameInEitherCase(const char* in, const char* text, const char* other, std::size_t len) {
  for (std::size_t i = 0; i < len;) {
    const auto t = static_cast<unsigned char>(text[i]);
    if (t < 0x80) {
      if (in[i] != text[i] && in[i] != other[i]) return false;
      ++i;
      continue;
    }
    const std::size_t n = utf8::CharLength({text + i, len - i}, 0);
    if (std::memcmp(in + i, text + i, n) != 0 && std::memcmp(in + i, other + i, n) != 0)
      return false;
    i += n;
  }
  return true;
}
