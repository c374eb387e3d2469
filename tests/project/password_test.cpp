#include <gtest/gtest.h>

#include <string>

#include "platform/inifile.h"
#include "project/settings/password.h"

namespace {

std::string AllBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

TEST(PasswordScrambler, PinnedVectorsGuardTheAlgorithm) {
  EXPECT_EQ(TPassword::Scramble("Secret-1"), std::string("\x0F\x7C\xD4\x59\xBE\xAA\x00\xA9", 8));
  EXPECT_EQ(TPassword::Scramble(std::string("\x00\xFF\r\n=", 5)),
            std::string("\x5C\xF6\x93\x4B\x71", 5));
}

TEST(PasswordScrambler, RoundTripsEveryByteValueInBothDirections) {
  const std::string all = AllBytes();
  EXPECT_EQ(TPassword::Unscramble(TPassword::Scramble(all)), all);
  EXPECT_EQ(TPassword::Scramble(TPassword::Unscramble(all)), all);
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(TPassword::Unscramble(TPassword::Scramble(one)), one) << b;
  }
  EXPECT_EQ(TPassword::Scramble(""), "");
}

TEST(Password, KeepsTheFirstTwentyCharacters) {
  TPassword p;
  p.SetText("123456789012345678901234");
  EXPECT_EQ(p.Text(), "12345678901234567890");
  EXPECT_EQ(TPassword("short").Text(), "short");
}

TEST(Password, StoredFormSurvivesAnIniFileForEveryByte) {
  const std::string all = AllBytes();
  for (std::size_t start = 0; start < all.size(); start += TPassword::kMaxLength) {
    TPassword p(all.substr(start, TPassword::kMaxLength));
    TMemIniFile ini;
    ini.WriteString("User", "Password", p.GetScrambled());
    ini.WriteString("User", "Next", "kept");
    TMemIniFile reread;
    reread.SetText(ini.Text());
    TPassword back;
    back.SetScrambled(reread.ReadString("User", "Password", ""));
    EXPECT_EQ(back.Text(), p.Text()) << "from byte " << start;
    EXPECT_EQ(reread.ReadString("User", "Next", ""), "kept");
  }
}

TEST(Password, ReadsTheOldRawScrambledForm) {
  TPassword p;
  p.SetScrambled(TPassword::Scramble("Secret-1"));
  EXPECT_EQ(p.Text(), "Secret-1");
  EXPECT_EQ(TPassword("Secret-1").GetScrambled(), "@0F7CD459BEAA00A9");
}

TEST(Password, EmptyPasswordIsStoredEmpty) {
  TPassword p;
  EXPECT_EQ(p.GetScrambled(), "");
  p.SetScrambled("");
  EXPECT_EQ(p.Text(), "");
}

}  // namespace
