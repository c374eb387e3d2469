// User names and passwords in Windows-1251 settings: every letter kept, old texts read the same.
#include <gtest/gtest.h>

#include <QString>

#include "platform/credentialtext.h"
#include "platform/wintext.h"

namespace {

struct TTypedCase {
  const char* typed;  // UTF-8
  std::string kept;
};

TEST(CredentialText, ServerKeptEveryTypedLetter) {
  const TTypedCase cases[] = {
      {"pass", "pass"},
      {"пароль", "пароль"_w},
      {"pässwörd", "p<U+00E4>ssw<U+00F6>rd"},
      {"a✓b😀", "a<U+2713>b<U+1F600>"},
      {"<U+0041>\\<", "<U+0041>\\<"},  // an escape of a letter the code page has stays text
      {"?", "?"},
  };
  for (const TTypedCase& c : cases) {
    SCOPED_TRACE(c.typed);
    const QString typed = QString::fromUtf8(c.typed);
    EXPECT_EQ(wintext::CredentialFromQt(typed), c.kept);
    EXPECT_EQ(wintext::CredentialToQt(c.kept), typed);
    EXPECT_EQ(wintext::CredentialToUtf8(c.kept), c.typed);
  }
}

// Texts of old settings read as they stand, also those that look like escapes but are none the
// encoder makes (another spelling, a letter the code page has, no code point).
TEST(CredentialText, ServerKeptOldTextsAsTheyStand) {
  for (const std::string& old :
       {"секрет"_w, std::string("<U+00e4>"), std::string("<U+E4>"), std::string("<U+00E4"),
        std::string("<U+0000E4>x<"), std::string("<U+D800>"), std::string("<U+110000>"),
        "<U+0430>"_w, std::string("<U+>")}) {
    SCOPED_TRACE(old);
    EXPECT_EQ(wintext::CredentialToQt(old), wintext::ToQt(old));
    EXPECT_EQ(wintext::CredentialFromQt(wintext::ToQt(old)), old);
  }
}

}  // namespace
