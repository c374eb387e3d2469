#pragma once
// Line breaks in names and values, which no line of a project file may hold.
#include <string>
#include <string_view>

// Whether the text holds a CR or an LF.
bool HasLineBreak(std::string_view text);
// A path as the user sees it, in double quotes, its CR and LF written as "\r" and "\n": for a
// message naming it.
std::string QuotedPathWithBreaks(std::string_view path);
