// The start bench's idle decision on what a start shows: the start's questions come about 2 s
// after the main window, so a quiet second before them is no idle.
#include "bench/shell/idledecision.h"

#include <gtest/gtest.h>

namespace {

constexpr double kQuiet = 1.0;

struct TIdleCase {
  const char* what;
  bench::TIdleView view;
  bool idle;
};

TEST(CleanRunStartBench, IdleWaitsForTheStartWindowsAndTheQuietAfterThem) {
  const TIdleCase cases[] = {
      // The splash's ticks: the main window painted and quiet, the tips not yet shown.
      {"quiet before the start windows", {true, false, 0, 1, 10.0, 10.0, 12.0}, false},
      {"the tips open", {true, true, 0, 1, 12.0, 12.0, 14.0}, false},
      {"the tips dismissed, drawing goes on", {true, false, 1, 1, 13.5, 12.0, 14.0}, false},
      {"the tips dismissed, the CPU busy", {true, false, 1, 1, 12.5, 13.5, 14.0}, false},
      {"the tips dismissed, then quiet", {true, false, 1, 1, 12.5, 12.8, 14.0}, true},
      {"no main window painted", {false, false, 1, 1, 12.5, 12.5, 14.0}, false},
      {"nothing drawn", {true, false, 1, 1, 0.0, 0.0, 14.0}, false},
      // A program that asks nothing is idle at its first quiet second.
      {"no start questions, quiet", {true, false, 0, 0, 10.0, 10.0, 11.0}, true},
      {"no start questions, just drawn", {true, false, 0, 0, 10.5, 10.0, 11.0}, false},
  };
  for (const TIdleCase& c : cases) EXPECT_EQ(bench::IsIdle(c.view, kQuiet), c.idle) << c.what;
}

}  // namespace
