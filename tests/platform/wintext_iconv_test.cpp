// The Windows-1251 conversions give the same bytes as the C library's iconv, for every byte value
// and for random texts whose lengths and mixes reach every block and tail path; malformed UTF-8
// gives the same in a long text, taken by blocks, as in short pieces.
#include <gtest/gtest.h>

#include <QString>
#include <random>
#include <string>
#include <vector>

#include "platform/text/wintext.h"
#include "tests/support/iconv_text.h"

namespace {

using iconvtext::Iconv;

std::string Utf16Bytes(const QString& s) {
  return std::string(reinterpret_cast<const char*>(s.utf16()), static_cast<size_t>(s.size()) * 2);
}

QString FromUtf16Bytes(const std::string& bytes) {
  return QString(reinterpret_cast<const QChar*>(bytes.data()),
                 static_cast<qsizetype>(bytes.size() / 2));
}

std::string Cp(std::string_view text) { return wintext::ToCp1251(text).TakeBytes(); }

// Checks the edge conversions of a Windows-1251 text, and the text's own to and from Qt, against
// iconv.
void ExpectSameAsIconv(const std::string& win) {
  const std::string utf8 = Iconv("UTF-8", "CP1251", win);
  const std::string utf16 = Iconv("UTF-16LE", "CP1251", win);
  ASSERT_NE(utf8, "<error>");
  EXPECT_EQ(wintext::FromCp1251(win), utf8);
  EXPECT_EQ(Cp(utf8), win);
  EXPECT_EQ(Utf16Bytes(wintext::ToQt(utf8)), utf16);
  EXPECT_EQ(wintext::FromQt(FromUtf16Bytes(utf16)), utf8);
}

}  // namespace

TEST(WinTextIconv, EveryByteValue) {
  for (int c = 0; c < 256; ++c) {
    const std::string one(1, static_cast<char>(c));
    if (c == 0x98) {
      // Unassigned in the code page: iconv refuses it, the program keeps it as U+0098.
      EXPECT_EQ(Iconv("UTF-8", "CP1251", one), "<error>");
      EXPECT_EQ(wintext::FromCp1251(one), "\xC2\x98");
      EXPECT_EQ(Cp("\xC2\x98"), one);
      continue;
    }
    SCOPED_TRACE(c);
    ExpectSameAsIconv(one);
    // The same byte inside a 16-byte block of ASCII and of Russian letters.
    ExpectSameAsIconv("abcdefg" + one + "hijklmnopqrstuv");
    ExpectSameAsIconv("\xE0\xE1\xE2\xE3\xE4\xE5\xE6" + one + "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xFF");
  }
}

namespace {

// A random Windows-1251 text: mostly ASCII, mostly Russian letters, or any assigned byte.
std::string RandomText(std::mt19937& random, size_t length) {
  const auto ascii = [&] { return static_cast<char>(0x20 + random() % 95); };
  const auto letter = [&] { return static_cast<char>(0xC0 + random() % 64); };
  const auto any = [&] {
    for (;;) {
      const auto c = static_cast<unsigned char>(random() % 256);
      if (c != 0x98) return static_cast<char>(c);
    }
  };
  const unsigned mix = random() % 4;
  std::string win;
  for (size_t i = 0; i < length; ++i) {
    const unsigned pick = random() % 16;
    win.push_back(mix == 0                       ? any()
                  : pick < (mix == 1 ? 14u : 4u) ? ascii()
                  : pick < 15                    ? letter()
                                                 : any());
  }
  return win;
}

}  // namespace

TEST(WinTextIconv, RandomTexts) {
  std::mt19937 random(2024);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    ExpectSameAsIconv(
        RandomText(random, random() % (round % 3 == 0 ? 1000 : 200)));  // several wide blocks
  }
  // Beyond the size whose UTF-8 length is counted before it is written.
  ExpectSameAsIconv(RandomText(random, 3 << 19));
}

TEST(WinTextIconv, MalformedUtf8InBlocksAsInPieces) {
  // Valid and broken sequences between ASCII bytes, which end any sequence: the text converted
  // whole must equal its pieces, each ending with an ASCII byte, converted one by one.
  const std::vector<std::string> parts = {"\xD0\x9F",
                                          "\xD1\x8F",
                                          "\xD0\x81",
                                          "\xD1\x91",
                                          "\xC2\xAB",
                                          "\xC2\x98",
                                          "\xC3\xA9",
                                          "\xD0\x80",
                                          "\xD1\xA5",
                                          "\xD2\x90",
                                          "\xE2\x80\x94",
                                          "\xE2\x84\x96",
                                          "\xF0\x9F\x98\x80",
                                          "\xD0",
                                          "\xC2",
                                          "\x9F",
                                          "\xBF",
                                          "\xE2\x80",
                                          "\xC0\x80",
                                          "\xED\xA0\x80",
                                          "\xFF",
                                          "\xF5\x80\x80\x80"};
  std::mt19937 random(7);
  for (int round = 0; round < 40; ++round) {
    std::string text;
    std::vector<std::string> pieces(1);
    while (text.size() < 4000) {
      const std::string part = random() % 3 == 0
                                   ? std::string(1, static_cast<char>(0x20 + random() % 95))
                                   : parts[random() % parts.size()];
      text += part;
      pieces.back() += part;
      if (static_cast<unsigned char>(part[0]) < 0x80) pieces.emplace_back();
    }
    std::string byPieces;
    for (const std::string& piece : pieces) byPieces += Cp(piece);
    SCOPED_TRACE(round);
    EXPECT_EQ(Cp(text), byPieces);
  }
}
