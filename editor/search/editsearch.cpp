#include "editor/search/editsearch.h"

#include <cstring>
#include <stdexcept>

#include "editor/search/byteblock.h"
#include "editor/search/searchletters.h"
#include "platform/utf8chars.h"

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
  other_ = caseSensitive_ ? pattern_ : OtherCaseForm(pattern_, CaseSwapped);
  const auto byte = [](const std::string& s, std::size_t i) {
    return static_cast<unsigned char>(s[i]);
  };
  const std::size_t last = pattern_.size() - 1;
  firstMask_ = byte(pattern_, 0) ^ byte(other_, 0);
  lastMask_ = byte(pattern_, last) ^ byte(other_, last);
  if (!caseSensitive_) {  // a letter with more forms than its two cases (Greek sigma): each of them
    const std::size_t lastChar = utf8::PrevChar(pattern_, pattern_.size());
    const std::size_t firstLength = utf8::CharLength(pattern_, 0);
    for (const std::string& form : CaseForms(utf8::CharAt(pattern_, 0)))
      if (form.size() == firstLength) firstMask_ |= byte(pattern_, 0) ^ byte(form, 0);
    for (const std::string& form : CaseForms(utf8::CharAt(pattern_, lastChar)))
      if (form.size() == pattern_.size() - lastChar)
        lastMask_ |= byte(pattern_, last) ^ byte(form, form.size() - 1);
  }
  firstValue_ = byte(pattern_, 0) | firstMask_;
  lastValue_ = byte(pattern_, last) | lastMask_;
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
  const char* at = line_.data() + start;
  if (caseSensitive_) return std::memcmp(at, pattern_.data(), pattern_.size()) == 0;
  return SameInEitherCase(at, pattern_.data(), other_.data(), pattern_.size());
}

bool TCodeEditSearch::IsWordCharAt(int at, bool before) const {
  const auto c = static_cast<unsigned char>(line_[before ? at - 1 : at]);
  if (c < 0x80) return IsWordLetter(c);
  const std::size_t start = before ? utf8::PrevChar(line_, at) : static_cast<std::size_t>(at);
  return IsWordLetter(utf8::CharAt(line_, start));
}

// A match starts on a character's first byte (a pattern that begins with a stray continuation
// byte could find one inside a character) and, for whole words, has no word's character beside.
bool TCodeEditSearch::Accepted(int start) const {
  if (utf8::CharStart(line_, start) != static_cast<std::size_t>(start)) return false;
  if (!wholeWord_) return true;
  const int after = start + static_cast<int>(pattern_.size());
  if (start > 0 && IsWordCharAt(start, true)) return false;
  return after >= static_cast<int>(line_.size()) || !IsWordCharAt(after, false);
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
