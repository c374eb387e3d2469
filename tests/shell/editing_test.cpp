// Typing in pages and the editing services: tag pairs, tag auto-close, typed soft breaks,
// indent and unindent, and exceptions that escape a command or a key.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <stdexcept>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "project/text/textroutines.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

// Types into pages of a real main window and checks the text and the caret that come out. Page
// makes a fresh page, Key sends it a typed character, and buttons are clicked through the window's
// actions; the tests then read the page back. The switches under test live in the user's options,
// reached through user, and are set before the key or command they govern. Table tests close each
// row's page before the next row.
class EditingTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    form = StartWithoutPages();
    user = Program().CurrentUser;
  }
  void TearDown() override {
    DropPages(*form);
    form.reset();
    ShellTest::TearDown();
  }

  // A blank page of the language holding the lines, the caret at the end of the last one.
  TMyEdit* Page(const std::string& text, int lang = 0) {
    TMyEdit* page = form->Pages().NewEditorPage();
    // 0 is the language of an HTML page and -1 that of a plain text file, as the editor mode tests
    // show.
    page->FLangIndex = lang;
    page->SetText(text);
    const int last = page->Lines().Count();
    // The caret is given as column, then line, both from 1: with "ab" above "cd" it becomes {3,
    // 2}, just past the d.
    page->SetCaretXY({static_cast<int>(page->Lines().Get(last - 1).size()) + 1, last});
    return page;
  }

  // The event carries only text and key code 0, so it arrives as a typed character, not as a
  // command key. sendEvent returns after the widget has handled it, so callers can check at once.
  // One char is one byte, so ASCII only.
  static void Key(QWidget* widget, char c) {
    const QString text = wintext::ToQt(std::string(1, c));
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
  }

  std::unique_ptr<TMainForm> form;
  // Belongs to the program, not to the fixture; taken once the window is up.
  TCurrentUser* user = nullptr;
};

TEST_F(EditingTest, InsertTagPairByModeAndOptions) {
  struct Case {
    bool xhtml, lower;
    const char *open, *close;
    int mode, caretBack;
    bool withSelection;
    const char* selected;
    const char* line;
    int caretX;
  };
  // In mode 1 without XHTML and with nothing selected, only the opening tag is written. With
  // XHTML, or in mode 2, the closing tag follows and the caret stays between: after the 12
  // characters of the A tag it is at 13. Lowercasing spares the quoted value. In the last row
  // caretBack counts from the end: column 8 less 2 gives 6.
  const Case cases[] = {
      {false, false, "<B>", "</B>", 1, 0, true, "", "<B>", 4},
      {false, false, "<B>", "</B>", 1, 0, true, "x", "<B>x</B>", 9},
      {true, false, "<HR>", "", 0, 0, false, "", "<HR />", 7},
      {true, true, "<B>", "</B>", 1, 0, true, "", "<b></b>", 4},
      {false, true, "<A HREF=\"X\">", "</A>", 2, 0, true, "", "<a href=\"X\"></a>", 13},
      {false, false, "<P>", "</P>", 2, 2, false, "", "<P></P>", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    user->SyntaxOpt.UseXHTML = c.xhtml;
    user->SyntaxOpt.Lowercase = c.lower;
    TMyEdit* page = Page(c.selected);
    if (*c.selected) page->SelectAll();
    form->InsertTagPair(c.open, c.close, c.mode, c.caretBack, c.withSelection);
    EXPECT_EQ(page->GetText(), c.line);
    EXPECT_EQ(page->CaretX(), c.caretX);
    form->ClosePage(page, false, true);
  }
  // A closing text on a line of its own puts the caret on the empty line between.
  user->SyntaxOpt.UseXHTML = false;
  TMyEdit* page = Page("");
  form->InsertTagPair("<UL>\r\n", "\r\n</UL>", 2, 0, false);
  EXPECT_EQ(page->GetText(), "<UL>\r\n\r\n</UL>");
  EXPECT_EQ(page->CaretXY(), (TBufferCoord{1, 2}));
}

TEST_F(EditingTest, TypedGreaterThanClosesOpenTagsOnly) {
  user->EditorOpt.TagCompletion = true;
  struct Case {
    const char* before;
    int lang;
    const char* after;
    int caretX;
  };
  // A tag still open gets its closing tag, in its own letter case, with the caret between: 15
  // characters and the typed one put it at 17. BR and IMG take none, nor do a closing tag, the
  // start of a comment or of a PHP block, text after a finished tag, or a page of another
  // language.
  const Case cases[] = {{"<table border=1", 0, "<table border=1></table>", 17},
                        {"<TD", 0, "<TD></TD>", 5},
                        {"<br", 0, "<br>", 5},
                        {"<img src=x", 0, "<img src=x>", 12},
                        {"</p", 0, "</p>", 5},
                        {"<!--", 0, "<!-->", 6},
                        {"<?php", 0, "<?php>", 7},
                        {"<p>text", 0, "<p>text>", 9},
                        {"<table", 1, "<table>", 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    TMyEdit* page = Page(c.before, c.lang);
    Key(page, '>');
    EXPECT_EQ(page->GetText(), c.after);
    EXPECT_EQ(page->CaretX(), c.caretX);
    form->ClosePage(page, false, true);
  }
}

TEST_F(EditingTest, TypedSoftBreakKeepsTheCharacterAndSavesWithoutTheMarker) {
  user->EditorOpt.BreakLine = true;
  const std::string file = testenv::FreshDir("softbreak") + "a.txt";
  ASSERT_TRUE(WriteFileBytes(file, "word word word¬\r\n"_w));
  user->EditorOpt.RightEdge = 8;

  // A file holding the marker sequence itself gets no typed breaks.
  form->OpenDocument(file);
  TMyEdit* held = form->ActiveEditor();
  // Column 15 is between the last word and the marker. The line is well past the edge of 8, yet
  // the count stays 2: the text line and the empty one after its line end.
  held->SetCaretXY({15, 1});
  Key(held, ' ');
  EXPECT_EQ(held->Lines().Count(), 2);
  EXPECT_EQ(std::string(held->Lines().Get(0)), "word word word ¬"_w);
  ASSERT_TRUE(form->SaveEditor(held, false));
  EXPECT_EQ(testenv::Slurp(file), "word word word ¬\r\n"_w);
  form->ClosePage(held, false, true);

  TMyEdit* page = Page("word word");
  page->FLangIndex = -1;
  Key(page, ',');
  Key(page, 'x');
  // The comma stays on the first line, 10 characters long and beyond the edge, and x goes on the
  // next. Saving joins them again without marker or line break, as the last check shows.
  EXPECT_EQ(page->Lines().Count(), 2);
  EXPECT_EQ(std::string(page->Lines().Get(0)), "word word,¬");
  const std::string target = testenv::FreshDir("softbreak2") + "b.txt";
  testenv::Desktop().fileAnswers.push_back({target});
  ASSERT_TRUE(form->SaveEditorAs());
  EXPECT_EQ(testenv::Slurp(target), "word word,x");
}

TEST_F(EditingTest, IndentAndUnindentFollowTheLineAbove) {
  struct Case {
    const char* command;
    const char* text;  // the caret on the last line, column caretX
    int caretX;
    const char* lastLine;
    int caretAfter;
  };
  // An indented line above sets the depth: its 2 spaces move the caret from 2 to 4. Otherwise the
  // caret goes to the next stop of 4, so column 2 gets 3 spaces and lands on 5. Unindent takes 4
  // spaces, or just the one there is in the fourth row, and the caret is held at 1 when 3 less 4
  // would pass the line's start.
  const Case cases[] = {
      {"AddIndentBtn", "  a\r\nb", 2, "  b", 4},    {"AddIndentBtn", "a\r\nb", 1, "    b", 5},
      {"AddIndentBtn", "b", 2, "   b", 5},          {"UnIndentBtn", "        a\r\n x", 9, "x", 8},
      {"UnIndentBtn", "a\r\n      x", 8, "  x", 4}, {"UnIndentBtn", "      x", 3, "  x", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.text);
    TMyEdit* page = Page(c.text, -1);
    page->SetCaretX(c.caretX);
    form->Action(c.command)->DirectClick();
    EXPECT_EQ(std::string(page->Lines().Get(page->Lines().Count() - 1)), c.lastLine);
    EXPECT_EQ(page->CaretX(), c.caretAfter);
    form->ClosePage(page, false, true);
  }
}

// Whole selected lines move by the indent keys and buttons, and stay.
TEST_F(EditingTest, WorkingDayIndentKeysAndButtonsMoveTheSelectedLines) {
  user->EditorOpt.Tab2Spases = true;
  struct Case {
    const char* command;  // or the key below
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool indent;
  };
  const Case cases[] = {
      {"", Qt::Key_Tab, Qt::NoModifier, true},
      {"", Qt::Key_Backtab, Qt::ShiftModifier, false},
      {"", Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier, true},
      {"", Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier, false},
      {"AddIndentBtn", Qt::Key_unknown, Qt::NoModifier, true},
      {"UnIndentBtn", Qt::Key_unknown, Qt::NoModifier, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command +
                 QKeySequence(QKeyCombination(c.modifiers, c.key)).toString().toStdString());
    TMyEdit* page = Page(c.indent ? "a\r\nb\r\nc" : "        a\r\n        b\r\nc", -1);
    // The selection ends at column 1 of the third line, so it covers two whole lines and c must
    // not move. The unindent rows start at 8 spaces, so that both directions end at 4.
    page->SetCaretAndSelection({1, 3}, {1, 1}, {1, 3});
    if (*c.command) {
      form->Action(c.command)->DirectClick();
    } else {
      QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
      QApplication::sendEvent(page, &press);
    }
    EXPECT_EQ(page->GetText(), "    a\r\n    b\r\nc");
    form->ClosePage(page, false, true);
  }
}

TEST_F(EditingTest, ColourDialogInsertsAFontPairOrReplacesTheSelectedColour) {
  user->SyntaxOpt.Lowercase = false;
  TMyEdit* page = Page("text", -1);
  page->SelectAll();
  // The colour numbers hold red in the lowest byte, so 0x0000FF is written #FF0000. Answers are
  // used in order; the fourth call finds none left, which counts as a cancel.
  testenv::Desktop().colorAnswers = {0x0000FF, 0x00FF00, 0xFF0000};
  form->InsertColor("FONT");
  EXPECT_EQ(page->GetText(), "<FONT COLOR=\"#FF0000\">text</FONT>");

  page->SetText("color=red");
  page->SetCaretAndSelection({10, 1}, {7, 1}, {10, 1});
  form->InsertColor("");
  EXPECT_EQ(page->GetText(), "color=#00FF00");

  page->SetText("#123456");  // the word keeps its own "#"
  page->SetCaretAndSelection({8, 1}, {2, 1}, {8, 1});
  form->InsertColor("");
  EXPECT_EQ(page->GetText(), "#0000FF");

  form->InsertColor("FONT");  // cancelled: nothing changes
  EXPECT_EQ(page->GetText(), "#0000FF");
}

TEST_F(EditingTest, ArrowsWrapAtLineEnds) {
  TMyEdit* page = Page("ab\r\ncd", -1);
  page->SetCaretXY({3, 1});
  QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
  QApplication::sendEvent(page, &right);
  EXPECT_EQ(page->CaretXY(), (TBufferCoord{1, 2}));
  QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
  QApplication::sendEvent(page, &left);
  EXPECT_EQ(page->CaretXY(), (TBufferCoord{3, 1}));
}

TEST_F(EditingTest, StatusBarShowsCaretModifiedAndInsertMode) {
  TMyEdit* page = Page("ab\r\ncd", -1);
  page->SetCaretXY({2, 2});
  page->SetSelText("x");
  EXPECT_EQ(form->StatusPanel(0)->text(), "2:3");
  EXPECT_EQ(form->StatusPanel(1)->text(), QString::fromUtf8("Изменен"));
  EXPECT_EQ(form->StatusPanel(2)->text(), QString::fromUtf8("Вставка"));
  auto* tabs = form->findChild<QTabWidget*>("EditPages");
  const int tab = tabs->indexOf(page);
  const QIcon modified = tabs->tabIcon(tab);
  EXPECT_FALSE(modified.isNull());  // the modified picture
  page->SetInsertMode(false);
  EXPECT_EQ(form->StatusPanel(2)->text(), QString::fromUtf8("Замена"));
  // More typing leaves the tab as it is: a new picture would lay out and repaint the whole window.
  page->SetSelText("y");
  // An equal cache key means the very same icon, not just a similar one.
  EXPECT_EQ(tabs->tabIcon(tab).cacheKey(), modified.cacheKey());
  page->SetModified(false);
  EXPECT_TRUE(tabs->tabIcon(tab).isNull());
}

TEST_F(EditingTest, HelpAtTheCaretLooksUpTheSelectionOrTheWord) {
  TMyEdit* page = Page("<table border=1> two words", -1);
  page->SetCaretXY({3, 1});
  form->Action("HelpcontextM")->DirectClick();
  // Columns 18 to 27 hold both words and the space between; a selection is looked up whole, not
  // just the word at the caret.
  page->SetCaretAndSelection({27, 1}, {18, 1}, {27, 1});
  form->Action("HelpcontextM")->DirectClick();
  EXPECT_EQ(testenv::Desktop().helpKeywords, (std::vector<std::string>{"table", "two words"}));
}

TEST_F(EditingTest, EscapingExceptionsAreReportedAndThePagesKept) {
  TMyEdit* page = Page("kept", -1);
  Launchers()["Options"] = [](const TLaunchPlace&) -> int {
    throw std::runtime_error("options failed");
  };
  form->UpdateMenuStates();
  form->Action("OptionsToolsM")->DirectClick();
  const auto original = page->OnKeyPress;
  // The handler that was there still runs first. The throw then leaves before the character is
  // entered, which is why the text is still "kept" at the end.
  page->OnKeyPress = [original](TCustomCodeEdit* editor, char& key) {
    original(editor, key);
    if (key == '!') throw std::runtime_error("key failed");
  };
  Key(page, '!');
  ASSERT_EQ(form->MessList()->count(), 2);
  EXPECT_TRUE(form->MessList()->item(0)->text().contains("options failed"));
  EXPECT_TRUE(form->MessList()->item(1)->text().contains("key failed"));
  EXPECT_EQ(form->PageCount(), 1);
  EXPECT_EQ(page->GetText(), "kept");
}

}  // namespace
}  // namespace shelltest
