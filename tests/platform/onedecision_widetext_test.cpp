// Text in UTF-16 and UTF-32 by its byte-order mark: read as text where its units are text, a
// control code or a lone surrogate still found; its bytes still go as they are (IsBinaryFile).
#include <gtest/gtest.h>

#include "platform/files/binaryfile.h"
#include "platform/files/files.h"
#include "platform/text/widetext.h"
#include "tests/support/iconv_text.h"
#include "tests/support/test_env.h"

namespace {

using iconvtext::Iconv;

TEST(OneDecisionWideText, UnitsAreLookedAtInTheirForm) {
  const std::string utf16le = "\xFF\xFE" + Iconv("UTF-16LE", "UTF-8", "Ёлка\r\n\t🙂 a");
  const std::string utf32be =
      std::string("\0\0\xFE\xFF", 4) + Iconv("UTF-32BE", "UTF-8", "Ёлка 🙂");
  const struct {
    std::string bytes;
    size_t firstBinary;
  } cases[] = {
      {utf16le, std::string::npos},
      {utf32be, std::string::npos},
      {"\xFE\xFF" + Iconv("UTF-16BE", "UTF-8", "ab\x01"), 6},
      {std::string("\xFF\xFE"
                   "a\0\0\xD8"
                   "b\0",
                   8),
       4},  // a lone high surrogate
      {std::string("\xFF\xFE\0\0"
                   "a\0\0\0"
                   "\0\0\x11\0",
                   12),
       8},  // beyond U+10FFFF
      {"\xFF\xFE"
       "a",
       2},  // a unit cut at the end
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FirstBinaryByte(c.bytes), c.firstBinary);
    const std::string file = testenv::FreshDir("onedecision-wide") + "page.html";
    ASSERT_TRUE(WriteFileBytes(file, c.bytes));
    EXPECT_TRUE(IsBinaryFile(file));
  }
  bool whole = false;
  EXPECT_EQ(widetext::ToUtf8(utf16le, widetext::Form::Utf16Le, &whole), "Ёлка\r\n\t🙂 a");
  EXPECT_TRUE(whole);
  std::string bytes;
  ASSERT_TRUE(widetext::FromUtf8("Ёлка 🙂", widetext::Form::Utf32Be, bytes));
  EXPECT_EQ(bytes, utf32be);
  EXPECT_FALSE(widetext::FromUtf8("a\xFF", widetext::Form::Utf16Le, bytes));
}

}  // namespace
