#pragma once
// Small text helpers shared by every layer.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A blank: space or tab.
inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }
// Lines ended by CR LF, LF or CR; views into text. A final line break ends the last line and
// opens none.
std::vector<std::string_view> SplitTextLines(std::string_view text);

// The lines of SplitTextLines read one after the other, without a list of them.
class TLineCursor {
 public:
  explicit TLineCursor(std::string_view text) : text_(text) {}
  bool AtEnd() const { return pos_ >= text_.size(); }
  // Where the next line starts (the text's size at the end).
  std::size_t Offset() const { return pos_; }
  // Lines moved past since the start of the text.
  std::size_t LinesRead() const { return read_; }
  // The next line, "" at the end.
  std::string_view Peek() const;
  // The next line, moving past it; "" at the end.
  std::string_view Next();
  // True when at least count more lines follow.
  bool Has(std::size_t count) const;
  // Moves past the next line equal to line; without one it stays and gives false.
  bool SkipPast(std::string_view line);
  // True when every line left is empty.
  bool RestIsBlank() const;

 private:
  std::size_t LineEnd(std::size_t from) const;   // the line break of the line at from
  std::size_t NextStart(std::size_t end) const;  // the line after the break at end

  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t read_ = 0;
};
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
