// The selection band's dashes and how they march.
#include <gtest/gtest.h>

#include "images/capture/bandpattern.h"
#include "images/capture/capturerectform.h"

namespace {

using namespace capture;

// The value is stepped before its colour is read, so the first letter belongs to the successor of
// start, not to start itself. The row holds count letters.
std::string Dashes(uint8_t start, int count) {
  std::string dashes;
  for (uint8_t value = start; count-- > 0;) {
    value = NextBandValue(value);
    dashes += BandColour(value) == QColor(Qt::white) ? 'W' : 'R';
  }
  return dashes;
}

TEST(BandPattern, FiveWhiteThreeRedShiftedTwoPixelsPerTick) {
  const struct {
    uint8_t start;
    const char* dashes;
  } cases[] = {
      {128, "WWWWWRRRWWWWWRRR"},
      {32, "RRWWWWWRRRWWWWWR"},
      {8, "WRRRWWWWWRRRWWWW"},
      {2, "WWWRRRWWWWWRRRWW"},
  };
  // Each row is the one before it moved two letters to the right. The pattern repeats after eight
  // pixels, so four ticks of two pixels lead back to 128.
  for (const auto& c : cases) EXPECT_EQ(Dashes(c.start, 16), c.dashes) << int(c.start);
  uint8_t start = 128;
  std::vector<int> starts;
  for (int tick = 0; tick < 5; ++tick) starts.push_back(start = MarchBandStart(start));
  EXPECT_EQ(starts, (std::vector<int>{32, 8, 2, 128, 32}));
}

TEST(BandPattern, EdgesAreWalkedClockwiseWithoutTheirEndPoints) {
  // The ring round a 4 by 3 rectangle has 2 * (3 + 2) = 10 pixels. Each edge leaves its last pixel
  // to the next one, so no corner comes twice.
  const auto pixels = TCaptureRectForm::BandPixels({1, 1}, {4, 3}, 128);
  std::vector<QPoint> points;
  for (const auto& pixel : pixels) points.push_back(pixel.first);
  EXPECT_EQ(points, (std::vector<QPoint>{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {4, 3}, {3, 3},
                                         {2, 3}, {1, 3}, {1, 2}}));
  // A drag up and to the left walks the same ring from the other corner.
  EXPECT_EQ(TCaptureRectForm::BandPixels({4, 3}, {1, 1}, 128).size(), pixels.size());
  EXPECT_TRUE(TCaptureRectForm::BandPixels({5, 5}, {5, 5}, 128).empty());
}

}  // namespace
