// Replacement templates and replacing every match.
#include <algorithm>

#include "editor/search/pattern.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number of the run of digits at j, at most kGroupCount (a group that never exists); j moves
// past the run.
int GroupNumberAt(std::string_view tmpl, std::size_t& j) {
  int group = 0;
  for (; j < tmpl.size() && IsDigit(tmpl[j]); ++j)
    group = std::min(group * 10 + (tmpl[j] - '0'), TPattern::kGroupCount);
  return group;
}

}  // namespace

std::string TPattern::ExpandReplacement(std::string_view tmpl) {
  if (!hasInput_) RaiseError(1005);
  std::string result;
  std::size_t i = 0;
  while (i < tmpl.size()) {
    const char c = tmpl[i];
    if (c == '\\' && i + 1 < tmpl.size() && IsDigit(tmpl[i + 1])) {
      // \n stands for group n, as $n does.
      ++i;
      const int group = GroupNumberAt(tmpl, i);
      if (HasGroup(group)) result.append(groupStart_[group], groupEnd_[group]);
      continue;
    }
    if (c == '\\' && i + 1 < tmpl.size()) {
      result += tmpl[i + 1];
      i += 2;
      continue;
    }
    if (c != '$') {
      result += c;
      ++i;
      continue;
    }
    // $&, $n, ${&}, ${n} or ${}: the text of a group.
    std::size_t j = i + 1;
    const bool brace = j < tmpl.size() && tmpl[j] == '{';
    if (brace) ++j;
    int group = 0;
    bool valid = true;
    if (j < tmpl.size() && tmpl[j] == '&') {
      ++j;
    } else if (j < tmpl.size() && IsDigit(tmpl[j])) {
      group = GroupNumberAt(tmpl, j);
    } else {
      valid = brace;
    }
    if (brace) {
      valid = valid && j < tmpl.size() && tmpl[j] == '}';
      ++j;
    }
    if (!valid) {
      result += '$';
      ++i;
      continue;
    }
    if (HasGroup(group)) result.append(groupStart_[group], groupEnd_[group]);
    i = j;
  }
  return result;
}

std::string TPattern::ReplaceAllMatches(std::string_view input, std::string_view replacement,
                                        bool useTemplate) {
  std::string result;
  std::size_t last = 0;
  if (Exec(input)) {
    do {
      const std::size_t start = static_cast<std::size_t>(GetGroupStart(0) - 1);
      result.append(input_, last, start - last);
      result += useTemplate ? ExpandReplacement(replacement) : std::string(replacement);
      last = start + static_cast<std::size_t>(GetGroupLength(0));
    } while (ExecNext());
  }
  result.append(input_, last, std::string::npos);
  return result;
}
