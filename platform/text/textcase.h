#pragma once
// Letter case of whole texts as Unicode maps them (full case mapping, through ICU): a letter may
// become several ("straße" in upper case is "STRASSE"), and a letter's context counts (a capital
// sigma at a word's end becomes the final "ς" in lower case). Bytes that are no UTF-8 stay as
// they are. Caseless comparison folds each character by Unicode's simple case folding.
#include <string>
#include <string_view>

namespace textcase {

std::string Upper(std::string_view text);
std::string Lower(std::string_view text);
// The simple case folding of a character: "σ" for each of "Σ", "σ" and "ς".
char32_t Folded(char32_t c);
// Whether case folding changes the character.
bool ChangesWhenFolded(char32_t c);
// The full case folding of a character: one or more ("ss" for "ß", "k" for the Kelvin sign).
std::u32string FullFolded(char32_t c);

}  // namespace textcase
