#pragma once
// Menu letters: every entry of a menu gets an accelerator letter of its own, and captions taken
// from the user's data keep their "&" as shown text.
#include <string>
#include <string_view>

class TbxBarItemLinks;

// The text with each "&" doubled, so that it shows as itself and marks no letter.
std::string EscapeAmpersands(std::string_view text);
// Each link without a letter gets, as its own caption, the first of its letters that no link of
// the menu has; links that have a letter keep it.
void GiveLetters(TbxBarItemLinks& links);
