/*
 * Judges idleness from one snapshot, keeping no state between calls.
 */
#include "bench/shell/idledecision.h"

#include <algorithm>

namespace bench {

bool IsIdle(const TIdleView& view, double quietSeconds) {
  // With lastPaint 10, busyUntil 12 and quietSeconds 3, idle from 15.
  return view.normalPainted && !view.questionOpen && view.answered >= view.startQuestions &&
         view.lastPaint > 0 && view.now - std::max(view.lastPaint, view.busyUntil) >= quietSeconds;
}

}  // namespace bench
