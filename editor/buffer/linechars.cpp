/*
 * Steps through a line's bytes by whole characters, with 1-based byte indexes. Moves follow
 * grapheme clusters, and past the line's end each index counts as one character; the word scans
 * build on these steps and return 0 when nothing is found.
 */
#include "editor/buffer/linechars.h"

#include <algorithm>

#include "platform/text/utf8chars.h"
#include "platform/text/utf8clusters.h"
#include "platform/text/wintext.h"

namespace {

int Size(std::string_view line) { return static_cast<int>(line.size()); }
size_t At(int index) { return static_cast<size_t>(index - 1); }

}  // namespace

int NextCharIndex(std::string_view line, int index) {
  if (index < 1 || index > Size(line)) return index + 1;
  return static_cast<int>(utf8::NextCluster(line, At(index))) + 1;
}

int PrevCharIndex(std::string_view line, int index) {
  if (index <= 1) return 1;
  // At size + 1 this test fails, and the step goes back over the last character.
  if (index - 1 > Size(line)) return index - 1;
  return static_cast<int>(utf8::PrevCluster(line, At(index))) + 1;
}

int CharIndexStart(std::string_view line, int index) {
  if (index < 1 || index > Size(line)) return index;
  return static_cast<int>(utf8::ClusterStart(line, At(index))) + 1;
}

// Unlike CharIndexStart, this may stop at a combining mark within a cluster.
int CodePointIndexStart(std::string_view line, int index) {
  if (index < 1 || index > Size(line)) return index;
  return static_cast<int>(utf8::CharStart(line, At(index))) + 1;
}

int MoveCharIndex(std::string_view line, int index, int delta) {
  for (; delta > 0; --delta) index = NextCharIndex(line, index);
  // Stops at index 1, however large the move.
  for (; delta < 0 && index > 1; ++delta) index = PrevCharIndex(line, index);
  return std::max(index, 1);
}

int CharsBetween(std::string_view line, int first, int last) {
  const int size = Size(line);
  const int inFirst = std::clamp(first, 1, size + 1), inLast = std::clamp(last, inFirst, size + 1);
  const int inside = static_cast<int>(
      utf8::CharCount(line.substr(At(inFirst), static_cast<size_t>(inLast - inFirst))));
  // Adds the columns past the end: for "abc", 2 to 6 gives 2 inside and 6 - 4 = 2 beyond, 4 in
  // all.
  return inside + std::max(0, last - std::max(first, size + 1));
}

// index must lie within the line. wordChars decides for ASCII only.
bool IsWordCharAt(std::string_view line, int index, const TCharSet& wordChars) {
  const auto byte = static_cast<unsigned char>(line[At(index)]);
  if (byte < 0x80) return wordChars.test(byte);
  return wintext::IsLetterOrDigit(utf8::CharAt(line, At(index)));
}

int ScanForWordChar(std::string_view line, int start, const TCharSet& wordChars, bool word,
                    int end) {
  if (start < 1) return 0;
  // end is exclusive, so the character at end is not tested.
  const int last = std::min(Size(line), end - 1);
  for (int i = CharIndexStart(line, start); i <= last; i = NextCharIndex(line, i))
    if (IsWordCharAt(line, i, wordChars) == word) return i;
  return 0;
}

int ScanBackForWordChar(std::string_view line, int start, const TCharSet& wordChars, bool word,
                        int first) {
  if (start < 1 || start > Size(line)) return 0;
  for (int i = CharIndexStart(line, start); i >= first; i = PrevCharIndex(line, i)) {
    if (IsWordCharAt(line, i, wordChars) == word) return i;
    // PrevCharIndex stays at 1, so without this return a first of 1 or less could loop forever.
    if (i == 1) return 0;
  }
  return 0;
}
