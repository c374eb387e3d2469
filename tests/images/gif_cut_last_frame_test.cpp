// A stream that ends inside its last frame's data: the pixels decoded stay, and the picture is
// damaged as giflib refuses it, even when the frame's pixels all came before the cut.
#include <gtest/gtest.h>

#include "tests/images/gif_judge.h"
#include "tests/images/gif_test_util.h"

namespace {

TEST(SaidRightGifCutLastFrame, ACutInTheLastFramesDataIsDamageAsGiflibSays) {
  const std::vector<QRgb> table = gifjudge::Table(4, 2);
  const std::vector<std::uint8_t> first = {0, 1, 2, 3, 3, 2, 1, 0};
  const std::vector<std::uint8_t> last = {3, 3, 0, 1, 2, 2, 1, 0};
  const QByteArray head = giftest::Header(8, 1, 0x81) + giftest::ColorTable(table) +
                          giftest::ImageBlock(0, 0, 8, 1, 0, giftest::LiteralLzw(first, 2));
  const QByteArray lastData = giftest::LiteralLzw(last, 2);  // code size, one block, terminator
  const QByteArray lastFrame = giftest::ImageBlock(0, 0, 8, 1, 0, lastData);
  const qsizetype dataAt = head.size() + lastFrame.size() - lastData.size();
  const QByteArray whole = head + lastFrame + ";";
  struct Case {
    const char* name;
    qsizetype size;  // bytes of `whole` kept
    bool damaged;
    bool lastWhole;  // the last frame's pixels all decoded
    bool giflibReads;
  };
  const Case cases[] = {
      {"whole", whole.size(), false, true, true},
      // Every frame whole: shown undamaged, though giflib wants the trailer too.
      {"no trailer", whole.size() - 1, false, true, false},
      {"every sub-block, no terminator", whole.size() - 2, true, true, false},
      {"inside the sub-block", dataAt + 3, true, false, false},
      {"the code size alone", dataAt + 1, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray file = whole.left(c.size);
    EXPECT_EQ(gifjudge::Read(file).ok, c.giflibReads);
    auto ours = giftest::Read(file);
    ASSERT_EQ(ours->FrameCount(), 2);
    EXPECT_EQ(giftest::Indexes(ours->FrameAt(0)), first);
    if (c.lastWhole) {
      EXPECT_EQ(giftest::Indexes(ours->FrameAt(1)), last);
    }
    EXPECT_EQ(ours->Damaged(), c.damaged);
  }
}

}  // namespace
