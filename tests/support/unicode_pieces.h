#pragma once
// Random texts for the Unicode property tests: letters of several scripts, a combining mark,
// emoji, Windows-1251 letters and signs, markup, entities, "?", tabs and CR LF, from a seeded
// generator.
#include <random>
#include <string>
#include <vector>

#include "platform/text/wintext.h"

namespace unicodetest {

inline const std::vector<std::string>& Pieces() {
  static const std::vector<std::string> pieces = {
      "a", "Z", "Жук", "ёЁ", "ü",  "ß",    "Żółw", "ωΩ",   "e\u0301",         "😀",     "✓", "→",
      "<", ">", "&",   " ",  "\t", "\r\n", "<b>",  "</b>", "<p class=\"ü\">", "&amp;", "©", "«»",
      "№", "?"};
  return pieces;
}

// The pieces a Windows-1251 file holds.
inline const std::vector<std::string>& Cp1251Pieces() {
  static const std::vector<std::string> pieces = [] {
    std::vector<std::string> held;
    for (const std::string& piece : Pieces())
      if (wintext::LackingCharacters(piece).empty()) held.push_back(piece);
    return held;
  }();
  return pieces;
}

// 1 to maxPieces random pieces of the list.
inline std::string RandomPieces(std::mt19937& random, size_t maxPieces,
                                const std::vector<std::string>& pieces = Pieces()) {
  std::string text;
  const size_t count = 1 + random() % maxPieces;
  for (size_t i = 0; i < count; ++i) text += pieces[random() % pieces.size()];
  return text;
}

// A page's text: its last line ends without a line break (a last line left empty would be no
// line of the page).
inline std::string RandomText(std::mt19937& random,
                              const std::vector<std::string>& pieces = Pieces()) {
  return RandomPieces(random, 40, pieces) + "x";
}

}  // namespace unicodetest
