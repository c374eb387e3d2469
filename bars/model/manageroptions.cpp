/*
 * Checks option values as they are set and keeps the recent-use threshold in step with its
 * percentage.
 */
#include "bars/model/manageroptions.h"

#include <algorithm>

namespace {

// At 95, n * 5 / 100 first reaches 1 at n = 20; at 100 the loop would never end.
int ThresholdFor(int percents) {
  if (percents >= 100) return 0;
  int n = 1;
  while (n * (100 - percents) / 100 <= 0) ++n;
  return n;
}

}  // namespace

void TbxBarManagerOptions::SetMostRecentItemsPercents(int value) {
  mostRecentItemsPercents_ = std::clamp(value, 0, 100);
  recentThreshold_ = ThresholdFor(mostRecentItemsPercents_);
}

void TbxBarManagerOptions::SetWaitForDockingTime(int value) {
  if (value >= 0) waitForDockingTime_ = value;
}
