// The save of a page whose declaration the user changed, through the main window: the bytes are
// those of the code page the declaration names; the user is asked where that code page lacks
// letters of the page, or where the program writes no page in it.
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "shellapi/myedit.h"
#include "tests/shell/loosepages_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

using testenv::Desktop;

class EdgeCodePageSave : public LoosePagesTest {
 protected:
  void Ask(std::initializer_list<int> answers) {
    Desktop().Clear();
    Desktop().answers.assign(answers.begin(), answers.end());
  }
  // The page's first line, where its declaration is, replaced as the user types it.
  static void Redeclare(TMyEdit* page, const std::string& line) {
    page->SetCaretXY({1, 1});
    page->SetLineText(line);
    page->SetModified(true);  // as typing marks it
  }
};

TEST_F(EdgeCodePageSave, ARedeclaredPageIsWrittenInTheCodePageItNames) {
  const std::string body = "\r\n<p>Ёлка</p>";
  TMyEdit* page = OpenNew("elka.html", "<meta charset=\"utf-8\">" + body);
  Redeclare(page, "<meta charset=\"windows-1251\">");
  Ask({});
  ASSERT_TRUE(form->SaveEditor(page, false));
  EXPECT_TRUE(ShownTexts().empty());
  EXPECT_EQ(testenv::Slurp(page->FileName()),
            wintext::ToCp1251("<meta charset=\"windows-1251\">" + body).TakeBytes());

  // A letter the newly named code page lacks: "Нет" writes the page in UTF-8, declared so.
  page->SetText("<meta charset=\"utf-8\">" + body + " ✓");
  Redeclare(page, "<meta charset=\"koi8-r\">");
  Ask({desktop::mrNo});
  ASSERT_TRUE(form->SaveEditor(page, false));
  ASSERT_EQ(ShownTexts().size(), 1u);
  EXPECT_NE(ShownTexts()[0].find("(KOI8-R) нет символов"_w), std::string::npos);
  EXPECT_EQ(testenv::Slurp(page->FileName()), "<meta charset=\"utf-8\">" + body + " ✓");
}

// A declaration the user made name a charset the program writes no page in: Cancel writes
// nothing, OK writes the page in its own code page with a declaration that says so. A file read
// with such a declaration is saved as before, unasked.
TEST_F(EdgeCodePageSave, ADeclarationOfACharsetWithoutATableIsAskedAbout) {
  const std::string body = "\r\n<p>Grüße, Ёж</p>";
  const std::string before = "<meta charset=\"utf-8\">" + body;
  TMyEdit* page = OpenNew("latin.html", before);
  Redeclare(page, "<meta charset=\"iso-8859-1\">");
  Ask({desktop::mrCancel});
  EXPECT_FALSE(form->SaveEditor(page, false));
  ASSERT_EQ(ShownTexts().size(), 1u);
  EXPECT_NE(ShownTexts()[0].find("\"iso-8859-1\""), std::string::npos) << ShownTexts()[0];
  EXPECT_EQ(testenv::Slurp(page->FileName()), before);

  Ask({desktop::mrOk});
  ASSERT_TRUE(form->SaveEditor(page, false));
  EXPECT_EQ(testenv::Slurp(page->FileName()), "<meta charset=\"utf-8\">" + body);
  EXPECT_EQ(page->GetText(), "<meta charset=\"utf-8\">" + body);

  page = OpenNew("read.html", "<meta charset=\"iso-8859-1\">\r\n<p>Ёж</p>");
  page->SetText(page->GetText() + "!");
  Ask({});
  ASSERT_TRUE(form->SaveEditor(page, false));
  EXPECT_TRUE(ShownTexts().empty());
}

}  // namespace
}  // namespace shelltest
