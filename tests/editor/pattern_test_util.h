#pragma once
// Helpers of the pattern tests.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor/search/pattern.h"
#include "platform/text/wintext.h"

namespace patterntest {

// "pos:text" of the first match, or "none".
inline std::string FirstMatch(TPattern& re, const std::string& input) {
  if (!re.Exec(input)) return "none";
  return std::to_string(re.GetGroupStart(0)) + ":" +
         input.substr(re.GetGroupStart(0) - 1, re.GetGroupLength(0));
}

inline std::string FirstMatch(const char* pattern, const char* input) {
  TPattern re;
  re.SetExpression(pattern);
  return FirstMatch(re, input);
}

// Runs f and returns the EPattern it raised; fails the test when it raised none.
inline EPattern Raised(const std::function<void()>& f) {
  try {
    f();
  } catch (const EPattern& e) {
    return e;
  }
  ADD_FAILURE() << "no EPattern raised";
  return EPattern(-1, -1, "");
}

inline std::string Repeated(const std::string& s, std::size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (std::size_t i = 0; i < n; ++i) out += s;
  return out;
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
