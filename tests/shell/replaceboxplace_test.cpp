// The replace confirmation's place near the caret and the desktop's edges.
#include <gtest/gtest.h>

#include "shell/textcmds/replaceboxplace.h"

namespace {

TEST(ReplaceBoxPlaceTest, MovesLeftAndUpNearTheEdges) {
  const QSize desktop(1024, 768);
  struct Case {
    QPoint origin, caret, expected;
  };
  const Case cases[] = {
      {{100, 50}, {20, 30}, {120, 165}},
      {{100, 50}, {644, 30}, {744, 165}},  // x = width - 280 stays
      {{100, 50}, {645, 30}, {465, 165}},  // one pixel further: 280 to the left
      {{100, 50}, {20, 513}, {120, 648}},  // y = height - 120 stays
      {{100, 50}, {20, 514}, {120, 509}},  // one pixel lower: 140 higher
      {{900, 700}, {10, 10}, {630, 655}},  // both edges
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReplaceBoxPlace(c.origin, c.caret, desktop), c.expected) << c.caret.x();
}

}  // namespace
