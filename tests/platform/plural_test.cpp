// Russian words after a number agree with it.
#include "platform/shown/plural.h"

#include <gtest/gtest.h>

#include "platform/text/wintext.h"

namespace {

// Rows sit on both sides of each border: 11, 12, 14, 111 and 112 take the third form although they
// end in 1, 2 or 4, while 21, 22, 101 and 1004 follow their last digit. A negative count agrees by
// its size, so -1 reads as 1.
TEST(PluralForm, AgreesWithTheLastDigitsOfTheCount) {
  const std::string one = "ошибка"_w, few = "ошибки"_w, many = "ошибок"_w;
  const std::pair<long long, const std::string*> cases[] = {
      {0, &many},   {1, &one},    {2, &few},    {4, &few},  {5, &many},  {11, &many},
      {12, &many},  {14, &many},  {21, &one},   {22, &few}, {25, &many}, {101, &one},
      {111, &many}, {112, &many}, {1004, &few}, {-1, &one}, {-3, &few},
  };
  for (const auto& [count, form] : cases)
    EXPECT_EQ(PluralForm(count, one, few, many), *form) << count;
}

TEST(PluralForm, BytesTextShowsTheAgreeingWordAndTheShortSize) {
  EXPECT_EQ(BytesText(1), "1 байт"_w);
  EXPECT_EQ(BytesText(2), "2 байта"_w);
  EXPECT_EQ(BytesText(118), "118 байт"_w);
  EXPECT_EQ(BytesText(2048), "2048 байт (2 КБ)");
}

}  // namespace
