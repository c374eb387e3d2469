// User names and passwords in Windows-1251 settings: every letter kept, old texts read the same.
#include <gtest/gtest.h>

#include "platform/text/credentialtext.h"
#include "platform/text/wintext.h"

namespace {

std::string Cp1251(std::string_view text) { return wintext::ToCp1251(text).TakeBytes(); }

struct TTypedCase {
  std::string typed;  // the program's text
  std::string stored;
};

TEST(CredentialText, ServerKeptEveryTypedLetter) {
  const TTypedCase cases[] = {
      {"pass", "pass"},
      {"пароль", Cp1251("пароль")},
      {"pässwörd", "p<U+00E4>ssw<U+00F6>rd"},
      {"a✓b😀", "a<U+2713>b<U+1F600>"},
      {"<U+0041>\\<", "<U+0041>\\<"},  // an escape of a letter the code page has stays text
      {"<2713>", "<2713>"},            // the texts' own escapes mean nothing here
      {"?", "?"},
  };
  for (const TTypedCase& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(wintext::CredentialToStored(c.typed), c.stored);
    EXPECT_EQ(wintext::CredentialFromStored(c.stored), c.typed);
  }
}

// Texts of old settings read as they stand, also those that look like escapes but are none the
// encoder makes (another spelling, a letter the code page has, no code point).
TEST(CredentialText, ServerKeptOldTextsAsTheyStand) {
  for (const std::string& old :
       {std::string("секрет"), std::string("<U+00e4>"), std::string("<U+E4>"),
        std::string("<U+00E4"), std::string("<U+0000E4>x<"), std::string("<U+D800>"),
        std::string("<U+110000>"), std::string("<U+0430>"), std::string("<U+>")}) {
    SCOPED_TRACE(old);
    EXPECT_EQ(wintext::CredentialFromStored(Cp1251(old)), old);
    EXPECT_EQ(wintext::CredentialToStored(old), Cp1251(old));
  }
}

TEST(UnicodeInsideCredentials, Windows1251BytesOnlyForTextsTheCodePageHolds) {
  EXPECT_EQ(wintext::CredentialToWin1251("пароль"), Cp1251("пароль"));
  EXPECT_EQ(wintext::CredentialToWin1251("pass?"), "pass?");
  EXPECT_EQ(wintext::CredentialToWin1251("p✓ss"), std::nullopt);
}

}  // namespace

// A text that spells an escape itself has a stored form of its own and reads back as typed;
// every other text is stored as before.
TEST(StrangerProofCredentialText, EveryTextReadsBackAsItself) {
  const TTypedCase cases[] = {
      {"p<U+00E4>ss", "p<U+003C>U+00E4>ss"},
      {"päss", "p<U+00E4>ss"},  // the same text typed as a letter, stored as it always was
      {"<U+003C>", "<U+003C>U+003C>"},
      {"<<U+1F600>>", "<<U+003C>U+1F600>>"},
      {"a<U+00E4", "a<U+00E4"},  // no escape: stays as it stands
      {"<U+0041>", "<U+0041>"},  // a letter the code page has: no escape either
      {"x<", "x<"},
  };
  for (const TTypedCase& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(wintext::CredentialToStored(c.typed), c.stored);
    EXPECT_EQ(wintext::CredentialFromStored(c.stored), c.typed);
  }
}
