// What the console, the tag palette, the Format menu's whole-page conversion, pasting and
// inserting a file do to a page: what the user typed stays, and every change can be undone.
#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <functional>
#include <utility>

#include "bars/items/button.h"
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "project/tags/tagcommands.h"
#include "project/text/codepage.h"
#include "shell/console/consolepanel.h"
#include "tests/shell/loosepages_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

const std::string kUtf8Head = "<meta charset=\"utf-8\">\r\n";

class KeptPageTest : public LoosePagesTest {
 protected:
  void RunConsole(const std::string& script) {
    form->Life().Palette().Console()->SetText(script);
    form->Life().Palette().RunConsole();
  }
  std::string Saved(TMyEdit& page) {
    EXPECT_TRUE(form->SaveEditor(&page, false));
    return testenv::Slurp(page.FileName());
  }
};

TEST_F(KeptPageTest, ConsoleClsIsUndoneAndLeavesThePageChanged) {
  TMyEdit& page = *OpenNew("cls.html", "typed <b>text</b>\r\nline two\r\n");
  ASSERT_FALSE(page.Modified());
  RunConsole("cls");
  EXPECT_EQ(page.GetText().find_first_not_of("\r\n"), std::string::npos);
  EXPECT_TRUE(page.Modified());
  page.Undo();
  EXPECT_EQ(page.GetText(), "typed <b>text</b>\r\nline two\r\n");
}

// "Текст из файла..." and the console's include read a file as a page is read: a UTF-8 file
// goes into any page as its letters, and a Windows-1251 page names those it lacks.
TEST_F(KeptPageTest, InsertedFilesAreReadAsAPageIsRead) {
  const std::string file = dir + "words.txt";
  ASSERT_TRUE(WriteFileBytes(file, "\xEF\xBB\xBF" + std::string("привет ✓")));
  const std::vector<std::pair<const char*, std::function<void()>>> inserts = {
      {"console include", [&] { RunConsole("include \"" + file + "\""); }},
      {"text from a file",
       [&] {
         testenv::Desktop().fileAnswers.push_back({file});
         form->Action("InstTextFFM")->DirectClick();
       }},
  };
  for (const auto& [name, insert] : inserts) {
    SCOPED_TRACE(name);
    TMyEdit& utf8 = *OpenNew("utf8.html", kUtf8Head);
    utf8.SetCaretXY({1, 2});
    insert();
    EXPECT_EQ(utf8.Lines().Get(1).substr(0, 16), "привет ✓");
    EXPECT_EQ(Saved(utf8).substr(0, kUtf8Head.size() + 16), kUtf8Head + "привет ✓");
    TMyEdit& win = *OpenNew("win.html", "");
    testenv::Desktop().Clear();
    insert();
    EXPECT_EQ(win.Lines().Get(0).substr(0, 16), "привет ✓");
    QApplication::processEvents();
    EXPECT_TRUE(testenv::Desktop().shown.empty());  // named beside the page, not in a box
    QListWidget* list = form->MessList();
    ASSERT_GT(list->count(), 0);
    EXPECT_NE(wintext::FromQt(list->item(list->count() - 1)->text()).find("&#x2713;"),
              std::string::npos);
    DropPages(*form);
  }
}

TEST_F(KeptPageTest, ATagButtonLeavesWhatIsTypedInTheConsole) {
  TMyEdit& page = *OpenNew("tags.html", "");
  QPlainTextEdit& console = *form->Life().Palette().Console()->ConsoleEd;
  console.setPlainText("print \"mine\"");
  ASSERT_NE(Program().AllCmd, nullptr);
  ASSERT_GT(Program().AllCmd->Count(), 0);
  form->Life().Palette().TagButtonClick(1);
  EXPECT_NE(page.GetText().find('<'), std::string::npos) << "the button's script ran";
  EXPECT_EQ(console.toPlainText(), "print \"mine\"");
}

// A whole-page conversion is one undo step that keeps the final line break; a page of no text
// (a zero byte) opens read-only and no conversion changes it.
TEST_F(KeptPageTest, AWholePageConversionIsUndoneAndKeepsEveryByte) {
  TMyEdit& page = *OpenNew("koi.html", "Привет мир\r\n"_w);
  const std::string loaded = page.GetText();
  ASSERT_EQ(loaded, "Привет мир\r\n"_w);
  testenv::Desktop().answers = {desktop::mrYes};
  form->Action("WinKoiM")->DirectClick();
  EXPECT_EQ(page.GetText(), RecodeText(loaded, -cpKoi8R));
  EXPECT_FALSE(page.SelAvail());
  EXPECT_TRUE(page.Modified());
  page.Undo();
  EXPECT_EQ(page.GetText(), loaded);

  TMyEdit& binary = *OpenNew("zero.html", std::string("Привет"_w) + '\0' + "мир\r\n"_w);
  const std::string bytes = binary.GetText();
  ASSERT_TRUE(binary.ReadOnly());
  testenv::Desktop().answers = {desktop::mrYes};
  form->Action("WinKoiM")->DirectClick();
  form->Action("UpperEditM")->DirectClick();
  EXPECT_EQ(binary.GetText(), bytes);
  EXPECT_FALSE(binary.Modified());
}

class WorkingDayPageTest : public KeptPageTest {};

// Pasting letters Windows-1251 lacks into a UTF-8 page keeps them, with the user's line
// breaking on and off.
TEST_F(WorkingDayPageTest, PasteKeepsLettersTheCodePageLacksInAUtf8Page) {
  for (const bool breakLines : {false, true}) {
    SCOPED_TRACE(breakLines ? "lines broken" : "plain paste");
    Program().CurrentUser->EditorOpt.BreakLine = breakLines;
    TMyEdit& page = *OpenNew("paste.html", kUtf8Head);
    page.SetCaretXY({1, 2});
    QApplication::clipboard()->setText(QString::fromUtf8("Żółw ✓ ё"));
    form->Action("PasteEditM")->DirectClick();
    EXPECT_EQ(page.Lines().Get(1), "Żółw ✓ ё");
    EXPECT_EQ(Saved(page), kUtf8Head + "Żółw ✓ ё");
    DropPages(*form);
  }
  Program().CurrentUser->EditorOpt.BreakLine = false;
}

}  // namespace
}  // namespace shelltest
