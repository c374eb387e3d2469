/*
 * Trims, compares, parses and splits text, mostly through views that share the caller's storage,
 * which must outlive them. Line reading rests on two steps, finding a line's break and then the
 * start after it, and the cursor's methods are built on that pair so that they agree on what a
 * line is.
 */
#include "platform/text/textutil.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "platform/text/wintext.h"

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

bool StartsWithText(std::string_view text, std::string_view prefix) {
  // The size test comes first, and the text is cut to the prefix's length in bytes before the
  // comparison.
  return text.size() >= prefix.size() && wintext::SameText(text.substr(0, prefix.size()), prefix);
}

char LowerAsciiChar(char c) { return wintext::AsciiLower(c); }

bool StartsWithLower(std::string_view text, std::string_view prefix) {
  if (prefix.empty() || text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (LowerAsciiChar(text[i]) != prefix[i]) return false;
  return true;
}

void TrimQuotes(std::string& text) {
  // Wider than IsBlank: control characters such as line breaks count too. The cast keeps bytes
  // from 0x80 up from comparing as negative and being trimmed.
  auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  auto isQuote = [](char c) { return c == '"' || c == '\''; };
  std::size_t begin = 0, end = text.size();
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;
  while (begin < end && isQuote(text[begin])) ++begin;
  while (end > begin && isQuote(text[end - 1])) --end;
  // Quotes need not pair, and blanks inside them stay: "' a '" between double quotes gives " a ".
  text = text.substr(begin, end - begin);
}

bool ParseInt(std::string_view text, int& out) {
  text = TrimBlanks(text);
  // from_chars accepts a minus but no plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The number must fill the text. "12x" fails here after 12 was written to out, so out counts
  // just when the result is true.
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

int IntOr(std::string_view text, int def) {
  int value = 0;
  return ParseInt(text, value) ? value : def;
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

void AppendHexByte(std::string& out, char byte) {
  // Unsigned, as a negative char would index outside the digits. 0xE4 gives 'E' and then '4'.
  const auto c = static_cast<unsigned char>(byte);
  out += kHexDigits[c >> 4];
  out += kHexDigits[c & 15];
}

std::vector<std::string_view> SplitTextLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (TLineCursor cursor(text); !cursor.AtEnd();) lines.push_back(cursor.Next());
  return lines;
}

std::size_t TLineCursor::LineEnd(std::size_t from) const {
  const char* const start = text_.data() + from;
  const auto* lf = static_cast<const char*>(std::memchr(start, '\n', text_.size() - from));
  const std::size_t limit = lf ? std::size_t(lf - start) : text_.size() - from;
  // The search for CR stops at the LF already found, and the earlier of the two ends the line. In
  // "ab\r\ncd" LF is at 3 and CR at 2, so the line ends at 2.
  const auto* cr = static_cast<const char*>(std::memchr(start, '\r', limit));
  return from + (cr ? std::size_t(cr - start) : limit);
}

std::size_t TLineCursor::NextStart(std::size_t end) const {
  // CR LF is one break: from 2 in that text the next line starts at 4.
  if (end < text_.size() && text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n')
    ++end;
  // A last line without a break has its end at the text's size; min keeps the position from
  // passing it.
  return std::min(end + 1, text_.size());
}

std::string_view TLineCursor::Peek() const {
  return AtEnd() ? std::string_view() : text_.substr(pos_, LineEnd(pos_) - pos_);
}

std::string_view TLineCursor::Next() {
  if (AtEnd()) return {};
  const std::size_t end = LineEnd(pos_);
  const std::string_view line = text_.substr(pos_, end - pos_);
  pos_ = NextStart(end);
  ++read_;
  return line;
}

bool TLineCursor::Has(std::size_t count) const {
  // Walks a copy of the position, so the cursor stays put, and stops after count lines. "a\n" has
  // 1 line but not 2.
  std::size_t at = pos_;
  for (std::size_t i = 0; i < count; ++i) {
    if (at >= text_.size()) return false;
    at = NextStart(LineEnd(at));
  }
  return true;
}

bool TLineCursor::SkipPast(std::string_view line) {
  // The search runs on a copy, taken over on a match together with its line count.
  TLineCursor ahead = *this;
  while (!ahead.AtEnd())
    if (ahead.Next() == line) {
      *this = ahead;
      return true;
    }
  return false;
}

bool TLineCursor::RestIsBlank() const {
  // Spaces and tabs count as content here; at the end of the text the answer is true.
  return text_.find_first_not_of("\r\n", pos_) == std::string_view::npos;
}
