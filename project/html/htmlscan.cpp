#include "project/html/htmlscan.h"

#include <cstring>

#include "platform/wintext.h"

namespace {

bool MatchesNoCase(std::string_view pattern, const char* at) {
  for (std::size_t i = 0; i < pattern.size(); ++i)
    if (wintext::AsciiLower(at[i]) != wintext::AsciiLower(pattern[i])) return false;
  return true;
}

// First byte at or after From that satisfies Wanted and lies outside quoted runs.
template <typename Pred>
int FindOutsideQuotes(const char* buffer, int size, int from, Pred wanted) {
  for (int i = from < 0 ? 0 : from; i < size; ++i) {
    const char c = buffer[i];
    if (wanted(c)) return i;
    if (IsHtmlQuote(c)) {
      const void* close = std::memchr(buffer + i + 1, c, size - i - 1);
      if (!close) return -1;
      i = static_cast<int>(static_cast<const char*>(close) - buffer);
    }
  }
  return -1;
}

}  // namespace

int FindTextNoCase(std::string_view pattern, const char* buffer, int size, int from) {
  if (from < 0) from = 0;
  const int n = static_cast<int>(pattern.size());
  if (n == 0 || from >= size) return -1;
  const int last = size - n;
  const char first = pattern[0];
  if (wintext::AsciiLower(first) == wintext::AsciiUpper(first)) {
    // The first byte has no case: jump between its occurrences.
    for (int i = from; i <= last;) {
      const void* hit = std::memchr(buffer + i, first, last - i + 1);
      if (!hit) return -1;
      i = static_cast<int>(static_cast<const char*>(hit) - buffer);
      if (MatchesNoCase(pattern.substr(1), buffer + i + 1)) return i;
      ++i;
    }
    return -1;
  }
  for (int i = from; i <= last; ++i)
    if (MatchesNoCase(pattern, buffer + i)) return i;
  return -1;
}

int FindByte(char byte, const char* buffer, int size, int from) {
  if (from < 0) from = 0;
  if (from >= size) return -1;
  const void* hit = std::memchr(buffer + from, byte, size - from);
  return hit ? static_cast<int>(static_cast<const char*>(hit) - buffer) : -1;
}

int FindByteOutsideQuotes(char byte, const char* buffer, int size, int from) {
  return FindOutsideQuotes(buffer, size, from, [byte](char c) { return c == byte; });
}

int FindBlankOutsideQuotes(const char* buffer, int size, int from) {
  return FindOutsideQuotes(buffer, size, from, IsHtmlBlank);
}

int SkipBlanks(const char* buffer, int size, int from) {
  if (from < 0 || from >= size) return -1;
  for (int i = from; i < size; ++i)
    if (!IsHtmlBlank(buffer[i])) return i;
  return -1;
}

int SkipBlanksBack(const char* buffer, int size, int from) {
  if (from < 0 || from >= size) return -1;
  for (int i = from; i >= 0; --i)
    if (!IsHtmlBlank(buffer[i])) return i;
  return -1;
}

bool HtmlLooksLikeDocument(const char* buffer, int size) {
  for (std::string_view marker : {"<html", "<script", "<body"})
    if (FindTextNoCase(marker, buffer, size, 0) >= 0) return true;
  return false;
}
