// Which pages declare UTF-8, and how their files are read and written.
#include "project/text/pageencoding.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/text/wintext.h"

namespace {

TEST(Utf8PageDeclaration, TheXmlDeclarationOrTheFirstMetaCharsetInTheHeadDecides) {
  struct Case {
    const char* name;
    std::string text;
    bool utf8;
  };
  const Case cases[] = {
      {"xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<html>", true},
      {"xml single quotes", "  <?xml version='1.0' encoding='utf-8' ?>", true},
      {"meta charset", "<html><head><meta charset=\"utf-8\">", true},
      {"meta unquoted", "<META CHARSET=UTF8>", true},
      {"http-equiv", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">",
       true},
      {"wizard's form",
       "<HEAD>\r\n <META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; Charset=UTF-8\" />",
       true},
      {"blanks around =", "<meta charset = 'utf-8' >", true},
      {"meta without charset first",
       "<meta name=\"description\" content=\"charset\"><meta charset=\"utf-8\">", true},
      {"plain", "<html><head><title>x</title></head>", false},
      {"other charset", "<meta charset=\"windows-1251\">", false},
      {"first charset decides", "<meta charset=\"koi8-r\"><meta charset=\"utf-8\">", false},
      {"xml decides", "<?xml version=\"1.0\" encoding=\"windows-1251\"?><meta charset=\"utf-8\">",
       false},
      {"xml without encoding", "<?xml version=\"1.0\"?><meta charset=\"utf-8\">", true},
      {"after the head", "<head></head><meta charset=\"utf-8\">", false},
      {"in the body", "<html><body><meta charset=\"utf-8\">", false},
      {"beyond 8 KB", std::string(8192, ' ') + "<meta charset=\"utf-8\">", false},
      {"utf-16", "<meta charset=\"utf-16\">", false},
      {"in a comment", "<head><!-- <meta charset=\"utf-8\"> --><title>x</title>", false},
      {"after a comment", "<!-- <meta charset=\"koi8-r\"> --><meta charset=\"utf-8\">", true},
  };
  for (const Case& c : cases) EXPECT_EQ(DeclaresUtf8(c.text), c.utf8) << c.name;
}

// A file that declares no charset is written in the encoding it was read in; only the user
// changes it.
TEST(UnicodeInsidePageEncoding, AnUndeclaredFileIsWrittenInTheEncodingItWasReadIn) {
  const std::string cp1251Zhuk = wintext::ToCp1251("Жук").TakeBytes();
  TPageEncoding encoding;
  std::string bytes;

  EXPECT_EQ(encoding.Read(cp1251Zhuk), "Жук");  // no declaration: Windows-1251
  ASSERT_TRUE(encoding.Write("Жук!", bytes));
  EXPECT_EQ(bytes, cp1251Zhuk + "!");
  EXPECT_FALSE(encoding.Write("Жук ✓", bytes));  // a letter the code page lacks needs a choice
  EXPECT_EQ(encoding.Lacking("Жук ✓ ü ✓"), (std::vector<char32_t>{U'✓', U'ü'}));
  ASSERT_TRUE(encoding.Write("Жук ✓", bytes, true));
  EXPECT_EQ(bytes, cp1251Zhuk + " &#x2713;");
  encoding.SetCharacterReferences();
  ASSERT_TRUE(encoding.Write("Żółw", bytes));
  EXPECT_EQ(bytes, "&#x17B;&#xF3;&#x142;w");
  encoding.SetUtf8(true);
  ASSERT_TRUE(encoding.Write("Жук ✓", bytes));
  EXPECT_EQ(bytes, "Жук ✓");

  const std::string meta = "<meta charset=\"utf-8\">";
  EXPECT_EQ(encoding.Read(meta + "Grüße ✓"), meta + "Grüße ✓");  // UTF-8 as it is
  ASSERT_TRUE(encoding.Write("Grüße ✓", bytes));  // the declaration deleted: still UTF-8
  EXPECT_EQ(bytes, "Grüße ✓");
  EXPECT_TRUE(encoding.Lacking("✓").empty());

  EXPECT_EQ(encoding.Read("\xEF\xBB\xBFЖ"), "Ж");  // the mark alone makes UTF-8, and stays
  ASSERT_TRUE(encoding.Write("Жук", bytes));
  EXPECT_EQ(bytes, "\xEF\xBB\xBFЖук");
  EXPECT_FALSE(encoding.Malformed());

  // Bytes that are not UTF-8 in a page that says UTF-8 are kept as they are.
  const std::string malformed = meta + "\xC6 ✓";
  EXPECT_EQ(encoding.Read(malformed), malformed);
  EXPECT_TRUE(encoding.Malformed());
}

TEST(UnicodeInsidePageEncoding, APageReadFromNoFileFollowsItsDeclarationUntilSettled) {
  TPageEncoding encoding;
  EXPECT_FALSE(encoding.Utf8("<p>Жук</p>"));
  EXPECT_TRUE(encoding.Utf8("<meta charset=\"utf-8\"><p>Жук</p>"));
  encoding.Settle("<meta charset=\"utf-8\">");
  EXPECT_TRUE(encoding.Utf8("<p>Жук</p>"));  // settled: the declaration no longer decides
}

TEST(UnicodeInsidePageEncoding, FilesToTakeInAreReadByWhatTheirBytesHold) {
  const std::string cp1251 = wintext::ToCp1251("Ёж, ©").TakeBytes();
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"utf-8", "Ёж ✓", "Ёж ✓"},
      {"byte-order mark", "\xEF\xBB\xBFЁж ✓", "Ёж ✓"},
      {"windows-1251", cp1251, "Ёж, ©"},
      {"says utf-8, is not", "<meta charset=\"utf-8\">" + cp1251, "<meta charset=\"utf-8\">Ёж, ©"},
      {"ascii", "<p>x</p>", "<p>x</p>"},
      // A UTF-8 page whose declaration an edit changed.
      {"utf-8 declaring another charset", "<meta charset=\"f-8\">Ёж ✓",
       "<meta charset=\"f-8\">Ёж ✓"},
      {"windows-1251 declaring itself", "<meta charset=\"windows-1251\">" + cp1251,
       "<meta charset=\"windows-1251\">Ёж, ©"},
      {"utf-8 declaring windows-1251", "<meta charset=\"cp1251\">Ёж",
       "<meta charset=\"cp1251\">" + wintext::FromCp1251("Ёж")},
  };
  for (const Case& c : cases) EXPECT_EQ(TextOfAnyFile(c.bytes), c.text) << c.name;
}

// At least three UTF-8 sequences a run of stray bytes; ASCII between stray bytes ends a run.
TEST(UnicodeInsidePageEncoding, MostlyUtf8CountsSequencesAgainstRunsOfStrayBytes) {
  struct Case {
    std::string bytes;
    bool mostly;
  };
  const Case cases[] = {
      {"", false},
      {"<p>plain</p>", false},
      {"<p>ж</p>", true},
      {"жзи\xE9\xEA", true},
      {"жзи\xE9 \xEA", false},
      {"a\xE9 жзи ёйк \xEA\xEB", true},
      {"ж\xE9", false},
      {"\xD0", false},
      {std::string(100, 'x') + "жзи" + std::string(20, 'y') + "\xFF", true},
  };
  for (const Case& c : cases) EXPECT_EQ(MostlyUtf8(c.bytes), c.mostly) << c.bytes;
}

TEST(UnicodeInsidePageEncoding, CharacterReferencesStandForTheLettersTheCodePageLacks) {
  EXPECT_EQ(WithCharacterReferences("Жук © ✓ 😀 e\u0301"), "Жук © &#x2713; &#x1F600; e&#x301;");
  EXPECT_EQ(WithCharacterReferences("x\xFF y ✓"), "x\xFF y &#x2713;");  // a stray byte stays
  EXPECT_EQ(WithCharacterReferences("<a>&amp;</a>"), "<a>&amp;</a>");
}

}  // namespace
