/*
 * Finds a pattern in a line by sliding a window and jumping ahead with tables built from the
 * pattern. Prepare fills the tables, and changing the pattern or the case mode clears ready_, so
 * FindAllMatches rebuilds them before its next scan. FindFirst stores the line and FindNext goes
 * on from run_, so the line's bytes must stay alive between calls. Positions are 1-based, with 0
 * for no match.
 */
#include "editor/codeedit_editsearch.h"

#include <stdexcept>

#include "platform/wintext.h"

TCodeEditSearch::TCodeEditSearch() {
  for (int c = 0; c < 256; ++c) {
    char ch = static_cast<char>(c);
    delimiters_[c] = !wintext::IsAlphaNumeric(ch) && ch != '_';
  }
  BuildFoldTable();
}

void TCodeEditSearch::BuildFoldTable() {
  for (int c = 0; c < 256; ++c) {
    char ch = static_cast<char>(c);
    fold_[c] = static_cast<unsigned char>(caseSensitive_ ? ch : wintext::Lower(ch));
  }
}

void TCodeEditSearch::SetCaseSensitive(bool value) {
  if (value == caseSensitive_) return;
  caseSensitive_ = value;
  BuildFoldTable();
  ready_ = false;
}

void TCodeEditSearch::SetPattern(std::string_view pattern) {
  if (pattern != pattern_) {
    pattern_ = pattern;
    ready_ = false;
  }
  results_.clear();
}

int TCodeEditSearch::GetMatchPosition(int index) const {
  if (index < 0 || index >= GetMatchCount()) return 0;
  return results_[index];
}

void TCodeEditSearch::SetSearchOptions(TCodeEditSearchFlags options) {
  SetCaseSensitive(options & sfMatchCase);
  wholeWord_ = options & sfWholeWord;
}

void TCodeEditSearch::Prepare() {
  if (pattern_.empty()) throw std::runtime_error("Pattern is empty");
  const int length = static_cast<int>(pattern_.size());
  shift_.fill(length + 1);
  // Later occurrences overwrite earlier ones, leaving the smallest jump. "abca" gives a 1, c 2, b
  // 3 and other bytes 5.
  for (int j = 1; j <= length; ++j) shift_[Fold(pattern_[j - 1])] = length + 1 - j;
  for (size_t c = 0; c < 256; ++c) skip_[c] = shift_[fold_[c]];
  const unsigned char last = Fold(pattern_[length - 1]);
  // How far back the last byte occurs again, or the whole length if it does not: 3 for "abca".
  lookAt_ = length;
  for (int k = 1; k < length; ++k) {
    if (Fold(pattern_[length - 1 - k]) == last) {
      lookAt_ = k;
      break;
    }
  }
  ready_ = true;
}

int TCodeEditSearch::FindAllMatches(std::string_view line) {
  if (!ready_) Prepare();
  results_.clear();
  for (int found = FindFirst(line); found != 0; found = FindNext()) results_.push_back(found);
  return GetMatchCount();
}

int TCodeEditSearch::FindFirst(std::string_view line) {
  if (line.size() < pattern_.size()) return 0;
  line_ = line;
  // Puts the first window's end at length - 1 in FindNext.
  run_ = -1;
  return FindNext();
}

bool TCodeEditSearch::Accepted(int start) const {
  if (!wholeWord_) return true;
  const int after = start + static_cast<int>(pattern_.size());
  if (start > 0 && !IsDelimiter(line_[start - 1])) return false;
  // The line's start and end count as word borders.
  return after >= static_cast<int>(line_.size()) || IsDelimiter(line_[after]);
}

int TCodeEditSearch::FindNext() {
  // Locals, so that the scan keeps them in registers.
  const unsigned char* fold = fold_.data();
  const std::int32_t* skip = skip_.data();
  const char* line = line_.data();
  const int length = static_cast<int>(pattern_.size());
  const int end = static_cast<int>(line_.size());
  const unsigned char last = fold[static_cast<unsigned char>(pattern_[length - 1])];
  // Past the line's last byte the skip is that of a zero byte.
  const std::int32_t skipAtEnd = skip[0];
  // run is the index of the window's last byte. Adding the whole length keeps matches apart: "aa"
  // in "aaaa" is found at 1 and 3.
  int run = run_ + length;
  auto folded = [fold, line](int at) { return fold[static_cast<unsigned char>(line[at])]; };
  while (run < end) {
    if (folded(run) != last) {
      // The byte just behind the window must fall inside the next one, so it decides the jump.
      run += run + 1 < end ? skip[static_cast<unsigned char>(line[run + 1])] : skipAtEnd;
      continue;
    }
    const int start = run - length + 1;
    int i = 0;
    while (i < length && fold[static_cast<unsigned char>(pattern_[i])] == folded(start + i)) ++i;
    if (i == length && Accepted(start)) {
      run_ = run;
      return start + 1;
    }
    // The last byte did match, so the window moves until its previous occurrence in the pattern
    // lies there. The byte now at the window's end may move it further; if that byte equals the
    // last one, the skip is 1 and adds nothing.
    run += lookAt_;
    if (run >= end) break;
    run += skip[static_cast<unsigned char>(line[run])] - 1;
  }
  run_ = run;
  return 0;
}
