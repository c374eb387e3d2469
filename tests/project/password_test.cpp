#include <crypt.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/settings/inifile.h"
#include "platform/text/wintext.h"
#include "project/settings/password.h"
#include "tests/support/old_password.h"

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
  EXPECT_EQ(testenv::OldStoredPassword("Secret-1"), "@0F7CD459BEAA00A9");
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

// Twenty characters, not bytes: a password of letters of two bytes each keeps all twenty.
TEST(Password, KeepsTheFirstTwentyCharacters) {
  const TPassword digits("123456789012345678901234");
  EXPECT_TRUE(digits.Matches("12345678901234567890"));
  EXPECT_FALSE(digits.Matches("123456789012345678901234"));
  const std::string greek20 = "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥ";
  EXPECT_TRUE(TPassword(greek20 + "ΦΧ").Matches(greek20));
}

// The key holds a hash of the library's (yescrypt), salted anew each time a password is set:
// the same password twice stores two values, neither holding the text, and each is checked by
// libcrypt itself.
TEST(NobodyElseProfiles, APasswordIsStoredAsASaltedSlowHash) {
  const TPassword one("Ωμέγα12"), two("Ωμέγα12");
  const std::string stored = one.Stored();
  EXPECT_EQ(stored.rfind("$y$", 0), 0u) << stored;
  EXPECT_NE(stored, two.Stored());
  for (const std::string& text :
       {std::string("Ωμέγα12"), wintext::ToStoredText("Ωμέγα12").TakeBytes()})
    EXPECT_EQ(stored.find(text), std::string::npos);
  crypt_data data{};
  for (const std::string& value : {stored, two.Stored()}) {
    const char* checked = crypt_r("Ωμέγα12", value.c_str(), &data);
    ASSERT_NE(checked, nullptr);
    EXPECT_EQ(std::string(checked), value);
  }
  // Read back from an ini file, it is the same password.
  TMemIniFile ini;
  ini.WriteText("User", "Password", stored);
  TPassword back;
  back.SetStored(ini.ReadString("User", "Password", ""));
  EXPECT_EQ(back, one);
  EXPECT_FALSE(back.Renewed());
  EXPECT_TRUE(back.Matches("Ωμέγα12"));
}

// Letters outside Windows-1251 are letters of their own, not "?".
TEST(NobodyElseLogin, EveryLetterOfAPasswordCounts) {
  const TPassword greek("Ωμέγα12");
  EXPECT_TRUE(greek.Matches("Ωμέγα12"));
  for (const char* other : {"?????12", "日本語漢字12", "Ωμέγα1", "", "ωμέγα12"})
    EXPECT_FALSE(greek.Matches(other)) << other;
  EXPECT_TRUE(TPassword("пароль").Matches("пароль"));
  EXPECT_FALSE(TPassword("пароль").Matches("ПАРОЛЬ"));
}

// An earlier version's stored form (hex-encoded or raw scrambled Windows-1251 bytes) opens with
// its text and wants renewing; its next stored value is a hash of the same text.
TEST(Password, ReadsTheOldScrambledForms) {
  const std::string win = wintext::ToCp1251("Секрет-1").TakeBytes();
  for (const std::string& old : {testenv::OldStoredPassword(win), TPassword::Scramble(win)}) {
    TPassword p;
    p.SetStored(old);
    EXPECT_TRUE(p.IsSet());
    EXPECT_TRUE(p.Renewed());
    EXPECT_TRUE(p.Matches("Секрет-1"));
    EXPECT_FALSE(p.Matches("секрет-1"));
    TPassword next;
    next.SetStored(p.Stored());
    EXPECT_FALSE(next.Renewed());
    EXPECT_TRUE(next.Matches("Секрет-1"));
  }
}

TEST(Password, EmptyPasswordIsStoredEmptyAndOpensOnlyEmpty) {
  TPassword p;
  EXPECT_FALSE(p.IsSet());
  EXPECT_EQ(p.Stored(), "");
  EXPECT_TRUE(p.Matches(""));
  EXPECT_FALSE(p.Matches("x"));
  p.SetText("x");
  p.SetText("");
  EXPECT_FALSE(p.IsSet());
  EXPECT_TRUE(p.Renewed());  // a password taken away is written too
  p.SetStored("");
  EXPECT_FALSE(p.IsSet() || p.Renewed());
}

// A value of the hash's shape that no text gives opens nothing, not even the empty text.
TEST(Password, ADamagedHashOpensNothing) {
  std::string stored = TPassword("secret").Stored();
  stored.back() = stored.back() == 'a' ? 'b' : 'a';
  TPassword p;
  p.SetStored(stored);
  EXPECT_TRUE(p.IsSet());
  for (const char* typed : {"secret", "", "$y$"}) EXPECT_FALSE(p.Matches(typed)) << typed;
}

}  // namespace
