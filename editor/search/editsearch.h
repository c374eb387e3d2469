#pragma once
// Plain-text search in a UTF-8 line: the windows whose first and last bytes may match are picked
// out 16 at a time, then compared in full. Where case does not matter, characters compare by full
// case folding ("STRASSE" finds "straße", "k" the Kelvin sign): a line of ASCII by the pattern's
// folding when that is ASCII too, any other line character by character, so that a match may be
// longer or shorter than the pattern. Whole words end at characters that are no letters, digits,
// "_" or combining marks. Positions and lengths are bytes of the line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/search/pattern_bytefinder.h"
#include "editor/search/search.h"

class TCodeEditSearch : public TCodeEditSearchCustom {
 public:
  TCodeEditSearch();

  std::string GetPattern() const override { return pattern_; }
  void SetPattern(std::string_view pattern) override;
  int GetMatchLength(int index) const override;
  int GetMatchPosition(int index) const override;
  int GetMatchCount() const override { return static_cast<int>(results_.size()); }
  void SetSearchOptions(TCodeEditSearchFlags options) override;
  int FindAllMatches(std::string_view line) override;
  std::string BuildReplacement(std::string_view, std::string_view replacement) override {
    return std::string(replacement);
  }

  bool CaseSensitive() const { return caseSensitive_; }
  void SetCaseSensitive(bool value);
  bool WholeWord() const { return wholeWord_; }
  void SetWholeWord(bool value) { wholeWord_ = value; }

 private:
  void Prepare();
  // 1-based start of the next match in the line, 0 when there is none.
  int FindFirst(std::string_view line);
  int FindNext();
  // The matches of the pattern's folding in a line that is not all ASCII, by characters.
  void FindFolded();
  // The first window from start on that may match (lastStart + 1 when none).
  int Candidate(int start, int lastStart) const;
  bool Matches(int start) const;
  bool Accepted(int start, int length) const;
  // The character at `at`, or the one ending there when before, is a word's.
  bool IsWordCharAt(int at, bool before) const;

  std::string pattern_;
  // What the byte windows look for: the pattern, or caseless its folding when that is ASCII; and
  // that in the other case, or itself.
  std::string needle_;
  std::string other_;
  std::u32string folded_;     // caseless: the pattern's folding
  TByteFinder foldStarts_;    // caseless: the first bytes of characters folding to its first
  bool asciiFolding_ = true;  // the pattern is looked for in lines of ASCII
  // A byte b may stand for the pattern's first byte when (b | firstMask_) == firstValue_: the
  // mask covers the bits in which the pattern's and other_'s first bytes differ. The same for the
  // last byte.
  unsigned char firstMask_ = 0, firstValue_ = 0, lastMask_ = 0, lastValue_ = 0;
  bool caseSensitive_ = false;
  bool wholeWord_ = false;
  bool ready_ = false;
  struct TMatch {
    int Position;  // 1-based byte of the line
    int Length;    // bytes
  };
  std::vector<TMatch> results_;
  std::string_view line_;
  int next_ = 0;  // start of the next window to look at
};
