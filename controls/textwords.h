#pragma once
// Words of delimited text: a word is a run of characters none of which is a delimiter.
#include <string>
#include <string_view>

namespace auxctrls {

// The 1-based position of the first character of word n (counted from 1), 0 when the text has
// fewer words.
std::size_t NthWordPosition(std::size_t n, std::string_view text, std::string_view delimiters);
// Word n, '' when the text has fewer words.
std::string ExtractNthWord(std::size_t n, std::string_view text, std::string_view delimiters);

}  // namespace auxctrls
