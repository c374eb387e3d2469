#pragma once
// A word as its characters, for the spell checker's letter-by-letter work (edit distance,
// suggestions): a byte that is no UTF-8 character is 0xDC00 + its value and turns back into it.
#include <string>
#include <string_view>

namespace spellword {

std::u32string Characters(std::string_view text);
std::string Text(std::u32string_view chars);
// The typographic apostrophe, which stands in words as "'" does.
constexpr char32_t kRightQuote = U'\u2019';
inline bool IsApostrophe(char32_t c) { return c == U'\'' || c == kRightQuote; }
// The word with its first character changed by a case rule (UpperChar, LowerChar).
std::string WithFirstChar(std::string_view word, char32_t (*rule)(char32_t));

}  // namespace spellword
