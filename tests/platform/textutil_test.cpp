#include "platform/textutil.h"

#include <gtest/gtest.h>

TEST(TextUtil, StartsWithLower) {
  EXPECT_TRUE(StartsWithLower("ABCdef", "abc"));
  EXPECT_FALSE(StartsWithLower("ABCdef", "ABC"));
  EXPECT_FALSE(StartsWithLower("ab", "abc"));
  EXPECT_FALSE(StartsWithLower("abc", ""));
  EXPECT_EQ(LowerAsciiChar('Q'), 'q');
  EXPECT_EQ(LowerAsciiChar('\xC0'), '\xC0');  // Cyrillic letters stay
}

TEST(TextUtil, TrimQuotes) {
  std::string text = "  \"'x'\"  ";
  TrimQuotes(text);
  EXPECT_EQ(text, "x");
  text = " \"\" ";
  TrimQuotes(text);
  EXPECT_EQ(text, "");
}
