#include <gtest/gtest.h>

#include <string>

#include "project/html/htmlscan.h"

namespace {

int Size(const std::string& s) { return static_cast<int>(s.size()); }

TEST(HtmlScan, FindTextNoCaseIgnoresAsciiCaseOnly) {
  const std::string buf = "ab</SCRIPT>\xC0x";
  EXPECT_EQ(FindTextNoCase("</script", buf.data(), Size(buf), 0), 2);
  EXPECT_EQ(FindTextNoCase("SCRIPT", buf.data(), Size(buf), 0), 4);
  EXPECT_EQ(FindTextNoCase("</script", buf.data(), Size(buf), 3), -1);
  EXPECT_EQ(FindTextNoCase("\xE0x", buf.data(), Size(buf), 0), -1);  // Cyrillic a vs A
  EXPECT_EQ(FindTextNoCase("\xC0x", buf.data(), Size(buf), 0), 11);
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

TEST(HtmlScan, SkipBlanksBothWays) {
  const std::string buf = " \t\r\nab \n";
  EXPECT_EQ(SkipBlanks(buf.data(), Size(buf), 0), 4);
  EXPECT_EQ(SkipBlanks(buf.data(), Size(buf), 6), -1);
  EXPECT_EQ(SkipBlanks(buf.data(), Size(buf), -1), -1);
  EXPECT_EQ(SkipBlanks(buf.data(), Size(buf), Size(buf)), -1);
  EXPECT_EQ(SkipBlanksBack(buf.data(), Size(buf), Size(buf) - 1), 5);
  EXPECT_EQ(SkipBlanksBack(buf.data(), Size(buf), 3), -1);
  EXPECT_EQ(SkipBlanksBack(buf.data(), Size(buf), Size(buf)), -1);
}

TEST(HtmlScan, DocumentMarkers) {
  for (const std::string page : {"x<HTML>", "<Script>", "a <body"})
    EXPECT_TRUE(HtmlLooksLikeDocument(page.data(), Size(page))) << page;
  for (const std::string page : {"", "a<b>c", "<htm>", "html body"})
    EXPECT_FALSE(HtmlLooksLikeDocument(page.data(), Size(page))) << page;
}

}  // namespace
