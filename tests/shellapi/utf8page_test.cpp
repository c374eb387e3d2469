// Pages whose files declare UTF-8, on real files: shown with every letter as itself, written
// back in UTF-8 by every route (save, temporary save, copy), byte for byte where nothing was
// edited.
#include <gtest/gtest.h>

#include <vector>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "shellapi/myedit.h"
#include "tests/support/test_env.h"

using namespace std::string_literals;

namespace {

const std::string kBom = "\xEF\xBB\xBF";
const std::string kMeta = "<meta charset=\"utf-8\">";
// Russian and a sign of the code page, then characters it lacks: a check mark, a Latin letter,
// a CJK character and an emoji.
const std::string kBody = "Привет © ✓ ü 中 😀";

class Utf8PageTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = testenv::FreshDir(testing::UnitTest::GetInstance()->current_test_info()->name());
    page.SetRightEdge(10);
  }

  std::string Load(const std::string& name, const std::string& bytes, bool wrap = false) {
    const std::string file = dir + name;
    EXPECT_TRUE(WriteFileBytes(file, bytes));
    EXPECT_TRUE(doc().Load(file, wrap));
    return file;
  }

  // The page saved to its file, as a temporary copy and as a copy under another name: each the
  // same bytes.
  void ExpectEveryRouteWrites(const std::string& file, const std::string& bytes) {
    ASSERT_TRUE(doc().WriteCopy(dir + "copy", files::FolderSeenAt(dir + "copy")));
    EXPECT_EQ(testenv::Slurp(dir + "copy"), bytes);
    ASSERT_TRUE(doc().SaveTemporary(dir + "temp"));
    EXPECT_EQ(testenv::Slurp(dir + "temp"), bytes);
    ASSERT_TRUE(doc().Save());
    EXPECT_EQ(testenv::Slurp(file), bytes);
  }

  TPageDocument& doc() { return page.Document(); }

  TMyEdit page;
  std::string dir;
};

TEST_F(Utf8PageTest, AnUneditedPageShowsItsTextAndIsWrittenBackByteForByte) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string shown;  // a part of the editor's text
    bool wrap;
  };
  const Case cases[] = {
      {"byte-order mark alone", kBom + "<p>" + kBody + "</p>\r\n", "<p>Привет ©"_w, false},
      {"mark and meta", kBom + "<head>" + kMeta + "</head>\r\n" + kBody, "</head>\r\nПривет"_w,
       false},
      {"xml declaration, LF", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + kBody + "\n",
       "?>\r\nПривет"_w, false},
      {"meta charset, CR", "<META CHARSET=\"UTF-8\">\r" + kBody + "\r", "\r\nПривет"_w, false},
      {"http-equiv, no final line end",
       "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n" + kBody,
       "Привет © ✓ ü 中 😀", false},
      {"escape look-alikes and tags", kMeta + "<dl><dd><2713> ✓</dd></dl>", "<dd><2713> ✓</dd>",
       false},
      {"wrapped", kMeta + "\r\nодин два три ✓ четыре\r\n", "три ¬\r\n✓ четыре", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = Load(c.name, c.bytes, c.wrap);
    EXPECT_NE(page.GetText().find(c.shown), std::string::npos) << page.GetText();
    EXPECT_EQ(doc().SoftBreaksInserted(), c.wrap);
    EXPECT_FALSE(page.ReadOnly());
    ExpectEveryRouteWrites(file, c.bytes);
  }
}

TEST_F(Utf8PageTest, TypedTextIsWrittenInUtf8AndTheCharactersOutsideTheCodePageSurvive) {
  const std::string file = Load("typed.html", kBom + kMeta + "\r\n<p>" + kBody + "</p>\r\n");
  page.SetCaretXY({4, 2});
  // What looks like an escape is typed text.
  page.SetSelText("Ещё <2713> ✓ → <dd> ");
  ExpectEveryRouteWrites(file, kBom + kMeta + "\r\n<p>Ещё <2713> ✓ → <dd> " + kBody + "</p>\r\n");
}

// The declaration at the save names the file's encoding; deleting it keeps the one the file was
// read in. An untitled page takes the encoding its declaration names.
TEST_F(Utf8PageTest, UnicodeInsideTheDeclarationAtTheSaveNamesTheFilesEncoding) {
  page.SetText(kMeta + "Ж ✓");
  ASSERT_TRUE(doc().SaveTemporary(dir + "untitled.html"));
  EXPECT_EQ(testenv::Slurp(dir + "untitled.html"), kMeta + "Ж ✓");

  std::string file = Load("switched.html", kMeta + "Ж ✓");
  page.SetText("Ж ✓");
  ASSERT_TRUE(doc().Save());
  EXPECT_EQ(testenv::Slurp(file), "Ж ✓");
  page.SetText("<meta charset=\"windows-1251\">Ж");
  ASSERT_TRUE(doc().Save());
  EXPECT_EQ(testenv::Slurp(file),
            wintext::ToCp1251("<meta charset=\"windows-1251\">Ж").TakeBytes());

  file = Load("declared.html", wintext::ToCp1251("<meta charset=\"windows-1251\">Ж").TakeBytes());
  page.SetText(kMeta + "Ж");
  ASSERT_TRUE(doc().Save());
  EXPECT_EQ(testenv::Slurp(file), kMeta + "Ж");
}

TEST_F(Utf8PageTest, PagesWithoutAUtf8DeclarationStayWindows1251) {
  for (const std::string& text : {"<p>Жук</p>"s, "<meta charset=\"windows-1251\">Жук"s}) {
    SCOPED_TRACE(text);
    const std::string file = Load("plain.html", wintext::ToCp1251(text).TakeBytes());
    EXPECT_EQ(page.GetText(), text);
    page.SetCaretXY({1, 1});
    page.SetSelText("Д");
    ASSERT_TRUE(doc().Save());
    EXPECT_EQ(testenv::Slurp(file), wintext::ToCp1251("Д" + text).TakeBytes());
  }
}

// A Windows-1251 page that takes in letters its code page lacks keeps them in the text and
// writes nothing unasked; the user's choice writes them as references or the page in UTF-8.
TEST_F(Utf8PageTest, UnicodeInsideALetterAWindows1251PageLacksWaitsForTheUsersChoice) {
  const std::string before = wintext::ToCp1251("<p>Жук</p>").TakeBytes();
  std::string file = Load("lacking.html", before);
  page.SetCaretXY({4, 1});
  page.SetSelText("✓ Żółw ");
  EXPECT_EQ(page.GetText(), "<p>✓ Żółw Жук</p>");
  EXPECT_TRUE(doc().NeedsEncodingChoice());
  EXPECT_EQ(doc().LackingLetters(), (std::vector<char32_t>{U'✓', U'Ż', U'ó', U'ł'}));
  EXPECT_FALSE(doc().Save());
  EXPECT_EQ(testenv::Slurp(file), before);
  // A copy for a browser writes references without asking.
  ASSERT_TRUE(doc().WritePrivateCopy(dir + "private.html"));
  const std::string referenced =
      wintext::ToCp1251("<p>&#x2713; &#x17B;&#xF3;&#x142;w Жук</p>").TakeBytes();
  EXPECT_EQ(testenv::Slurp(dir + "private.html"), referenced);

  doc().ChooseCharacterReferences();
  EXPECT_FALSE(doc().NeedsEncodingChoice());
  ASSERT_TRUE(doc().Save());
  EXPECT_EQ(testenv::Slurp(file), referenced);

  file = Load("lacking.html", before);
  page.SetSelText("✓");
  doc().ChooseUtf8();
  ExpectEveryRouteWrites(file, "✓<p>Жук</p>");
}

TEST_F(Utf8PageTest, APageWhoseBytesAreNotUtf8IsReadOnlyAndNeverWrittenMixed) {
  // Declared UTF-8 but written in Windows-1251.
  const std::string bytes = kMeta + "\r\n" + wintext::ToCp1251("Жук").TakeBytes() + " ✓";
  const std::string file = Load("mixed.html", bytes);
  EXPECT_TRUE(page.ReadOnly());
  EXPECT_NE(page.GetText().find("\xC6\xF3\xEA ✓"), std::string::npos);
  ExpectEveryRouteWrites(file, bytes);

  page.SetSelText("Д");  // a change that does not go through the keyboard
  EXPECT_FALSE(doc().Save());
  EXPECT_FALSE(doc().SaveTemporary(dir + "temp2"));
  EXPECT_FALSE(doc().WriteCopy(dir + "copy2", files::FolderSeenAt(dir + "copy2")));
  EXPECT_EQ(testenv::Slurp(file), bytes);
  EXPECT_FALSE(FileExists(dir + "temp2"));

  Load("mixed.html", kMeta + "Жук");  // mended outside: editable again
  EXPECT_FALSE(page.ReadOnly());
}

// A page in a folder named in Russian, its file neither marked nor declaring a charset: the bytes
// decide, and a typed line goes in the encoding the file was read in.
TEST_F(Utf8PageTest, TrueBytesAnUndeclaredPageIsReadAndWrittenInTheEncodingItsBytesHold) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string shown;
    std::string saved;  // after "Жук " typed at the start of the second line
  };
  const std::string cp1251 =
      wintext::ToCp1251("<p>x</p>\r\nПривет, мир! Съешь ещё этих булок\r\n").TakeBytes();
  const Case cases[] = {
      {"utf-8", "<p>x</p>\r\nПривет ✓ → Ż\r\n", "<p>x</p>\r\nПривет ✓ → Ż\r\n",
       "<p>x</p>\r\nЖук Привет ✓ → Ż\r\n"},
      {"utf-8, Russian alone", "<p>x</p>\nЁж", "<p>x</p>\r\nЁж", "<p>x</p>\nЖук Ёж"},
      {"windows-1251", cp1251, "<p>x</p>\r\nПривет, мир! Съешь ещё этих булок\r\n",
       wintext::ToCp1251("<p>x</p>\r\nЖук Привет, мир! Съешь ещё этих булок\r\n").TakeBytes()},
      {"ascii", "<p>x</p>\r\nhello\r\n", "<p>x</p>\r\nhello\r\n",
       wintext::ToCp1251("<p>x</p>\r\nЖук hello\r\n").TakeBytes()},
      // A declaration still decides: these bytes are shown as the Windows-1251 text they are.
      {"declares windows-1251", "<meta charset=\"windows-1251\">\r\nЁж",
       "<meta charset=\"windows-1251\">\r\n" + wintext::FromCp1251("Ёж"),
       "<meta charset=\"windows-1251\">\r\n" + wintext::ToCp1251("Жук ").TakeBytes() + "Ёж"},
  };
  const std::string folder = dir + "Сайт\\";
  ASSERT_TRUE(ForceDirectories(folder));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = folder + "страница.html";
    ASSERT_TRUE(WriteFileBytes(file, c.bytes));
    ASSERT_TRUE(doc().Load(file, false));
    EXPECT_EQ(page.GetText(), c.shown);
    EXPECT_FALSE(page.ReadOnly());
    ExpectEveryRouteWrites(file, c.bytes);  // unedited: byte for byte
    page.SetCaretXY({1, 2});
    page.SetSelText("Жук ");
    ExpectEveryRouteWrites(file, c.saved);
  }
}

}  // namespace
