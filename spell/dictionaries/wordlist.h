#pragma once
// Word lists for the dictionary compiler.
#include <string>
#include <string_view>
#include <vector>

// The words of a UTF-8 list, one a line; empty lines and lines that are not UTF-8 are dropped.
std::vector<std::string> WordsOfUtf8List(std::string_view utf8);
