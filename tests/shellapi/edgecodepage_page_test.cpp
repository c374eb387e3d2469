// Pages on real files against their own declaration: a page whose declaration the user changes is
// written in the code page it now names, a KOI8-R page is read and written in KOI8-R, an
// undeclared UTF-8 page with stray bytes stays UTF-8; and a seeded property test of random pages
// opened, edited, redeclared, saved and reopened. Every file is read back by iconv under the
// charset its bytes declare, found by a pattern of the test's own.
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/text/utf8chars.h"
#include "platform/text/wintext.h"
#include "project/text/codepage.h"
#include "project/text/pageencoding.h"
#include "shellapi/myedit.h"
#include "tests/support/iconv_text.h"
#include "tests/support/test_env.h"
#include "tests/support/unicode_pieces.h"

namespace {

using iconvtext::Iconv;

const std::string kBom = "\xEF\xBB\xBF";

std::string Meta(std::string_view charset) {
  return "<meta charset=\"" + std::string(charset) + "\">";
}

// The charset a file's bytes declare; empty for none.
std::string DeclaredIn(const std::string& bytes) {
  static const std::regex pattern(R"(charset\s*=\s*["']?([-\w]+))", std::regex::icase);
  const std::string head = bytes.substr(0, 4096);
  std::smatch match;
  return std::regex_search(head, match, pattern) ? match[1].str() : std::string();
}

// The text of a file's bytes under their declaration (UTF-8 without one): iconv's, and for UTF-8
// the bytes without their mark, which iconv must take whole where they hold no stray byte.
std::string Decoded(const std::string& bytes) {
  std::string charset = DeclaredIn(bytes);
  for (char& c : charset) c = wintext::AsciiLower(c);
  if (!charset.empty() && charset != "utf-8") return Iconv("UTF-8", charset.c_str(), bytes);
  const std::string text = bytes.starts_with(kBom) ? bytes.substr(kBom.size()) : bytes;
  if (wintext::IsUtf8(text)) {
    EXPECT_EQ(Iconv("UTF-8", "UTF-8", text), text);
  }
  return text;
}

// Character references ("&#x2713;") read as their characters.
std::string ReferencesRead(const std::string& text) {
  static const std::regex reference("&#x([0-9A-F]+);");
  std::string out;
  auto at = text.cbegin();
  for (std::sregex_iterator it(text.begin(), text.end(), reference), end; it != end; ++it) {
    out.append(at, (*it)[0].first);
    utf8::AppendChar(out, static_cast<char32_t>(std::stoul((*it)[1].str(), nullptr, 16)));
    at = (*it)[0].second;
  }
  out.append(at, text.cend());
  return out;
}

class EdgeCodePagePage : public testing::Test {
 protected:
  void SetUp() override {
    dir = testenv::FreshDir(testing::UnitTest::GetInstance()->current_test_info()->name());
  }

  std::string Load(const std::string& name, const std::string& bytes) {
    const std::string file = dir + name;
    EXPECT_TRUE(WriteFileBytes(file, bytes));
    EXPECT_TRUE(page.Document().Load(file, false));
    return file;
  }

  // The file reopened in a page of its own: its text, which must be editable.
  std::string Reopened(const std::string& file) {
    TMyEdit again;
    EXPECT_TRUE(again.Document().Load(file, false));
    EXPECT_FALSE(again.ReadOnly());
    return again.GetText();
  }

  TMyEdit page;
  std::string dir;
};

TEST_F(EdgeCodePagePage, ARedeclaredPageIsSavedInTheCodePageItNowNames) {
  struct Case {
    const char* name;
    std::string bytes;    // of the file opened
    std::string written;  // the page as the user leaves it
  };
  const std::string text = "<p>Ёлка, ёж, Жук</p>";
  const Case cases[] = {
      {"utf-8 to windows-1251", Meta("utf-8") + text, Meta("windows-1251") + text},
      {"windows-1251 to utf-8", Iconv("CP1251", "UTF-8", Meta("windows-1251") + text),
       Meta("utf-8") + text},
      {"windows-1251 to koi8-r", Iconv("CP1251", "UTF-8", Meta("Windows-1251") + text),
       Meta("KOI8-R") + text},
      {"marked utf-8 to windows-1251", kBom + Meta("utf-8") + text, Meta("cp1251") + text},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = Load("page.html", c.bytes);
    page.SetText(c.written);
    ASSERT_FALSE(page.Document().NeedsEncodingChoice());
    ASSERT_TRUE(page.Document().Save());
    EXPECT_EQ(Decoded(testenv::Slurp(file)), c.written);
    EXPECT_EQ(Reopened(file), c.written);
  }
}

// A KOI8-R page opens in its letters; "Koi8-R в Win-1251" then makes other letters of them, and
// the save writes those letters in KOI8-R under the declaration that still names it.
TEST_F(EdgeCodePagePage, AKoi8PageIsReadAndWrittenInKoi8AndRecodingKeepsItSo) {
  const std::string text = Meta("koi8-r") + "\r\n<p>Новости: ёж и ёлка ┌─┐ ≥</p>";
  const std::string koi8 = Iconv("KOI8-R", "UTF-8", "<p>Привет</p>");
  const std::string file = Load("koi8.html", Iconv("KOI8-R", "UTF-8", text));
  EXPECT_EQ(page.GetText(), text);
  page.SetText(page.GetText() + "\r\n<p>Ещё</p>");
  ASSERT_TRUE(page.Document().Save());
  EXPECT_EQ(Decoded(testenv::Slurp(file)), text + "\r\n<p>Ещё</p>");

  // The letters of KOI8-R bytes that were pasted in as if Windows-1251.
  page.SetText(Meta("koi8-r") + wintext::FromCp1251(koi8));
  page.SetText(RecodeText(page.GetText(), cpKoi8R));
  EXPECT_EQ(page.GetText(), Meta("koi8-r") + "<p>Привет</p>");
  ASSERT_TRUE(page.Document().Save());
  EXPECT_EQ(testenv::Slurp(file), Iconv("KOI8-R", "UTF-8", page.GetText()));
  EXPECT_EQ(Reopened(file), page.GetText());
}

// "Ёж" typed into an undeclared UTF-8 page with a stray byte goes in UTF-8, the byte kept.
TEST_F(EdgeCodePagePage, AStrayByteLeavesAnUndeclaredUtf8PageUtf8) {
  const std::string bytes = "<p>Жук ползёт</p>\r\n<p>cut \xF0\x9F\x98";
  const std::string file = Load("stray.html", bytes);
  EXPECT_EQ(page.GetText(), bytes);
  EXPECT_FALSE(page.ReadOnly());
  page.SetText("<p>Ёж</p>\r\n" + bytes);
  ASSERT_TRUE(page.Document().Save());
  EXPECT_EQ(testenv::Slurp(file), "<p>Ёж</p>\r\n" + bytes);
  EXPECT_EQ(Reopened(file), "<p>Ёж</p>\r\n" + bytes);
}

// Random pages in UTF-8 (declared, undeclared, some with a byte-order mark or stray bytes),
// Windows-1251 and KOI8-R: opened, edited with letters of every kind, their declaration changed
// at random, saved as the user chooses and reopened. Every file's bytes decode under its own
// declaration to the text the user saw; a save that cannot write a stray byte in a code page
// leaves the file as it was.
TEST_F(EdgeCodePagePage, RandomPagesDecodeUnderTheirOwnDeclarationToTheTextSeen) {
  struct TKind {
    const char* charset;  // declared, empty for none
    int codePage;
    const char* iconvName;
  };
  const TKind kinds[] = {{"utf-8", cpUtf8, "UTF-8"},
                         {"", cpUtf8, "UTF-8"},
                         {"windows-1251", cpWin, "CP1251"},
                         {"koi8-r", cpKoi8R, "KOI8-R"}};
  const std::vector<std::string> strays = {"\xC3", "\xFF", "\xC0\xAF", "\xED\xA0\x80",
                                           "\xF0\x9F\x98"};
  const std::vector<std::string> declarations = {"utf-8", "windows-1251", "koi8-r",
                                                 "UTF-8", "Windows-1251", "KOI8-R"};
  const std::string file = dir + "random.html";
  std::mt19937 random(20261216);
  int saves = 0, refusals = 0;
  for (int round = 0; round < 300; ++round) {
    const TKind& kind = kinds[random() % std::size(kinds)];
    std::vector<std::string> pieces;
    for (const std::string& piece : unicodetest::Pieces())
      if (kind.codePage == cpUtf8 || LackingInCodePage(piece, kind.codePage).empty())
        pieces.push_back(piece);
    // Enough letters that an undeclared UTF-8 page is told from Windows-1251 by its bytes.
    std::vector<std::string> body = {"Жук ползёт "};
    for (size_t n = 1 + random() % 12; n > 0; --n) body.push_back(pieces[random() % pieces.size()]);
    const bool utf8 = kind.codePage == cpUtf8;
    if (utf8 && random() % 2)
      for (size_t n = 1 + random() % 2; n > 0; --n)
        body.insert(body.begin() + 1 + random() % body.size(), strays[random() % strays.size()]);
    const auto pageOf = [](const std::string& charset, const std::vector<std::string>& body) {
      std::string text =
          "<html><head>" + (charset.empty() ? "" : Meta(charset)) + "</head>\r\n<body>";
      for (const std::string& piece : body) text += piece;
      return text + ".</body>";
    };
    const std::string text = pageOf(kind.charset, body);
    const std::string bytes =
        utf8 ? (random() % 4 ? "" : kBom) + text : Iconv(kind.iconvName, "UTF-8", text);
    SCOPED_TRACE(testing::Message() << "round " << round << ": " << testing::PrintToString(bytes));
    ASSERT_TRUE(WriteFileBytes(file, bytes));
    ASSERT_TRUE(page.Document().Load(file, false));
    ASSERT_EQ(page.GetText(), text);
    ASSERT_FALSE(page.ReadOnly());

    // The user's edit: letters of every kind, and at random another declaration.
    for (size_t n = 1 + random() % 3; n > 0; --n) {
      const std::vector<std::string>& all = unicodetest::Pieces();
      body.insert(body.begin() + 1 + random() % body.size(), all[random() % all.size()]);
    }
    const std::string charset =
        random() % 2 ? declarations[random() % declarations.size()] : kind.charset;
    page.SetText(pageOf(charset, body));
    bool references = false;
    if (page.Document().NeedsEncodingChoice()) {
      if (random() % 2) {
        page.Document().ChooseCharacterReferences();
        references = true;
      } else {
        page.SetText(WithDeclaredCharset(page.GetText(), "utf-8"));
        page.Document().ChooseUtf8();
      }
    }
    const std::string seen = page.GetText();
    if (!page.Document().Save()) {
      // Only a stray byte, which no code page holds, keeps a page from its declared code page.
      ++refusals;
      EXPECT_FALSE(wintext::IsUtf8(seen));
      EXPECT_EQ(testenv::Slurp(file), bytes);
      continue;
    }
    ++saves;
    const std::string decoded = Decoded(testenv::Slurp(file));
    EXPECT_EQ(references ? ReferencesRead(decoded) : decoded, seen);
    EXPECT_EQ(Reopened(file), decoded);
  }
  // Both roads were taken.
  EXPECT_GT(saves, 200);
  EXPECT_GT(refusals, 0);
}

}  // namespace
