#pragma once
// Helpers of the pattern tests: the texts of a table are UTF-8 and turned into Windows-1251.
#include <string>

#include "editor/pattern.h"
#include "platform/wintext.h"

namespace patterntest {

// "pos:text" of the first match, or "none".
inline std::string FirstMatch(TPattern& re, const std::string& input) {
  if (!re.Exec(input)) return "none";
  return std::to_string(re.GetGroupStart(0)) + ":" +
         wintext::ToUtf8(input.substr(re.GetGroupStart(0) - 1, re.GetGroupLength(0)));
}

inline std::string FirstMatch(const char* pattern, const char* input) {
  TPattern re;
  re.SetExpression(wintext::FromUtf8(pattern));
  return FirstMatch(re, wintext::FromUtf8(input));
}

// Every match found by Exec and ExecNext, as "pos:len" joined by spaces.
inline std::string AllMatches(TPattern& re, const std::string& input) {
  std::string out;
  for (bool found = re.Exec(input); found; found = re.ExecNext()) {
    if (!out.empty()) out += ' ';
    out += std::to_string(re.GetGroupStart(0)) + ":" + std::to_string(re.GetGroupLength(0));
  }
  return out;
}

}  // namespace patterntest
