// The save of an undeclared Windows-1251 page that got a letter the code page lacks, written in
// UTF-8 by the user's "Нет": its head says so, or the question says that nothing will; and pages
// in UTF-16 and UTF-32 read as text and written back in their own form. Files are checked by
// iconv.
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "shellapi/myedit.h"
#include "tests/shell/loosepages_fixture.h"
#include "tests/support/iconv_text.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

using iconvtext::Iconv;
using testenv::Desktop;

class OneDecisionSave : public LoosePagesTest {
 protected:
  void Ask(std::initializer_list<int> answers) {
    Desktop().Clear();
    Desktop().answers.assign(answers.begin(), answers.end());
  }
};

TEST_F(OneDecisionSave, AnUndeclaredPageWrittenInUtf8SaysSoWhereItHasAHead) {
  const struct {
    std::string before, after, said;
  } cases[] = {
      {"<HTML>\r\n<HEAD>\r\n<TITLE>Доставка</TITLE>\r\n</HEAD>\r\n<BODY>Доставка",
       "<HTML>\r\n<HEAD><meta charset=\"utf-8\">\r\n<TITLE>Доставка</TITLE>\r\n</HEAD>\r\n"
       "<BODY>Доставка",
       "объявить это в её заголовке (<meta charset=\"utf-8\">)"},
      {"<html><head lang=\"ru\"><title>Доставка</title></head><body>Доставка",
       "<html><head lang=\"ru\"><meta charset=\"utf-8\"><title>Доставка</title></head><body>"
       "Доставка",
       "объявить это в её заголовке"},
      // A <header> is no head.
      {"<header>Доставка</header>\r\n<p>Доставка", "<header>Доставка</header>\r\n<p>Доставка",
       "объявления кодировки в ней не будет"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    TMyEdit* page =
        OpenNew("p" + std::to_string(n++) + ".html", Iconv("CP1251", "UTF-8", c.before));
    page->SetText(page->GetText() + " ✓");
    page->SetModified(true);  // as typing marks it
    Ask({desktop::mrNo});
    ASSERT_TRUE(form->SaveEditor(page, false));
    ASSERT_EQ(ShownTexts().size(), 1u);
    EXPECT_NE(ShownTexts()[0].find(c.said), std::string::npos) << ShownTexts()[0];
    const std::string bytes = testenv::Slurp(page->FileName());
    EXPECT_EQ(Iconv("UTF-8", "UTF-8", bytes), c.after + " ✓");
  }
}

// A page whose byte-order mark says UTF-16 or UTF-32 is text: not read-only, not called binary,
// and saved in its own form, mark and byte order kept.
TEST_F(OneDecisionSave, APageInUtf16OrUtf32IsTextAndKeepsItsForm) {
  const std::string text =
      "<html><head><meta charset=\"utf-16\"></head>\r\n<body>Ёлка, Әйе, Γειά, 한국 "
      "🙂🇷🇺</body>";
  const struct {
    const char* form;
    std::string mark;
  } forms[] = {{"UTF-16LE", "\xFF\xFE"},
               {"UTF-16BE", "\xFE\xFF"},
               {"UTF-32LE", std::string("\xFF\xFE\0\0", 4)},
               {"UTF-32BE", std::string("\0\0\xFE\xFF", 4)}};
  for (const auto& f : forms) {
    SCOPED_TRACE(f.form);
    Ask({});
    const std::string name = std::string(f.form) + ".html";
    TMyEdit* page = OpenNew(name, f.mark + Iconv(f.form, "UTF-8", text));
    EXPECT_EQ(page->GetText(), text);
    EXPECT_FALSE(page->ReadOnly());
    for (const std::string& shown : ShownTexts())
      EXPECT_EQ(shown.find("не текстовый"_w), std::string::npos) << shown;
    page->SetText(text + "\r\n<p>Ещё</p>");
    page->SetModified(true);
    ASSERT_TRUE(form->SaveEditor(page, false));
    EXPECT_TRUE(ShownTexts().empty());
    const std::string bytes = testenv::Slurp(page->FileName());
    ASSERT_TRUE(bytes.starts_with(f.mark));
    EXPECT_EQ(Iconv("UTF-8", f.form, bytes.substr(f.mark.size())), text + "\r\n<p>Ещё</p>");
  }
}

}  // namespace
}  // namespace shelltest
