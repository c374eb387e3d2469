#pragma once
// Small text helpers of the editing commands.
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/textutil.h"  // IsBlank

// The pieces of a text between its line breaks (CR LF, CR or LF); n breaks give n + 1 pieces.
std::vector<std::string_view> SplitAtLineBreaks(std::string_view text);
// The text without its trailing spaces and tabs.
std::string_view TrimTrailingBlanks(std::string_view text);
// True for text made only of spaces and tabs, or empty.
bool IsBlankText(std::string_view text);
// The byte length as the editor's int positions count it.
inline int Length(std::string_view text) { return static_cast<int>(text.size()); }
