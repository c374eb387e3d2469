#pragma once
// Work run in a fresh process of the test program. A forked copy of a process whose other
// threads hold locks can hang on them; instead the current test is started again in a new
// process, which runs the test's body up to the step asked for, runs that step's work alone and
// sends back its text.
#include <sys/resource.h>

#include <functional>
#include <string>

namespace freshchild {

struct TLimits {
  rlim_t addressSpace = 0;   // bytes the step's work may map; 0: no limit
  int deadlineSeconds = 60;  // a step not done by then is killed
};

// In the test program: runs `work` as step `step` of the current test in a fresh process and
// gives its text, or what stopped it. In that fresh process: runs `work` when `step` is the one
// asked for, sends its text and ends the process; gives "" for the steps before it.
std::string RunStep(int step, const std::function<std::string()>& work, const TLimits& limits = {});

}  // namespace freshchild
