#include "editor/search/searchletters.h"

#include <QChar>
#include <algorithm>
#include <cstring>
#include <map>

#include "platform/textcase.h"
#include "platform/utf8chars.h"
#include "platform/wintext.h"

bool IsWordLetter(char32_t c) {
  return wintext::IsLetterOrDigit(c) || c == '_' || (c >= 0x80 && QChar::isMark(c));
}

bool IsWhiteSpace(char32_t c) { return QChar::isSpace(c); }

char32_t CaseSwapped(char32_t c) {
  const char32_t lower = wintext::LowerChar(c);
  const char32_t other = lower != c ? lower : wintext::UpperChar(c);
  return textcase::Folded(other) == textcase::Folded(c) ? other : c;
}

namespace {

// The characters that fold to another one, by what they fold to.
const std::multimap<char32_t, char32_t>& FoldedFrom() {
  static const std::multimap<char32_t, char32_t> table = [] {
    std::multimap<char32_t, char32_t> from;
    for (char32_t c = 0; c < 0x20000; ++c)  // every letter with case lies below
      if (const char32_t folded = textcase::Folded(c); folded != c) from.emplace(folded, c);
    return from;
  }();
  return table;
}

}  // namespace

std::vector<std::string> CaseForms(char32_t c) {
  const char32_t folded = textcase::Folded(c);
  std::vector<std::string> forms{utf8::CharText(folded)};
  const auto [first, last] = FoldedFrom().equal_range(folded);
  for (auto it = first; it != last; ++it) forms.push_back(utf8::CharText(it->second));
  return forms;
}

bool HasMoreCaseForms(char32_t c) {
  if (c < 0x80) return false;
  const size_t length = utf8::CharText(c).size();
  return std::ranges::count_if(CaseForms(c),
                               [&](const std::string& form) { return form.size() == length; }) > 2;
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

namespace {

// The character at the start of `in` is as long as `character` and folds as it does.
bool FoldAlike(std::string_view in, std::string_view character) {
  if (utf8::CharLength(in, 0) != character.size()) return false;
  const char32_t c = utf8::CharAt(character, 0);
  return c != U'\uFFFD' && textcase::Folded(utf8::CharAt(in, 0)) == textcase::Folded(c);
}

}  // namespace

bool SameInEitherCase(const char* in, const char* text, const char* other, std::size_t len) {
  for (std::size_t i = 0; i < len;) {
    const auto t = static_cast<unsigned char>(text[i]);
    if (t < 0x80) {
      if (in[i] != text[i] && in[i] != other[i]) return false;
      ++i;
      continue;
    }
    const std::size_t n = utf8::CharLength({text + i, len - i}, 0);
    if (std::memcmp(in + i, text + i, n) != 0 && std::memcmp(in + i, other + i, n) != 0 &&
        !FoldAlike({in + i, len - i}, {text + i, n}))
      return false;
    i += n;
  }
  return true;
}
