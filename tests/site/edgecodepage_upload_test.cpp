// Pages prepared for the server: a converted page's declaration names what it was converted to,
// the added declaration lands in the head whatever letters precede it, and random pages of every
// kind, with every choice of conversion, decode under their own declaration (Python's codecs) to
// the text they held.
#include <gtest/gtest.h>

#include <QProcess>
#include <random>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/text/codepage.h"
#include "site/ftp/preparedupload.h"
#include "site/ftp/preparepasses.h"
#include "tests/site/site_fixture.h"
#include "tests/support/opened_local.h"
#include "tests/support/test_env.h"

namespace {

std::string Cp1251(const std::string& text) { return wintext::ToCp1251(text).TakeBytes(); }
std::string Koi8(const std::string& text) { return WinToKoi(Cp1251(text)); }

std::string Page(const std::string& charset, const std::string& body) {
  return "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=" + charset +
         "\"><title>t</title></head><body>" + body + "</body></html>";
}

class EdgeCodePageUpload : public SiteTest {
 protected:
  std::string Prepared(const std::string& bytes, int typeId = 0) {
    TUnit& unit = AddFile("", "", "p" + std::to_string(++count) + (typeId == 0 ? ".html" : ".css"),
                          bytes, typeId);
    TPreparedUpload upload(testenv::OpenedLocal(unit.FullPath), unit, root->Decoration);
    return testenv::Slurp(upload.File().Name());
  }
  int count = 0;
};

// "Convert charset if required" sends a Windows-1251 or KOI8-R page in the root's code page, its
// declaration naming that code page, whether or not the root adds declarations.
TEST_F(EdgeCodePageUpload, AConvertedPageIsDeclaredAsWhatItWasConvertedTo) {
  MakeSite();
  const std::string body = "Новости: ёлка — №1";
  const struct {
    std::string page;
    int codePage;
    std::string name, expected;
  } cases[] = {
      {Page("windows-1251", Cp1251(body)), cpUtf8, "UTF-8", Page("UTF-8", body)},
      {Page("koi8-r", Koi8("Новости: ёлка")), cpUtf8, "utf-8", Page("utf-8", "Новости: ёлка")},
      {Page("windows-1251", Cp1251(body)), cpKoi8R, "KOI8-R",
       Page("KOI8-R", Koi8("Новости: ёлка ") + "&#x2014; &#x2116;1")},
      {Page("koi8-r", Koi8("ёлка")), cpWin, "windows-1251", Page("windows-1251", Cp1251("ёлка"))},
      // The root's charset name is not the code page converted to: the code page's own name.
      {Page("windows-1251", Cp1251("ёлка")), cpUtf8, "koi8-r", Page("utf-8", "ёлка")},
      // Undeclared, the page gets a declaration.
      {"<html><head></head><body>" + Cp1251("ёлка") + "</body></html>", cpUtf8, "utf-8",
       "<html><head><meta http-equiv=\"content-type\" content=\"text/html; Charset=utf-8\">\n"
       "</head><body>ёлка</body></html>"},
  };
  root->Decoration.ConvertOnFtp = true;
  for (const int addCharset : {0, 2}) {
    root->Decoration.AddCharset = addCharset;
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(addCharset) + " " + c.name + ": " + c.expected);
      root->Decoration.CodePage = c.codePage;
      root->Decoration.CodePageName = c.name;
      EXPECT_EQ(Prepared(c.page), c.expected);
    }
  }
  // A style sheet is converted and has no declaration to name it.
  root->Decoration.CodePage = cpUtf8;
  EXPECT_EQ(Prepared(Cp1251("/* ёлка */"), 1), "/* ёлка */");
}

// Adding the declaration finds the head by ASCII letters only: Windows-1251 letters whose
// Unicode lower case is longer ("И" before "є" or "ѕ") do not move it into a tag.
TEST_F(EdgeCodePageUpload, TheAddedDeclarationLandsAfterTheHeadWhateverLettersPrecedeIt) {
  for (const std::string letters : {"Иє", "Иѕ", "ИИИИєѕ"}) {
    const std::string page =
        "<!-- " + Cp1251(letters) + " --><HTML><HEAD><TITLE>" + Cp1251(letters) + "</TITLE>";
    EXPECT_EQ(AddCharsetDeclaration(page, "windows-1251"),
              "<!-- " + Cp1251(letters) +
                  " --><HTML><HEAD><meta http-equiv=\"content-type\" content=\"text/html; "
                  "Charset=windows-1251\">\n<TITLE>" +
                  Cp1251(letters) + "</TITLE>");
  }
}

// Random pages: UTF-8 declared and not, Windows-1251 and KOI8-R, with stray bytes, each prepared
// with every choice of conversion and declaration. Python reads every page sent by its own
// declaration (UTF-8 without one) and finds the text of the page as read by its own: character
// references read as their characters, a run of stray bytes as one U+FFFD.
TEST_F(EdgeCodePageUpload, SeededRandomPagesDecodeUnderTheirOwnDeclaration) {
  MakeSite();
  std::mt19937 random(134);
  const std::vector<std::string> utf8Pieces = {"Жук", "Ёж",   "Grüße", "Żółw", "ĉapelo", "Ω",
                                               "✓",   "🙂", "中文",  " ",    "abc",    "—"};
  const std::vector<std::string> utf8Stray = {"\xC3", "\xFF", "\xC0\xAF", "\xED\xA0\x80"};
  const std::vector<std::string> cyrillic = {"Жук", "Ёж", "ёлка", "Щи", " ",
                                             "abc", "№",  "—",    "«»", "…"};
  const std::string folder = testenv::FreshDir("edgecodepage-pages");
  struct TChoice {
    bool convert;
    int codePage, addCharset;
    std::string name;
  };
  const TChoice choices[] = {{false, cpWin, 0, "windows-1251"}, {false, cpWin, 2, "koi8-r"},
                             {true, cpUtf8, 0, "utf-8"},        {true, cpUtf8, 2, "utf-8"},
                             {true, cpWin, 2, "windows-1251"},  {true, cpKoi8R, 0, "koi8-r"},
                             {true, cpKoi8R, 2, "windows-1251"}};
  int cases = 0;
  for (int n = 0; n < 60; ++n) {
    const int kind = n % 4;  // UTF-8 declared, UTF-8 undeclared, Windows-1251, KOI8-R
    std::string body;
    for (int i = 0; i < 12; ++i) {
      if (kind < 2) {
        // Stray bytes in a declared page only: an undeclared one is told by its bytes.
        body += kind == 0 && random() % 5 == 0 ? utf8Stray[random() % utf8Stray.size()]
                                               : utf8Pieces[random() % utf8Pieces.size()];
      } else if (kind == 2) {
        // Every byte is a character here but 0x98, which decoders read apart.
        body += Cp1251(cyrillic[random() % cyrillic.size()]);
      } else {
        body += std::string(1, char(0x80 + random() % 0x80));
      }
    }
    if (kind == 0 && random() % 2) body += "\xF0\x9F\x98";  // an emoji cut at the end
    const std::string charset = kind < 2 ? "utf-8" : kind == 2 ? "windows-1251" : "koi8-r";
    const std::string page =
        kind == 1 ? "<html><head><title>t</title></head><body>" + body + "</body></html>"
                  : Page(charset, body);
    for (const TChoice& choice : choices) {
      root->Decoration.ConvertOnFtp = choice.convert;
      root->Decoration.CodePage = choice.codePage;
      root->Decoration.AddCharset = choice.addCharset;
      root->Decoration.CodePageName = choice.name;
      const std::string base = folder + "case-" + std::to_string(cases++);
      ASSERT_TRUE(WriteFileBytes(base + ".sent", Prepared(page)));
      ASSERT_TRUE(WriteFileBytes(base + ".page", page));
      ASSERT_TRUE(WriteFileBytes(base + ".charset", charset));
    }
  }
  QProcess python;
  python.start(
      "/usr/bin/python3",
      {"-c",
       "import codecs, glob, html, re, sys\n"
       "codecs.register_error('byte', lambda e: (chr(e.object[e.start]), e.start + 1))\n"
       "def read(data, charset):\n"
       "    m = re.search(rb'charset=[\"\\']?([A-Za-z0-9_.:-]+)', data)\n"
       "    charset = m.group(1).decode().lower() if m else charset\n"
       // A byte Windows-1251 leaves out reads as its own code, as browsers read it.
       "    text = data.decode(charset, 'replace' if charset == 'utf-8' else 'byte')\n"
       "    text = re.sub('charset=[A-Za-z0-9_.:-]+', 'charset=', html.unescape(text))\n"
       "    text = re.sub('<meta http-equiv=\"content-type\"[^>]*>\\n', '', text, flags=re.I)\n"
       "    return re.sub('\\ufffd+', '\\ufffd', text)\n"
       "bad = 0\n"
       "for sent in sorted(glob.glob(sys.argv[1] + '/*.sent')):\n"
       "    base = sent[:-5]\n"
       "    charset = open(base + '.charset').read()\n"
       "    want = read(open(base + '.page', 'rb').read(), charset)\n"
       "    got = read(open(sent, 'rb').read(), 'utf-8')\n"
       "    if got != want:\n"
       "        bad += 1\n"
       "        print(base, ascii(want), ascii(got))\n"
       "print('checked', len(glob.glob(sys.argv[1] + '/*.sent')), 'bad', bad)\n",
       QString::fromStdString(files::ToNative(folder))});
  ASSERT_TRUE(python.waitForFinished(60000));
  const std::string out = python.readAllStandardOutput().toStdString();
  EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  EXPECT_NE(out.find("checked " + std::to_string(cases) + " bad 0\n"), std::string::npos) << out;
}

}  // namespace
