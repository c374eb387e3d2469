#include "editor/search/searchletters.h"

#include <QChar>
#include <algorithm>
#include <cstring>
#include <map>
#include <unordered_map>

#include "platform/text/textcase.h"
#include "platform/text/utf8chars.h"
#include "platform/text/wintext.h"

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

namespace {

// A byte that is no UTF-8 folds to this plus the byte.
constexpr char32_t kStrayByte = 0x110000;

// What full case folding makes of the characters it changes, gathered once (a folded code folds
// to itself).
struct TFoldTables {
  std::unordered_map<char32_t, std::u32string> expansions;  // characters folding to several
  std::unordered_map<char32_t, std::string> startBytes;     // by the first code of a folding
  std::unordered_map<char32_t, unsigned> lengths;           // UTF-8 lengths folding to a code
  std::vector<std::u32string> expanded;                     // the foldings of several codes
};

const TFoldTables& FoldTables() {
  static const TFoldTables tables = [] {
    TFoldTables t;
    for (char32_t c = 0; c < 0x20000; ++c) {  // every letter with case lies below
      if (!textcase::ChangesWhenFolded(c)) continue;
      const std::u32string folded = textcase::FullFolded(c);
      const std::string text = utf8::CharText(c);
      std::string& starts = t.startBytes[folded[0]];
      if (starts.find(text[0]) == std::string::npos) starts += text[0];
      if (folded.size() > 1) {
        t.expansions.emplace(c, folded);
        t.expanded.push_back(folded);
      } else {
        t.lengths[folded[0]] |= 1u << text.size();
      }
    }
    return t;
  }();
  return tables;
}

// An ASCII character folds to one code: itself in lower case.
char32_t AsciiFolded(unsigned char byte) {
  return static_cast<char32_t>(byte >= 'A' && byte <= 'Z' ? byte + 32 : byte);
}

// The folding of the character of `length` bytes at `at`, appended to out.
void AppendFolded(std::string_view text, std::size_t at, std::size_t length, std::u32string& out) {
  const auto byte = static_cast<unsigned char>(text[at]);
  if (byte < 0x80) {
    out += AsciiFolded(byte);
    return;
  }
  if (length == 1) {  // no UTF-8
    out += kStrayByte + byte;
    return;
  }
  const char32_t c = utf8::CharAt(text, at);
  const auto& expansions = FoldTables().expansions;
  if (const auto it = expansions.find(c); it != expansions.end())
    out += it->second;
  else
    out += textcase::Folded(c);
}

}  // namespace

std::u32string FoldedText(std::string_view text) {
  std::u32string folded;
  folded.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = utf8::CharLength(text, at);
    AppendFolded(text, at, length, folded);
    at += length;
  }
  return folded;
}

std::size_t FoldedMatchLength(std::string_view in, std::u32string_view folded) {
  std::u32string unit;
  std::size_t at = 0, matched = 0;
  while (matched < folded.size()) {
    if (at >= in.size()) return std::string_view::npos;
    if (const auto byte = static_cast<unsigned char>(in[at]); byte < 0x80) {
      if (folded[matched] != AsciiFolded(byte)) return std::string_view::npos;
      ++matched;
      ++at;
      continue;
    }
    const std::size_t length = utf8::CharLength(in, at);
    unit.clear();
    AppendFolded(in, at, length, unit);
    if (folded.substr(matched, unit.size()) != unit) return std::string_view::npos;
    matched += unit.size();
    at += length;
  }
  return at;
}

std::string FoldStartBytes(char32_t c) {
  std::string bytes = c < kStrayByte ? utf8::CharText(c).substr(0, 1)
                                     : std::string(1, static_cast<char>(c - kStrayByte));
  const auto& starts = FoldTables().startBytes;
  if (const auto it = starts.find(c); it != starts.end()) bytes += it->second;
  return bytes;
}

std::vector<bool> FoldsUnevenly(std::string_view text) {
  const TFoldTables& tables = FoldTables();
  std::vector<bool> uneven(text.size(), false);
  // The text folded, with the character each code comes from.
  std::u32string folded;
  std::vector<std::pair<std::size_t, std::size_t>> source;  // start and length
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = utf8::CharLength(text, at);
    const std::size_t before = folded.size();
    AppendFolded(text, at, length, folded);
    source.insert(source.end(), folded.size() - before, {at, length});
    const char32_t c = utf8::CharAt(text, at);
    // The lengths of the characters folding to the code, the code's own among them.
    const auto lengths = tables.lengths.find(folded.back());
    const unsigned kinds = lengths == tables.lengths.end()
                               ? 0
                               : lengths->second | 1u << utf8::CharText(folded.back()).size();
    const bool mixedLengths = (kinds & (kinds - 1)) != 0;
    if (folded.size() - before > 1 || mixedLengths || HasMoreCaseForms(c))
      std::fill_n(uneven.begin() + static_cast<std::ptrdiff_t>(at), length, true);
    at += length;
  }
  // The codes that one character folds to, met in the text.
  for (const std::u32string& expansion : tables.expanded)
    for (std::size_t i = folded.find(expansion); i != std::u32string::npos;
         i = folded.find(expansion, i + 1))
      for (std::size_t k = i; k < i + expansion.size(); ++k)
        std::fill_n(uneven.begin() + static_cast<std::ptrdiff_t>(source[k].first), source[k].second,
                    true);
  return uneven;
}
