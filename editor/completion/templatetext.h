#pragma once
// Line helpers of the template expanders.
#include <string>
#include <string_view>
#include <vector>

// Lines ended by CR LF, LF or CR; a final line break ends the last line and opens none.
std::vector<std::string> SplitTemplateLines(std::string_view text);
// The word that ends at the caret: back from column caretX to a character at or below the blank
// or in endChars; false when the caret stands more than one column past the line's end.
bool TokenLeftOf(std::string_view line, int caretX, std::string_view endChars, std::string& token);
