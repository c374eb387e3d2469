#pragma once
// The first bytes of a file, for a view of its text that need not hold all of it.
#include <cstddef>
#include <string>
#include <string_view>

// Reads at most maxBytes of the regular file (Windows form) into out; cut tells whether the file
// holds more. False (errno set) when the file cannot be read.
bool ReadFileHead(std::string_view path, std::size_t maxBytes, std::string& out, bool& cut);
// What a view cut at maxBytes says of itself: "показаны первые 1 МБ; файл длиннее".
std::string HeadShownText(double maxBytes);
