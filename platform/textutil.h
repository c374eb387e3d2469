#pragma once
// Small text helpers shared by every layer.
#include <string>
#include <string_view>
#include <vector>

// A blank: space or tab.
inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }
// Lines ended by CR LF, LF or CR; views into text. A final line break ends the last line and
// opens none.
std::vector<std::string_view> SplitTextLines(std::string_view text);
// The text without the blanks at its ends.
std::string_view TrimBlanks(std::string_view s);
bool Contains(std::string_view text, std::string_view part);
// True when text starts with prefix, ignoring letter case by the code page's rules.
bool StartsWithText(std::string_view text, std::string_view prefix);
char LowerAsciiChar(char c);
// True when prefix is not empty and text starts with it, the text's characters lower-cased.
bool StartsWithLower(std::string_view text, std::string_view prefix);
// Trims blanks, then every leading and trailing quote (double or single).
void TrimQuotes(std::string& text);
// A decimal number with optional blanks around it and an optional sign; false when it is not one.
bool ParseInt(std::string_view text, int& out);
// The number of ParseInt, or def.
int IntOr(std::string_view text, int def);

inline constexpr char kHexDigits[] = "0123456789ABCDEF";
// The value of a hex digit (either case), -1 for any other character.
int HexDigitValue(char c);
// The byte as two upper-case hex digits.
void AppendHexByte(std::string& out, char byte);
