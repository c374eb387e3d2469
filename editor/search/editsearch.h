#pragma once
// Plain-text search in a UTF-8 line: the windows whose first and last bytes may match are picked
// out 16 at a time, then compared in full, character by character where case does not matter
// (each letter in either of its two cases, every script). Whole words end at characters that are
// no letters, digits, "_" or combining marks.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/search/search.h"

class TCodeEditSearch : public TCodeEditSearchCustom {
 public:
  TCodeEditSearch();

  std::string GetPattern() const override { return pattern_; }
  void SetPattern(std::string_view pattern) override;
  int GetMatchLength(int) const override { return static_cast<int>(pattern_.size()); }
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
  // The first window from start on that may match (lastStart + 1 when none).
  int Candidate(int start, int lastStart) const;
  bool Matches(int start) const;
  bool Accepted(int start) const;
  // The character at `at`, or the one ending there when before, is a word's.
  bool IsWordCharAt(int at, bool before) const;

  std::string pattern_;
  std::string other_;  // the pattern in the other case (OtherCaseForm), or the pattern itself
  // A byte b may stand for the pattern's first byte when (b | firstMask_) == firstValue_: the
  // mask covers the bits in which the pattern's and other_'s first bytes differ. The same for the
  // last byte.
  unsigned char firstMask_ = 0, firstValue_ = 0, lastMask_ = 0, lastValue_ = 0;
  bool caseSensitive_ = false;
  bool wholeWord_ = false;
  bool ready_ = false;
  std::vector<int> results_;
  std::string_view line_;
  int next_ = 0;  // start of the next window to look at
};
