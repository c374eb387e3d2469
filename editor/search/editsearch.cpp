/*
 * Finds the matches of a pattern in one line of UTF-8 text, with or without regard to case and
 * optionally as whole words. The setters only note changes; the next FindAllMatches has Prepare
 * derive the search forms once and reuses them from line to line. A case-blind search of a line
 * with non-ASCII characters goes through FindFolded, which compares folded characters. Other
 * searches run FindFirst and FindNext, where Candidate filters starts by two bytes, Matches
 * compares the whole needle and Accepted checks character and word borders. Results hold 1-based
 * byte positions, so 0 can mean no match.
 */
#include "editor/search/editsearch.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "editor/search/byteblock.h"
#include "editor/search/searchletters.h"
#include "platform/text/utf8chars.h"

using byteblock::Any;
using byteblock::kBlock;
using byteblock::Load;
using byteblock::Splat;
using byteblock::TBlock;

TCodeEditSearch::TCodeEditSearch() = default;

void TCodeEditSearch::SetCaseSensitive(bool value) {
  if (value == caseSensitive_) return;
  caseSensitive_ = value;
  ready_ = false;
}

void TCodeEditSearch::SetPattern(std::string_view pattern) {
  if (pattern != pattern_) {
    pattern_ = pattern;
    ready_ = false;
  }
  // Matches of an earlier line are dropped even when the pattern stays the same.
  results_.clear();
}

int TCodeEditSearch::GetMatchPosition(int index) const {
  if (index < 0 || index >= GetMatchCount()) return 0;
  return results_[static_cast<size_t>(index)].Position;
}

int TCodeEditSearch::GetMatchLength(int index) const {
  // An index out of range gives the pattern's own byte length; a real match can differ from it
  // when folding pairs characters of unequal size.
  if (index < 0 || index >= GetMatchCount()) return static_cast<int>(pattern_.size());
  return results_[static_cast<size_t>(index)].Length;
}

void TCodeEditSearch::SetSearchOptions(TCodeEditSearchFlags options) {
  SetCaseSensitive(options & sfMatchCase);
  // Needs no new Prepare: Accepted reads the flag for each match.
  wholeWord_ = options & sfWholeWord;
}

void TCodeEditSearch::Prepare() {
  // The code below relies on a first and a last byte, and on a first folded character.
  if (pattern_.empty()) throw std::runtime_error("Pattern is empty");
  folded_.clear();
  needle_ = pattern_;
  asciiFolding_ = caseSensitive_;
  if (!caseSensitive_) {
    folded_ = FoldedText(pattern_);
    asciiFolding_ = std::ranges::all_of(folded_, [](char32_t c) { return c < 0x80; });
    if (asciiFolding_) needle_.assign(folded_.begin(), folded_.end());
    TCharSet starts;
    for (const char c : FoldStartBytes(folded_[0])) starts.set(static_cast<unsigned char>(c));
    foldStarts_ = TByteFinder(starts);
  }
  // With case respected both forms are equal, so the masks below become 0 and the byte tests
  // exact.
  other_ = caseSensitive_ ? needle_ : OtherCaseForm(needle_, CaseSwapped);
  const auto byte = [](const std::string& s, std::size_t i) {
    return static_cast<unsigned char>(s[i]);
  };
  const std::size_t last = needle_.size() - 1;
  // A mask holds the bits in which the two forms differ. For 'a' (0x61) and 'A' (0x41) it is 0x20
  // and the value 0x61; a text byte ORed with the mask equals the value for either letter.
  firstMask_ = byte(needle_, 0) ^ byte(other_, 0);
  lastMask_ = byte(needle_, last) ^ byte(other_, last);
  firstValue_ = byte(needle_, 0) | firstMask_;
  lastValue_ = byte(needle_, last) | lastMask_;
  ready_ = true;
}

namespace {

bool IsAscii(std::string_view text) { return utf8::AsciiPrefix(text) == text.size(); }

}  // namespace

int TCodeEditSearch::FindAllMatches(std::string_view line) {
  if (!ready_) Prepare();
  results_.clear();
  if (!caseSensitive_ && !IsAscii(line)) {
    line_ = line;
    FindFolded();
    return GetMatchCount();
  }
  // A line of ASCII folds to ASCII: a pattern folding to anything else is not in it.
  if (!asciiFolding_) return 0;
  const int length = static_cast<int>(needle_.size());
  // Matches don't overlap: "aa" in "aaaa" is found at 1 and 3.
  for (int found = FindFirst(line); found != 0; found = FindNext())
    results_.push_back({found, length});
  return GetMatchCount();
}

// Only a byte that starts a character folding to the pattern's first may begin a match: the
// search skips to the next such byte. One inside a character is refused by Accepted.
void TCodeEditSearch::FindFolded() {
  const char* const begin = line_.data();
  const char* const end = begin + line_.size();
  for (const char* p = foldStarts_.Find(begin, end); p < end; p = foldStarts_.Find(p, end)) {
    const auto at = static_cast<std::size_t>(p - begin);
    const std::size_t length = FoldedMatchLength(line_.substr(at), folded_);
    if (length != std::string_view::npos &&
        Accepted(static_cast<int>(at), static_cast<int>(length))) {
      results_.push_back({static_cast<int>(at) + 1, static_cast<int>(length)});
      // The length is that of the matched text in the line, not of the pattern.
      p += length;
    } else {
      p = begin + utf8::NextChar(line_, at);
    }
  }
}

int TCodeEditSearch::FindFirst(std::string_view line) {
  if (line.size() < needle_.size()) return 0;
  line_ = line;
  next_ = 0;
  return FindNext();
}

bool TCodeEditSearch::Matches(int start) const {
  const char* at = line_.data() + start;
  if (caseSensitive_) return std::memcmp(at, needle_.data(), needle_.size()) == 0;
  return SameInEitherCase(at, needle_.data(), other_.data(), needle_.size());
}

bool TCodeEditSearch::IsWordCharAt(int at, bool before) const {
  // Looking before needs at > 0, looking after needs at within the line; Accepted tests both
  // first, so the line's ends count as word borders.
  const auto c = static_cast<unsigned char>(line_[before ? at - 1 : at]);
  if (c < 0x80) return IsWordLetter(c);
  const std::size_t start = before ? utf8::PrevChar(line_, at) : static_cast<std::size_t>(at);
  return IsWordLetter(utf8::CharAt(line_, start));
}

// A match starts on a character's first byte (a pattern that begins with a stray continuation
// byte could find one inside a character) and, for whole words, has no word's character beside.
bool TCodeEditSearch::Accepted(int start, int length) const {
  if (utf8::CharStart(line_, start) != static_cast<std::size_t>(start)) return false;
  if (!wholeWord_) return true;
  const int after = start + length;
  if (start > 0 && IsWordCharAt(start, true)) return false;
  return after >= static_cast<int>(line_.size()) || !IsWordCharAt(after, false);
}

int TCodeEditSearch::FindNext() {
  const int length = static_cast<int>(needle_.size());
  const int lastStart = static_cast<int>(line_.size()) - length;
  // A refused candidate moves the search on by one byte only, since a match may start inside it.
  for (int start = next_; (start = Candidate(start, lastStart)) <= lastStart; ++start) {
    if (Matches(start) && Accepted(start, length)) {
      next_ = start + length;
      return start + 1;
    }
  }
  // Further calls then find nothing again.
  next_ = lastStart + 1;
  return 0;
}

int TCodeEditSearch::Candidate(int start, int lastStart) const {
  const char* line = line_.data();
  const int lastByte = static_cast<int>(needle_.size()) - 1;
  const TBlock firstMask = Splat(firstMask_), firstValue = Splat(firstValue_);
  const TBlock lastMask = Splat(lastMask_), lastValue = Splat(lastValue_);
  // The bound keeps both loads inside the line. With 40 bytes and a needle of 5, lastStart is 35:
  // from 0, blocks start at 0 and 16, the latter's second load reading bytes 20 to 35, and starts
  // 32 to 35 are left to the loop below.
  for (; start + kBlock - 1 <= lastStart; start += kBlock) {
    const auto found = ((Load(line + start) | firstMask) == firstValue) &
                       ((Load(line + start + lastByte) | lastMask) == lastValue);
    if (!Any(found)) continue;
    // The lowest index is taken first, so that no earlier start is skipped.
    for (int i = 0; i < kBlock; ++i)
      if (found[i]) return start + i;
  }
  const auto bytes = reinterpret_cast<const unsigned char*>(line);
  for (; start <= lastStart; ++start)
    if ((bytes[start] | firstMask_) == firstValue_ &&
        (bytes[start + lastByte] | lastMask_) == lastValue_)
      return start;
  // A result past lastStart tells FindNext that no candidate is left.
  return start;
}
