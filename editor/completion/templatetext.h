#pragma once
// The word the template expanders look up.
#include <string>
#include <string_view>
#include <vector>

// The word that ends at the caret: back from column caretX to a character at or below the blank
// or in endChars; false when the caret stands more than one column past the line's end.
bool TokenLeftOf(std::string_view line, int caretX, std::string_view endChars, std::string& token);
