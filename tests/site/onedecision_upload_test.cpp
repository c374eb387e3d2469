// A page going to the server is read as the editor reads it: every charset label the editor
// knows, a UTF-8 byte-order mark before any declaration; and every declaration of a converted page
// names the bytes that go. Pages are made and checked by iconv, not by the program's tables.
#include <gtest/gtest.h>

#include <regex>

#include "project/text/codepage.h"
#include "site/ftp/preparedupload.h"
#include "tests/site/site_fixture.h"
#include "tests/support/iconv_text.h"
#include "tests/support/opened_local.h"
#include "tests/support/test_env.h"

namespace {

using iconvtext::Iconv;

const std::string kText = "Новости: ёлка, щи";

// Every charset an XML declaration or a META names, lower-cased.
std::vector<std::string> Declared(const std::string& bytes) {
  static const std::regex kName(R"((?:charset|encoding)\s*=\s*["']?([A-Za-z0-9_.:-]+))",
                                std::regex::icase);
  std::vector<std::string> names;
  for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), kName);
       it != std::sregex_iterator(); ++it) {
    std::string name = (*it)[1];
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    names.push_back(name);
  }
  return names;
}

class OneDecisionUpload : public SiteTest {
 protected:
  std::string Prepared(const std::string& bytes) {
    TUnit& unit = AddFile("", "", "p" + std::to_string(++count) + ".html", bytes);
    TPreparedUpload upload(testenv::OpenedLocal(unit.FullPath), unit, root->Decoration);
    return testenv::Slurp(upload.File().Name());
  }
  void ConvertTo(int codePage, const std::string& name) {
    root->Decoration.ConvertOnFtp = true;
    root->Decoration.CodePage = codePage;
    root->Decoration.CodePageName = name;
  }
  int count = 0;
};

// Each label the editor reads, on a page in that code page, converted to UTF-8: the text arrives
// as it was, declared UTF-8.
TEST_F(OneDecisionUpload, EveryLabelTheEditorReadsIsReadSo) {
  MakeSite();
  ConvertTo(cpUtf8, "utf-8");
  const struct {
    const char* label;
    const char* iconvName;
  } labels[] = {
      {"koi8", "KOI8-R"},
      {"cskoi8r", "KOI8-R"},
      {"koi8-ru", "KOI8-U"},
      {"866", "CP866"},
      {"csibm866", "CP866"},
      {"iso8859-5", "ISO-8859-5"},
      {"iso_8859-5", "ISO-8859-5"},
      {"csisolatincyrillic", "ISO-8859-5"},
      {"maccyrillic", "MACCYRILLIC"},
      {"x-mac-ukrainian", "MACCYRILLIC"},
      {"KOI8-R", "KOI8-R"},
      {"windows-1251", "CP1251"},
  };
  for (const auto& l : labels) {
    SCOPED_TRACE(l.label);
    const std::string page = "<html><head><meta charset=\"" + std::string(l.label) +
                             "\"></head><body>" + kText + "</body></html>";
    const std::string sent = Prepared(Iconv(l.iconvName, "UTF-8", page));
    EXPECT_EQ(Declared(sent), std::vector<std::string>{"utf-8"});
    EXPECT_NE(Iconv("UTF-8", "UTF-8", sent).find(kText), std::string::npos) << sent;
  }
}

// A UTF-8 byte-order mark wins over a declaration, as in the editor: the page goes as UTF-8, its
// mark kept, its declaration naming UTF-8, whether the root converts to Windows-1251 or adds
// declarations.
TEST_F(OneDecisionUpload, AByteOrderMarkWinsOverTheDeclaration) {
  MakeSite();
  const std::string page =
      "\xEF\xBB\xBF<html><head><meta charset=\"koi8-r\"></head><body>" + kText + "</body></html>";
  for (const bool convert : {false, true}) {
    SCOPED_TRACE(convert);
    ConvertTo(cpWin, "windows-1251");
    root->Decoration.ConvertOnFtp = convert;
    root->Decoration.AddCharset = convert ? 0 : 2;
    const std::string sent = Prepared(page);
    EXPECT_TRUE(sent.starts_with("\xEF\xBB\xBF"));
    EXPECT_EQ(Declared(sent), std::vector<std::string>{"utf-8"});
    EXPECT_NE(Iconv("UTF-8", "UTF-8", sent).find(kText), std::string::npos) << sent;
  }
}

// An XHTML page declares in its XML declaration and in a META: converted, both name the new
// bytes, in UTF-8 and in KOI8-R.
TEST_F(OneDecisionUpload, EveryDeclarationOfAConvertedPageNamesItsBytes) {
  MakeSite();
  const std::string page =
      "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<html><head>"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\" />"
      "<meta charset=\"cp1251\" /></head><body>" +
      kText + "</body></html>";
  const std::string source = Iconv("CP1251", "UTF-8", page);
  const struct {
    int codePage;
    const char* name;
    const char* iconvName;
  } targets[] = {{cpUtf8, "utf-8", "UTF-8"}, {cpKoi8R, "koi8-r", "KOI8-R"}};
  for (const auto& t : targets) {
    SCOPED_TRACE(t.name);
    ConvertTo(t.codePage, t.name);
    const std::string sent = Prepared(source);
    EXPECT_EQ(Declared(sent), std::vector<std::string>(3, t.name));
    EXPECT_NE(Iconv("UTF-8", t.iconvName, sent).find(kText), std::string::npos);
  }
}

}  // namespace
