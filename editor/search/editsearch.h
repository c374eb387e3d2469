#pragma once
// Plain-text search in one line: bytes compared through a case-fold table; the windows whose
// first and last bytes may match are picked out 16 at a time.
#include <array>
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
  unsigned char Fold(char c) const { return fold_[static_cast<unsigned char>(c)]; }
  bool IsDelimiter(char c) const { return delimiters_[static_cast<unsigned char>(c)]; }
  void BuildFoldTable();
  void Prepare();
  // 1-based start of the next match in the line, 0 when there is none.
  int FindFirst(std::string_view line);
  int FindNext();
  // The first window from start on that may match (lastStart + 1 when none).
  int Candidate(int start, int lastStart) const;
  bool Matches(int start) const;
  bool Accepted(int start) const;

  std::string pattern_;
  std::array<unsigned char, 256> fold_{};
  std::array<bool, 256> delimiters_{};
  std::string folded_;  // the pattern through the fold table
  // A byte b may stand for the pattern's first byte when (b | firstMask_) == firstValue_: the
  // mask covers the bits in which the bytes folding alike differ. The same for the last byte.
  unsigned char firstMask_ = 0, firstValue_ = 0, lastMask_ = 0, lastValue_ = 0;
  bool caseSensitive_ = false;
  bool wholeWord_ = false;
  bool ready_ = false;
  std::vector<int> results_;
  std::string_view line_;
  int next_ = 0;  // start of the next window to look at
};
