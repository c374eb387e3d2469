#pragma once
#include <string_view>

// Levenshtein distance on characters, less one for each swapped pair of neighbours standing at the
// same place in both words; the larger length for words of 255 or more characters.
int EditDistance(std::string_view a, std::string_view b);
