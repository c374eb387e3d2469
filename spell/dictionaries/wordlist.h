#pragma once
// Word lists for the dictionary compiler.
#include <string>
#include <string_view>
#include <vector>

// The words of a UTF-8 list, one a line, in Windows-1251; words with characters the code page
// lacks, and empty lines, are dropped.
std::vector<std::string> WordsOfUtf8List(std::string_view utf8);
