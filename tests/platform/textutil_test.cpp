/*
 * Checks the ASCII prefix and quote helpers, then the line reader. One table of texts runs through
 * both SplitTextLines and TLineCursor, so the two must agree on where lines break. The last test
 * searches for a marker line with SkipPast.
 */
#include "platform/text/textutil.h"

#include <gtest/gtest.h>

TEST(TextUtil, StartsWithLower) {
  EXPECT_TRUE(StartsWithLower("ABCdef", "abc"));
  // Only the text is lowered, so the prefix must come in lower case.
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

// Every line break style, empty lines, and a last line with or without its break.
TEST(TextUtil, LineCursorReadsTheLinesOfTheText) {
  struct Case {
    const char* text;
    std::vector<std::string_view> lines;
  };
  // "\r\n" is one break but "\n\r" is two, so "a\n\rb" has an empty middle line.
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\rc\r\n", {"a", "b", "c"}},
      {"\r\n\r\nx\n\n", {"", "", "x", ""}},
      {"a\n\rb", {"a", "", "b"}},
      {"\r", {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
    EXPECT_EQ(SplitTextLines(c.text), c.lines);
    TLineCursor cursor(c.text);
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_TRUE(cursor.Has(c.lines.size() - i));
      // With 3 lines and i = 1, Has(2) holds and Has(3) fails.
      EXPECT_FALSE(cursor.Has(c.lines.size() - i + 1));
      EXPECT_EQ(cursor.Peek(), c.lines[i]);
      EXPECT_EQ(cursor.Next(), c.lines[i]);
      EXPECT_EQ(cursor.LinesRead(), i + 1);
    }
    EXPECT_TRUE(cursor.AtEnd());
    EXPECT_EQ(cursor.Offset(), std::string_view(c.text).size());
    // Past the end, Next gives an empty line and the count stays.
    EXPECT_EQ(cursor.Next(), "");
    EXPECT_EQ(cursor.LinesRead(), c.lines.size());
  }
}

TEST(TextUtil, LineCursorSkipsPastAWholeLineOrStays) {
  const std::string_view text = "head\r\nmark x\r\nmark\r\ndata\r\n\r\n\n";
  TLineCursor cursor(text);
  EXPECT_FALSE(cursor.SkipPast("mar"));
  EXPECT_EQ(cursor.Offset(), 0u);
  EXPECT_EQ(cursor.LinesRead(), 0u);
  // "mark x" only begins with the mark, so the search goes on to the third line.
  EXPECT_TRUE(cursor.SkipPast("mark"));
  EXPECT_EQ(cursor.LinesRead(), 3u);
  EXPECT_EQ(text.substr(cursor.Offset()), "data\r\n\r\n\n");
  EXPECT_FALSE(cursor.RestIsBlank());
  EXPECT_EQ(cursor.Next(), "data");
  EXPECT_TRUE(cursor.RestIsBlank());
  EXPECT_FALSE(cursor.SkipPast("mark"));
  EXPECT_EQ(cursor.Next(), "");
}
