#pragma once
// Word lists for the dictionary compiler.
#include <string>
#include <string_view>
#include <vector>

// The words of a UTF-8 list, one a line, that a main dictionary can hold: empty lines, lines that
// are not UTF-8 and words with a character Windows-1251 lacks are dropped.
std::vector<std::string> WordsOfUtf8List(std::string_view utf8);
