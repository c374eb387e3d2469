/*
 * Tests the low-level searches over a byte buffer given as pointer, size and start position. They
 * return an index, or -1 when nothing is found or the start lies outside the buffer. Small strings
 * with hand-counted positions fix the rules, while the quote-aware search and the counter are also
 * compared with simple reference versions on longer data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "project/html/htmlscan.h"

namespace {

int Size(const std::string& s) { return static_cast<int>(s.size()); }

TEST(HtmlScan, FindTextNoCaseIgnoresAsciiCaseOnly) {
  const std::string buf = "ab</SCRIPT>\xC0x";
  EXPECT_EQ(FindTextNoCase("</script", buf.data(), Size(buf), 0), 2);
  EXPECT_EQ(FindTextNoCase("SCRIPT", buf.data(), Size(buf), 0), 4);
  EXPECT_EQ(FindTextNoCase("</script", buf.data(), Size(buf), 3), -1);
  // In Windows-1251 the two cases of this letter differ by 0x20, just as ASCII letters do, so
  // folding that bit without checking for a letter would match here.
  EXPECT_EQ(FindTextNoCase("\xE0x", buf.data(), Size(buf), 0), -1);  // Cyrillic a vs A
  EXPECT_EQ(FindTextNoCase("\xC0x", buf.data(), Size(buf), 0), 11);
  // An empty needle is not found, unlike with std::string::find, which would return 0.
  EXPECT_EQ(FindTextNoCase("", buf.data(), Size(buf), 0), -1);
  EXPECT_EQ(FindTextNoCase("a", buf.data(), Size(buf), Size(buf)), -1);
  EXPECT_EQ(FindTextNoCase("x>", buf.data(), Size(buf), 0), -1);  // no match past the end
}

TEST(HtmlScan, FindByteFromPosition) {
  const std::string buf = "a<b<c";
  EXPECT_EQ(FindByte('<', buf.data(), Size(buf), 0), 1);
  EXPECT_EQ(FindByte('<', buf.data(), Size(buf), 2), 3);
  EXPECT_EQ(FindByte('<', buf.data(), Size(buf), 4), -1);
  EXPECT_EQ(FindByte('<', buf.data(), Size(buf), 9), -1);
}

// The ">" at 4 lies in single quotes and the one at 13 in double quotes, so the first free one is
// at 16. A quote of the other kind inside a run is plain text and does not end it.
TEST(HtmlScan, QuotedRunsHideBytesUntilTheirOwnQuote) {
  const std::string buf = "a='x>\"y' b=\"'>\" >";
  EXPECT_EQ(FindByteOutsideQuotes('>', buf.data(), Size(buf), 0), 16);
  EXPECT_EQ(FindBlankOutsideQuotes(buf.data(), Size(buf), 0), 8);
  EXPECT_EQ(FindBlankOutsideQuotes(buf.data(), Size(buf), 9), 15);
  // A backslash escapes nothing.
  const std::string slash = "'C:\\' >";
  EXPECT_EQ(FindByteOutsideQuotes('>', slash.data(), Size(slash), 0), 6);
  // An unclosed run gives -1.
  const std::string open = "'a> b";
  EXPECT_EQ(FindByteOutsideQuotes('>', open.data(), Size(open), 0), -1);
  EXPECT_EQ(FindBlankOutsideQuotes(open.data(), Size(open), 0), -1);
}

// Byte by byte, as the tag scanners read.
int PlainFindOutsideQuotes(char byte, const std::string& s, size_t from) {
  for (size_t i = from; i < s.size(); ++i) {
    // The wanted byte is tested before the quotes, so a search for a quote finds it instead of
    // skipping the run it opens.
    if (s[i] == byte) return static_cast<int>(i);
    if (s[i] == '"' || s[i] == '\'') {
      i = s.find(s[i], i + 1);
      // This must return before the loop increments i, since npos plus one wraps to 0 and the scan
      // would start over.
      if (i == std::string::npos) return -1;
    }
  }
  return -1;
}

// Long tags are scanned in blocks of bytes: hits in a block, across block ends and in the tail.
TEST(HtmlScan, QuotedRunsInLongTagsAsByteByByte) {
  // The fixed seed gives the same buffers on every run, so a failure can be repeated.
  std::mt19937 random(16);
  const char alphabet[] = "aaaaaaaa>'\"";
  for (int round = 0; round < 2000; ++round) {
    std::string buf(random() % 80, 'a');
    // The array size includes the terminating NUL, which the subtraction keeps out of the draw.
    // Eight of the eleven letters are "a", leaving stretches without a hit.
    for (char& c : buf) c = alphabet[random() % (sizeof alphabet - 1)];
    for (int from = 0; from <= Size(buf); ++from)
      for (char byte : {'>', '\''})
        ASSERT_EQ(FindByteOutsideQuotes(byte, buf.data(), Size(buf), from),
                  PlainFindOutsideQuotes(byte, buf, static_cast<size_t>(from)))
            << buf << " from " << from;
  }
}

// Runs of more than 16 * 255 hits, sizes around whole blocks.
TEST(HtmlScan, CountByteMatchesAPlainCount) {
  std::string buf;
  // Every seventh byte is a hit, and from 4001 to 8499 all are. The buffer begins with one "<" and
  // two "x", so a count that skips three bytes is lower by exactly one unless the size is 0.
  for (int i = 0; i < 9000; ++i) buf += i % 7 == 0 || (i > 4000 && i < 8500) ? '<' : 'x';
  for (size_t size : {0, 1, 15, 16, 17, 4079, 4080, 4081, 5000, 6000, 8192, 9000}) {
    const size_t plain = static_cast<size_t>(std::count(buf.begin(), buf.begin() + size, '<'));
    EXPECT_EQ(CountByte('<', buf.data(), size), plain) << size;
    // Not aligned to a block.
    EXPECT_EQ(CountByte('<', buf.data() + 3, size - std::min<size_t>(size, 3)),
              plain - (size > 0 ? 1 : 0))
        << size;
  }
}

TEST(HtmlScan, SkipBlanksBothWays) {
  const std::string buf = " \t\r\nab \n";
  EXPECT_EQ(SkipBlanks(buf.data(), Size(buf), 0), 4);
  EXPECT_EQ(SkipBlanks(buf.data(), Size(buf), 6), -1);
  EXPECT_EQ(SkipBlanks(buf.data(), Size(buf), -1), -1);
  EXPECT_EQ(SkipBlanks(buf.data(), Size(buf), Size(buf)), -1);
  // The backward scan passes the line feed at 7 and the space at 6 and stops at the "b" at 5.
  EXPECT_EQ(SkipBlanksBack(buf.data(), Size(buf), Size(buf) - 1), 5);
  EXPECT_EQ(SkipBlanksBack(buf.data(), Size(buf), 3), -1);
  EXPECT_EQ(SkipBlanksBack(buf.data(), Size(buf), Size(buf)), -1);
}

// The opening "<" and the name are enough, in either case and anywhere in the page; "<body" needs
// no closing bracket.
TEST(HtmlScan, DocumentMarkers) {
  for (const std::string page : {"x<HTML>", "<Script>", "a <body", "<!DOCTYPE html><title>"})
    EXPECT_TRUE(HtmlLooksLikeDocument(page.data(), Size(page))) << page;
  for (const std::string page : {"", "a<b>c", "<htm>", "html body"})
    EXPECT_FALSE(HtmlLooksLikeDocument(page.data(), Size(page))) << page;
}

}  // namespace
