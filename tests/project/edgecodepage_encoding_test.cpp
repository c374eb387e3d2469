// A page's file against its declaration: the bytes a save writes are those of the code page the
// declaration names at that moment, whatever the file was read in; a page of UTF-8 with a few
// stray bytes is UTF-8; the Cyrillic code pages with a table are read and written in their own
// bytes. Every expected byte comes from iconv, an independent decoder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/wintext.h"
#include "project/text/pageencoding.h"
#include "tests/support/iconv_text.h"

namespace {

using iconvtext::Iconv;

std::string Meta(std::string_view charset) {
  return "<meta charset=\"" + std::string(charset) + "\">\r\n";
}

// The bytes of a UTF-8 text in a code page, by iconv.
std::string In(const char* charset, const std::string& text) {
  return Iconv(charset, "UTF-8", text);
}

TEST(EdgeCodePageEncoding, TheDeclarationAtTheSaveNamesTheBytesWritten) {
  const std::string body = "<p>Ёлка, Жук: ёж</p>";
  struct Case {
    const char* name;
    std::string read;     // the file's bytes
    std::string written;  // the text saved
    const char* charset;  // the encoding its bytes must be in (iconv's name)
    bool byteOrderMark;
    bool declared = true;  // read back by its declaration
  };
  const Case cases[] = {
      {"utf-8 redeclared windows-1251", Meta("utf-8") + body, Meta("windows-1251") + body,
       "WINDOWS-1251", false},
      {"windows-1251 redeclared utf-8", In("WINDOWS-1251", Meta("windows-1251") + body),
       Meta("UTF-8") + body, "UTF-8", false},
      {"utf-8 redeclared koi8-r", Meta("utf-8") + body, Meta("koi8-r") + body, "KOI8-R", false},
      {"koi8-r redeclared cp1251", In("KOI8-R", Meta("koi8-r") + body), Meta("cp1251") + body,
       "WINDOWS-1251", false},
      {"undeclared windows-1251 declared utf-8", In("WINDOWS-1251", body), Meta("utf-8") + body,
       "UTF-8", false},
      {"marked utf-8 redeclared windows-1251", "\xEF\xBB\xBF" + Meta("utf-8") + body,
       Meta("windows-1251") + body, "WINDOWS-1251", false},
      {"marked utf-8 declared utf-8 keeps its mark", "\xEF\xBB\xBF" + body, Meta("utf-8") + body,
       "UTF-8", true},
      // Where no declaration the program has names one, the file's own encoding stays.
      {"koi8-r, declaration deleted", In("KOI8-R", Meta("koi8-r") + body), body, "KOI8-R", false,
       false},
      {"utf-8 declaring a charset with no table", Meta("utf-8") + body, Meta("f-8") + body, "UTF-8",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPageEncoding encoding;
    encoding.Read(c.read);
    std::string bytes;
    ASSERT_TRUE(encoding.Write(c.written, bytes));
    const std::string mark = c.byteOrderMark ? "\xEF\xBB\xBF" : "";
    EXPECT_EQ(bytes, mark + In(c.charset, c.written));
    // Read back, the bytes give the text saved.
    if (c.declared) {
      EXPECT_EQ(TextOfFileBytes(bytes), c.written);
    }
  }
}

// Letters the newly declared code page lacks wait for the user's choice, as in any other page.
TEST(EdgeCodePageEncoding, LettersTheNewlyDeclaredCodePageLacksAreAskedAbout) {
  TPageEncoding encoding;
  encoding.Read(Meta("utf-8") + "Ёж ✓");
  const std::string redeclared = Meta("koi8-r") + "Ёж ✓ Ґ";
  EXPECT_EQ(encoding.Lacking(redeclared), (std::vector<char32_t>{U'✓', U'Ґ'}));
  EXPECT_TRUE(encoding.NeedsChoice(redeclared));
  std::string bytes = "untouched";
  EXPECT_FALSE(encoding.Write(redeclared, bytes));
  EXPECT_EQ(bytes, "untouched");
  ASSERT_TRUE(encoding.Write(redeclared, bytes, true));
  EXPECT_EQ(bytes, In("KOI8-R", Meta("koi8-r") + "Ёж &#x2713; &#x490;"));
  // A byte that is not UTF-8 has no letter in any code page: nothing is written.
  EXPECT_FALSE(encoding.Write(Meta("windows-1251") + "Ёж \xC3", bytes, true));
}

TEST(EdgeCodePageEncoding, UndeclaredUtf8WithAFewStrayBytesIsUtf8AndKeepsThem) {
  const std::string page = "<p>Жук ползёт</p>\r\n";
  for (const std::string stray :
       {"\xC3", "\xFF", "\xC0\xAF", "\xED\xA0\x80", "\xF0\x9F\x98", "\x80\x80"}) {
    for (const std::string& bytes : {page + stray, stray + page, "<p>Жук" + stray + " ползёт"}) {
      SCOPED_TRACE(testing::PrintToString(bytes));
      EXPECT_TRUE(HoldsUtf8(bytes));
      TPageEncoding encoding;
      EXPECT_EQ(encoding.Read(bytes), bytes);
      EXPECT_FALSE(encoding.Malformed());
      EXPECT_EQ(TextOfFileBytes(bytes), bytes);
      EXPECT_EQ(TextOfAnyFile(bytes), bytes);
      std::string written;
      ASSERT_TRUE(encoding.Write("Ёж" + bytes, written));
      EXPECT_EQ(written, "Ёж" + bytes);
    }
  }
  // Windows-1251 text is not taken for UTF-8, even where a capital and a sign make a sequence.
  for (const std::string text :
       {"Съешь же ещё этих мягких французских булок", "ЕЁ и Её", "Ёж", "<p>ЁЛКА ЁЛКА</p>"}) {
    SCOPED_TRACE(text);
    const std::string bytes = In("WINDOWS-1251", text);
    EXPECT_FALSE(HoldsUtf8(bytes));
    EXPECT_EQ(TextOfFileBytes(bytes), text);
  }
}

TEST(EdgeCodePageEncoding, TheCyrillicCodePagesAreReadAndWrittenInTheirOwnBytes) {
  struct Case {
    const char* declared;
    const char* charset;  // iconv's name
  };
  const Case cases[] = {
      {"koi8-r", "KOI8-R"}, {"KOI8-U", "KOI8-U"},         {"ibm866", "CP866"},
      {"cp866", "CP866"},   {"iso-8859-5", "ISO-8859-5"}, {"x-mac-cyrillic", "MAC-CYRILLIC"},
  };
  const std::string text = "Съешь же ещё этих мягких французских булок, да выпей чаю. Ёж 1";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.declared);
    const std::string page = Meta(c.declared) + text;
    TPageEncoding encoding;
    EXPECT_EQ(encoding.Read(In(c.charset, page)), page);
    std::string bytes;
    ASSERT_TRUE(encoding.Write(page + " Ёлка", bytes));
    EXPECT_EQ(bytes, In(c.charset, page + " Ёлка"));
  }
  // A character KOI8-R holds and Windows-1251 lacks is its own.
  const std::string boxes = Meta("koi8-r") + "┌─┐ ≤ ÷";
  TPageEncoding encoding;
  EXPECT_EQ(encoding.Read(In("KOI8-R", boxes)), boxes);
  EXPECT_TRUE(encoding.Lacking(boxes).empty());
}

TEST(EdgeCodePageEncoding, AHeadCutInsideALetterEndsBeforeIt) {
  const std::string head = "<p>" + std::string(100, 'x') + "Жук ✓ 😀";
  for (size_t keep = head.size() - 4; keep <= head.size(); ++keep) {
    const std::string cut = head.substr(0, keep);
    SCOPED_TRACE(keep);
    const std::string_view shown = CutAtCharacter(cut);
    EXPECT_TRUE(wintext::IsUtf8(shown));
    EXPECT_GE(shown.size() + 3, cut.size());
    EXPECT_TRUE(HoldsUtf8(shown));
  }
  const std::string cutInZhuk = "<p>Ж\xD1";
  EXPECT_EQ(CutAtCharacter(cutInZhuk), "<p>Ж");
  // Windows-1251 bytes ending in a letter lose nothing.
  const std::string cp1251 = In("WINDOWS-1251", "<p>Привет, мир");
  EXPECT_EQ(CutAtCharacter(cp1251), cp1251);
  EXPECT_EQ(CutAtCharacter(cp1251 + "\xD0"), cp1251 + "\xD0");
}

}  // namespace
