#include "editor/search/editsearch.h"

#include <stdexcept>

#include "editor/search/byteblock.h"
#include "platform/wintext.h"

using byteblock::Any;
using byteblock::kBlock;
using byteblock::Load;
using byteblock::Splat;
using byteblock::TBlock;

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
  folded_.resize(pattern_.size());
  for (size_t i = 0; i < pattern_.size(); ++i) folded_[i] = static_cast<char>(Fold(pattern_[i]));
  const auto maskOf = [this](unsigned char folded) {
    unsigned char mask = 0;
    for (int c = 0; c < 256; ++c)
      if (fold_[c] == folded) mask |= static_cast<unsigned char>(c ^ folded);
    return mask;
  };
  const auto first = static_cast<unsigned char>(folded_.front());
  const auto last = static_cast<unsigned char>(folded_.back());
  firstMask_ = maskOf(first);
  firstValue_ = first | firstMask_;
  lastMask_ = maskOf(last);
  lastValue_ = last | lastMask_;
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
  next_ = 0;
  return FindNext();
}

bool TCodeEditSearch::Matches(int start) const {
  for (size_t i = 0; i < folded_.size(); ++i)
    if (Fold(line_[start + i]) != static_cast<unsigned char>(folded_[i])) return false;
  return true;
}

bool TCodeEditSearch::Accepted(int start) const {
  if (!wholeWord_) return true;
  const int after = start + static_cast<int>(pattern_.size());
  if (start > 0 && !IsDelimiter(line_[start - 1])) return false;
  return after >= static_cast<int>(line_.size()) || IsDelimiter(line_[after]);
}

int TCodeEditSearch::FindNext() {
  const int length = static_cast<int>(pattern_.size());
  const int lastStart = static_cast<int>(line_.size()) - length;
  for (int start = next_; (start = Candidate(start, lastStart)) <= lastStart; ++start) {
    if (Matches(start) && Accepted(start)) {
      next_ = start + length;
      return start + 1;
    }
  }
  next_ = lastStart + 1;
  return 0;
}

int TCodeEditSearch::Candidate(int start, int lastStart) const {
  const char* line = line_.data();
  const int lastByte = static_cast<int>(pattern_.size()) - 1;
  const TBlock firstMask = Splat(firstMask_), firstValue = Splat(firstValue_);
  const TBlock lastMask = Splat(lastMask_), lastValue = Splat(lastValue_);
  for (; start + kBlock - 1 <= lastStart; start += kBlock) {
    const auto found = ((Load(line + start) | firstMask) == firstValue) &
                       ((Load(line + start + lastByte) | lastMask) == lastValue);
    if (!Any(found)) continue;
    for (int i = 0; i < kBlock; ++i)
      if (found[i]) return start + i;
  }
  const auto bytes = reinterpret_cast<const unsigned char*>(line);
  for (; start <= lastStart; ++start)
    if ((bytes[start] | firstMask_) == firstValue_ &&
        (bytes[start + lastByte] | lastMask_) == lastValue_)
      return start;
  return start;
}
