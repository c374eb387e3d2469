// The Format menu's text transforms and code-page conversions on the active page.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <QApplication>
#include <QPlainTextEdit>

#include "editor/search/editsearch.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "project/text/codepage.h"
#include "project/text/textroutines.h"
#include "shell/console/consolepanel.h"
#include "shell/projtree.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

// Clicks the main form's edit actions by name and compares the page's text, its selection and the
// message boxes with what each command has to leave. SetUp gives each test one page holding kText,
// and the tests reach the commands through Run. Answers to message boxes are queued in
// testenv::Desktop().answers before the command runs, and the boxes themselves collect in its
// shown list until Clear. The later tests move the focus off the page or call the editor's search
// directly.
class TextCommandsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    form = StartWithoutPages();
    page = form->Pages().NewEditorPage();
    page->SetText(kText);
    // Starts from a clean flag, so that a later Modified() can only come from the command under
    // test.
    page->SetModified(false);
  }
  void TearDown() override {
    // DropPages needs a live form, so it comes before the reset; the page pointer must not be used
    // after it.
    DropPages(*form);
    form.reset();
    ShellTest::TearDown();
  }
  void Run(const char* id) { form->Action(id)->DirectClick(); }
  // Selects the first line's second word ("Мир").
  void SelectWord() {
    // find counts from zero and columns from one, hence the + 1. The end column is the one just
    // past the word, so the block holds the word and neither of the spaces around it.
    const int from = static_cast<int>(kText.find("Мир"_w)) + 1;
    page->SetBlockBegin({from, 1});
    page->SetBlockEnd({from + static_cast<int>("Мир"_w.size()), 1});
  }

  const std::string kText = "Привет Мир <b>x</b>\r\nline two"_w;
  std::unique_ptr<TMainForm> form;
  TMyEdit* page = nullptr;
};

TEST_F(TextCommandsTest, TransformWithoutSelectionAsksForTheWholePage) {
  testenv::Desktop().answers.push_back(desktop::mrCancel);
  Run("UpperEditM");
  EXPECT_EQ(page->GetText(), kText);
  EXPECT_FALSE(page->SelAvail());
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(testenv::Desktop().shown[0].buttons, desktop::mbYes | desktop::mbCancel);

  // Cancel used up the first answer, so the second run needs its own. Yes transforms the tags and
  // the second line as well, leaves the whole page selected, and makes one undo step.
  testenv::Desktop().answers.push_back(desktop::mrYes);
  Run("UpperEditM");
  EXPECT_EQ(page->GetText(), "ПРИВЕТ МИР <B>X</B>\r\nLINE TWO"_w);
  EXPECT_EQ(page->GetSelText(), page->GetText());
  page->Undo();
  EXPECT_EQ(page->GetText(), kText);
}

TEST_F(TextCommandsTest, TransformsChangeOnlyTheSelection) {
  struct Case {
    const char* id;
    std::string word;
  };
  // The mixed-case source word gives a different result for each command: ChCaseEditM swaps every
  // letter's case, so "Мир" becomes "мИР".
  const Case cases[] = {{"UpperEditM", "МИР"_w}, {"LowerEditM", "мир"_w}, {"ChCaseEditM", "мИР"_w}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Each case needs the original text: after LowerEditM left "мир", swapping the case would give
    // "МИР" and not "мИР".
    page->SetText(kText);
    SelectWord();
    Run(c.id);
    EXPECT_EQ(page->GetText(), "Привет "_w + c.word + " <b>x</b>\r\nline two");
    EXPECT_TRUE(testenv::Desktop().shown.empty());
  }
}

TEST_F(TextCommandsTest, WholePageConversionMarksModifiedWithoutSelecting) {
  testenv::Desktop().answers.push_back(desktop::mrYes);
  Run("WinKoiM");
  // The expected text is computed with RecodeText, so this checks which part of the page is
  // converted and not the letter table.
  EXPECT_EQ(page->GetText(), RecodeText(kText, -cpKoi8R));
  EXPECT_FALSE(page->SelAvail());
  EXPECT_TRUE(page->Modified());

  page->SetText(kText);
  SelectWord();
  testenv::Desktop().Clear();
  Run("WinKoiM");
  EXPECT_EQ(page->GetText(), "Привет "_w + RecodeText("Мир", -cpKoi8R) + " <b>x</b>\r\nline two");
  EXPECT_TRUE(testenv::Desktop().shown.empty());
}

TEST_F(TextCommandsTest, PasteWithBreakLineWrapsFromTheCaret) {
  Program().CurrentUser->EditorOpt.BreakLine = true;
  page->SetRightEdge(10);
  const std::string plain = "aaa bbb ccc ddd eee fff";
  const std::string copied = InsertSoftBreaks(plain, 10, 1);
  // If the text had no soft breaks of its own, both rounds of the loop would paste the same thing.
  ASSERT_NE(copied, plain);
  for (bool fromEditor : {false, true}) {
    SCOPED_TRACE(fromEditor);
    page->SetText("xy");
    page->SetCaretXY({3, 1});
    // The clipboard takes ownership of the data in setMimeData, so nothing deletes it here.
    auto* data = new QMimeData;
    data->setText(wintext::ToQt(fromEditor ? copied : plain));
    if (fromEditor) data->setData(kBlockClipboardFormat, QByteArray("\0", 1));
    QGuiApplication::clipboard()->setMimeData(data);
    Run("PasteEditM");
    // Wrapping counts from the caret's column. After "xy" the space behind "bbb" stands in column
    // 10, so the first line breaks there; on the next line column 10 falls inside "eee" and the
    // break follows that word. Soft breaks already in the copied text are not kept in their old
    // places.
    EXPECT_EQ(page->GetText(), "xyaaa bbb ¬\r\nccc ddd eee ¬\r\nfff");
  }
  Program().CurrentUser->EditorOpt.BreakLine = false;
  page->SetText("");
  QGuiApplication::clipboard()->setText("plain");
  Run("PasteEditM");
  EXPECT_EQ(page->GetText(), "plain");
}

TEST_F(TextCommandsTest, ClipboardAndUndoActOnThePage) {
  SelectWord();
  Run("CopyEditM");
  EXPECT_EQ(wintext::FromQt(QGuiApplication::clipboard()->text()), "Мир"_w);
  // Copy leaves the word selected, and the cut relies on that. Both spaces around the word stay.
  Run("CutEditM");
  EXPECT_EQ(page->GetText(), "Привет  <b>x</b>\r\nline two"_w);
  Run("UndoEditM");
  EXPECT_EQ(page->GetText(), kText);
  Run("RedoEditM");
  EXPECT_EQ(page->GetText(), "Привет  <b>x</b>\r\nline two"_w);
  page->SetText("abc");
  page->SetCaretXY({2, 1});
  Run("DeleteEditM");
  EXPECT_EQ(page->GetText(), "ac");
  Run("SelectAllEditM");
  EXPECT_EQ(page->GetSelText(), "ac");
}

// The console memo takes undo, copy, cut, paste and delete while it has the focus; redo and
// select all stay with the page; the project tree takes Delete.
TEST_F(TextCommandsTest, FocusedBoxOrTreeTakesTheCommands) {
  form->show();
  QApplication::setActiveWindow(form.get());
  QPlainTextEdit* memo = form->Life().Palette().Console()->ConsoleEd;
  memo->setPlainText("alert(1)");
  memo->selectAll();
  memo->setFocus();
  // The focus change may need the event loop, so wait for it before clicking anything.
  testenv::WaitFor([memo] { return QApplication::focusWidget() == memo; });
  ASSERT_EQ(QApplication::focusWidget(), memo);
  // Gives the page a selection of its own, so a copy taken from the wrong place would show up as
  // "Мир".
  SelectWord();
  Run("CopyEditM");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "alert(1)");
  Run("DeleteEditM");
  EXPECT_EQ(memo->toPlainText(), "");
  Run("UndoEditM");
  EXPECT_EQ(memo->toPlainText(), "alert(1)");
  memo->moveCursor(QTextCursor::End);
  Run("PasteEditM");
  EXPECT_EQ(memo->toPlainText(), "alert(1)alert(1)");
  EXPECT_EQ(page->GetText(), kText);
  Run("SelectAllEditM");
  EXPECT_EQ(page->GetSelText(), kText);

  form->Tree()->setFocus();
  ASSERT_TRUE(testenv::WaitFor([&] { return form->Tree()->hasFocus(); }));
  // A Delete that reached the page from here would remove its first letter.
  page->SetCaretXY({1, 1});
  Run("DeleteEditM");
  EXPECT_EQ(page->GetText(), kText);
}

// A replace with confirmation asks for each hit, near the caret; the answers steer the editor.
TEST_F(TextCommandsTest, ReplacePromptAnswersTheEditor) {
  TCodeEditSearch engine;
  page->SetSearchEngine(&engine);
  page->SetText("a1 a2 a3 a4 a5");
  page->SetCaretXY({1, 1});
  // No skips a1, Yes replaces a2, and All replaces a3 and then a4 and a5 without asking: three
  // boxes for five hits.
  testenv::Desktop().answers = {desktop::mrNo, desktop::mrYes, desktop::mrAll};
  page->SearchAndReplace("a", "b", sfReplace | sfReplaceAll | sfPrompt | sfEntireScope);
  EXPECT_EQ(page->GetText(), "a1 b2 b3 b4 b5");
  ASSERT_EQ(testenv::Desktop().shown.size(), 3u);
  const auto& first = testenv::Desktop().shown[0];
  EXPECT_EQ(first.text, "Заменить это находжение \"a\"?"_w);
  EXPECT_EQ(first.buttons, desktop::mbYes | desktop::mbNo | desktop::mbCancel | desktop::mbAll);
  EXPECT_NE(first.placeY, -1);  // asked through the placed box

  testenv::Desktop().Clear();
  page->SetText("a1 a2");
  page->SetCaretXY({1, 1});
  testenv::Desktop().answers = {desktop::mrCancel};
  page->SearchAndReplace("a", "b", sfReplace | sfReplaceAll | sfPrompt | sfEntireScope);
  EXPECT_EQ(page->GetText(), "a1 a2");
  EXPECT_EQ(testenv::Desktop().shown.size(), 1u);
  // The engine is a local and the page lives until TearDown, so it is detached first.
  page->SetSearchEngine(nullptr);
}

}  // namespace
}  // namespace shelltest
