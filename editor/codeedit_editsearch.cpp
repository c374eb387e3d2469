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
  for (int j = 1; j <= length; ++j) shift_[Fold(pattern_[j - 1])] = length + 1 - j;
  const unsigned char last = Fold(pattern_[length - 1]);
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
  run_ = -1;
  return FindNext();
}

bool TCodeEditSearch::Accepted(int start) const {
  if (!wholeWord_) return true;
  const int after = start + static_cast<int>(pattern_.size());
  if (start > 0 && !IsDelimiter(line_[start - 1])) return false;
  return after >= static_cast<int>(line_.size()) || IsDelimiter(line_[after]);
}

int TCodeEditSearch::FindNext() {
  const int length = static_cast<int>(pattern_.size());
  const int end = static_cast<int>(line_.size());
  const unsigned char last = Fold(pattern_[length - 1]);
  run_ += length;
  while (run_ < end) {
    if (Fold(line_[run_]) != last) {
      // Past the line's last byte the skip is that of a zero byte.
      run_ += shift_[run_ + 1 < end ? Fold(line_[run_ + 1]) : Fold('\0')];
      continue;
    }
    const int start = run_ - length + 1;
    int i = 0;
    while (i < length && Fold(pattern_[i]) == Fold(line_[start + i])) ++i;
    if (i == length && Accepted(start)) return start + 1;
    run_ += lookAt_;
    if (run_ >= end) return 0;
    run_ += shift_[Fold(line_[run_])] - 1;
  }
  return 0;
}
