// The editor control's state: coordinates, paint lock, keyboard input and property setters.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScrollBar>

#include "platform/keys/keycodes.h"
#include "platform/text/wintext.h"
#include "tests/editor/editor_fixture.h"
#include "tests/editor/stub_highlighter.h"
#include "tests/support/test_fonts.h"

namespace {

class ControlTest : public EditorFixture {};

// The nearest mapping rounds the offset in cells to a whole number, and a tie goes to the even
// one: half a cell gives 0 and so column 1, one and a half gives 2 and column 3, two and a half
// also gives 2 and column 3. The plain mapping drops the fraction, so one and a half cells is
// still column 2. Left of the text both stop at column 1.
TEST_F(ControlTest, PixelToDisplayRoundsHalvesToEvenOnlyInTheNearestMapping) {
  QFont font(testfonts::Fixed());
  font.setPixelSize(13);
  edit.SetFont(font);
  int cw = edit.CharWidth();
  ASSERT_EQ(cw % 2, 0) << "the half-cell cases need an even cell width";
  // The text area starts two pixels right of the gutter, so the offsets in the cases count from
  // there.
  int text = edit.GutterWidth() + 2;
  struct {
    int dx;  // pixels right of the text area's left edge
    int nearest, plain;
  } cases[] = {
      {0, 1, 1},          {cw / 2, 1, 1},     {cw / 2 + 1, 2, 1}, {cw, 2, 2},
      {3 * cw / 2, 3, 2}, {5 * cw / 2, 3, 3}, {-cw, 1, 1},
  };
  for (auto c : cases) {
    EXPECT_EQ(edit.PixelToDisplayNearest(text + c.dx, 0).Column, c.nearest) << c.dx;
    EXPECT_EQ(edit.PixelToDisplay(text + c.dx, 0).Column, c.plain) << c.dx;
  }
  int lh = edit.LineHeight();
  // Rows change exactly at multiples of the line height: the last pixel of the third row still
  // belongs to it, and the next one starts row 4.
  EXPECT_EQ(edit.PixelToDisplay(text, 3 * lh - 1).Row, 3);
  EXPECT_EQ(edit.PixelToDisplay(text, 3 * lh).Row, 4);
  // The nearest mapping keeps y inside the visible rows.
  EXPECT_EQ(edit.PixelToDisplayNearest(text, 100000).Row, edit.LinesInWindow());
  // Columns and rows are 1-based, so column 3 of row 2 lies two cells right and one line height
  // down.
  EXPECT_EQ(edit.DisplayToPixel({3, 2}), QPoint(text + 2 * cw, lh));
}

TEST_F(ControlTest, DisplayAndBufferPositionsFollowTabs) {
  edit.SetTabWidth(4);
  SetText("a\tb\r\n\tx");
  // With tab width 4 the tab after "a" fills columns 2 to 4, which puts "b" in column 5. Past the
  // end of a line each further index adds one column, so index 6 is column 8, and on a line that
  // does not exist the index is the column.
  struct {
    TBufferCoord buffer;
    int column;
  } toDisplay[] = {{{1, 1}, 1}, {{2, 1}, 2}, {{3, 1}, 5}, {{4, 1}, 6},
                   {{6, 1}, 8}, {{1, 2}, 1}, {{2, 2}, 5}, {{7, 9}, 7}};
  for (auto c : toDisplay)
    EXPECT_EQ(edit.BufferToDisplayPos(c.buffer).Column, c.column)
        << c.buffer.Char << "," << c.buffer.Line;
  // The way back is not one to one: columns 2, 3 and 4 all lie in the tab and give its index 2,
  // and column 4 of the second line gives the leading tab's index 1.
  struct {
    TDisplayPoint display;
    int chars;
  } toBuffer[] = {{{1, 1}, 1}, {{2, 1}, 2}, {{3, 1}, 2}, {{4, 1}, 2}, {{5, 1}, 3},
                  {{8, 1}, 6}, {{4, 2}, 1}, {{5, 2}, 2}, {{6, 2}, 3}};
  for (auto c : toBuffer)
    EXPECT_EQ(edit.DisplayToBufferPos(c.display).Char, c.chars)
        << c.display.Column << "," << c.display.Row;
  edit.SetLeftChar(1);
  EXPECT_EQ(edit.BufferToPixel({3, 1}).x(), X(5));
}

// Locks nest. The inner unlock must neither report nor refresh the scroll bars; the outer one
// clears the dirty flag and sends a single report that joins the caret and selection changes.
TEST_F(ControlTest, PaintLockDefersStatusChangesToTheOutermostUnlock) {
  SetText("abc\r\ndef\r\nghi");
  std::vector<TCodeStatusChanges> reports;
  edit.OnStatusChange = [&](TCustomCodeEdit*, TCodeStatusChanges changes) {
    reports.push_back(changes);
  };
  edit.BeginUpdate();
  edit.BeginUpdate();
  edit.SetCaretXY({2, 2});
  edit.SetBlockEnd({3, 3});
  edit.EndUpdate();
  EXPECT_TRUE(reports.empty());
  EXPECT_TRUE(edit.StateFlags() & esScrollBarsDirty);
  edit.EndUpdate();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], scCaretX | scCaretY | scSelection);
  EXPECT_FALSE(edit.StateFlags() & esScrollBarsDirty);

  reports.clear();
  edit.SetReadOnly(true);  // outside a lock: at once
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], scReadOnly);
}

// Records the order in which the input path reaches handlers and commands.
class KeyOrderTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    // A hook consumes a key by setting it to 0. Each one logs before it does so, and the log
    // therefore holds the value the hook was given.
    edit.OnKeyDown = [this](TCustomCodeEdit*, TKeyCode& key, TShiftState) {
      log.push_back("down " + std::to_string(key));
      if (consumeInKeyDown) key = 0;
    };
    edit.OnKeyPress = [this](TCustomCodeEdit*, char& key) {
      log.push_back(std::string("press ") + key);
      if (consumeInKeyPress) key = 0;
    };
    edit.KbdHandler().AddKeyDownHandler(TKeyEventMethod::Of<&KeyOrderTest::ChainKeyDown>(this));
    edit.OnCommandProcessed = [this](TCustomCodeEdit*, TCodeEditorCommand& command, char& c,
                                     const void* data) {
      std::string entry = "command " + CommandToText(command);
      // A one-byte character comes in c. When c is 0, the character's UTF-8 bytes are in data as a
      // null-terminated string.
      if (command == ecChar)
        entry += std::string(" ") + (c != 0 ? std::string(1, c) : static_cast<const char*>(data));
      if (command == ecImeStr) entry += std::string(" ") + static_cast<const char*>(data);
      log.push_back(entry);
    };
  }
  void ChainKeyDown(QObject*, TKeyCode& key, TShiftState) {
    log.push_back("chain " + std::to_string(key));
    if (consumeInChain) key = 0;
  }
  // sendEvent delivers before it returns, so the log is complete after each call and the event can
  // live on the stack.
  void Type(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent event(QEvent::KeyPress, qtKey, modifiers, text);
    QApplication::sendEvent(&edit, &event);
  }

  std::vector<std::string> log;
  bool consumeInKeyDown = false;
  bool consumeInChain = false;
  bool consumeInKeyPress = false;
};

TEST_F(KeyOrderTest, TypedLetterRunsKeyDownThenKeyPressThenChar) {
  Type(Qt::Key_A, Qt::NoModifier, "a");
  EXPECT_EQ(log, (std::vector<std::string>{"down 65", "chain 65", "press a", "command ecChar a"}));
}

// Ctrl+C also carries the control character 3 as its text. If it were not swallowed, a key press
// or an ecChar would follow the copy command in the log.
TEST_F(KeyOrderTest, BoundKeyBecomesACommandAndItsCharacterIsSwallowed) {
  Type(Qt::Key_C, Qt::ControlModifier, QString(QChar(3)));
  EXPECT_EQ(log, (std::vector<std::string>{"down 67", "chain 67", "command ecCopy"}));
}

// The chained handler runs even after OnKeyDown has consumed the key, and then sees 0. Consumed in
// either place, Return never reaches its command.
TEST_F(KeyOrderTest, KeyDownHandlerConsumesTheKeyBeforeItsBinding) {
  consumeInKeyDown = true;
  Type(Qt::Key_Return, Qt::NoModifier, "");
  EXPECT_EQ(log, (std::vector<std::string>{"down 13", "chain 0"}));
  log.clear();
  consumeInKeyDown = false;
  consumeInChain = true;
  Type(Qt::Key_Return, Qt::NoModifier, "");
  EXPECT_EQ(log, (std::vector<std::string>{"down 13", "chain 13"}));
}

TEST_F(KeyOrderTest, KeyPressHookConsumesTheCharacterBeforeItIsInserted) {
  consumeInKeyPress = true;
  Type(Qt::Key_B, Qt::NoModifier, "b");
  EXPECT_EQ(log, (std::vector<std::string>{"down 66", "chain 66", "press b"}));
}

// A character beyond ASCII comes whole, as UTF-8; the key-press handlers see ASCII ones only.
TEST_F(KeyOrderTest, CyrillicTypingAndInputMethodTextArriveAsWholeCharacters) {
  // These two characters leave neither key-down nor key-press entries in the log, only their
  // ecChar commands. The committed word arrives as one ecImeStr, not letter by letter.
  Type(0x0436, Qt::NoModifier, QString::fromUtf8("ж"));
  Type(Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("Ё"));
  QInputMethodEvent ime;
  ime.setCommitString(QString::fromUtf8("мир"));
  QApplication::sendEvent(&edit, &ime);
  Type(Qt::Key_X, Qt::NoModifier, "x");  // nothing after the input method is swallowed
  std::vector<std::string> expected = {
      "command ecChar ж", "command ecChar Ё", "command ecImeStr мир", "down 88",
      "chain 88",         "press x",          "command ecChar x"};
  EXPECT_EQ(log, expected);
}

TEST_F(ControlTest, PropertySettersClamp) {
  // Tab widths are held between 1 and 256.
  struct {
    int value, stored;
  } tabs[] = {{0, 1}, {-5, 1}, {4, 4}, {256, 256}, {300, 256}};
  for (auto c : tabs) {
    edit.SetTabWidth(c.value);
    EXPECT_EQ(edit.TabWidth(), c.stored) << c.value;
  }
  edit.SetMaxScrollWidth(0);
  EXPECT_EQ(edit.MaxScrollWidth(), 1);

  int height = edit.LineHeight();
  edit.SetExtraLineSpacing(3);
  EXPECT_EQ(edit.LineHeight(), height + 3);
  edit.SetExtraLineSpacing(-1000);
  EXPECT_EQ(edit.LineHeight(), 1) << "a row never vanishes";
  edit.SetExtraLineSpacing(0);

  std::string text;
  for (int i = 1; i <= 50; ++i) text += "line " + std::to_string(i) + "\r\n";
  SetText(text);
  // The widget's height less the viewport's is what the frame and bars take; adding twenty line
  // heights makes exactly twenty rows visible.
  edit.resize(edit.width(), edit.height() - edit.viewport()->height() + 20 * edit.LineHeight());
  ASSERT_EQ(edit.LinesInWindow(), 20);
  edit.SetTopLine(1000);
  // The last row of the window stops at the last line: 50 lines less 20 rows, plus 1, is 31.
  EXPECT_EQ(edit.TopLine(), 31);
  EXPECT_EQ(edit.verticalScrollBar()->value(), 31) << "the bar follows";
  edit.SetTopLine(-4);
  EXPECT_EQ(edit.TopLine(), 1);
  edit.verticalScrollBar()->setValue(7);  // the user drags the bar
  EXPECT_EQ(edit.TopLine(), 7);
}

TEST_F(ControlTest, SettingOptionsToTheirValueReportsNothing) {
  int reports = 0;
  edit.OnStatusChange = [&](TCustomCodeEdit*, TCodeStatusChanges) { ++reports; };
  edit.SetOptions(edit.Options());
  EXPECT_EQ(reports, 0);
  SetText("abc");
  // With this option the caret may stand beyond the three letters of the line. Taking the option
  // away has to move a caret already out there, here from 10 to 4, just after the last letter.
  edit.SetOptions(edit.Options() | eoScrollPastEol);
  edit.SetCaretXY({10, 1});
  EXPECT_EQ(edit.CaretX(), 10);
  edit.SetOptions(edit.Options() & ~eoScrollPastEol);
  EXPECT_EQ(edit.CaretX(), 4) << "back to the end of the line";
}

// The expected widths come from a drawer on the editor's own font. The style is changed while the
// highlighter is attached, so the editor has to measure its cell again without a new
// SetHighlighter call.
TEST_F(ControlTest, BoldAttributeWidensTheCellToTheBoldFace) {
  TTextDrawer drawer(fsBold, edit.Font());
  int boldWidth = drawer.CellWidth();
  drawer.SetMeasureStyle(0);
  int plainWidth = drawer.CellWidth();
  TStubHighlighter highlighter;
  highlighter.key_->SetStyle(0);
  edit.SetHighlighter(&highlighter);
  EXPECT_EQ(edit.CharWidth(), plainWidth);
  highlighter.key_->SetStyle(fsBold);
  EXPECT_EQ(edit.CharWidth(), boldWidth);
  EXPECT_GE(boldWidth, plainWidth);
}

TEST_F(ControlTest, FreedHighlighterIsDropped) {
  auto highlighter = std::make_unique<TStubHighlighter>();
  edit.SetHighlighter(highlighter.get());
  SetText("A b");
  // The editor still holds a plain pointer here. It must let go when the highlighter is destroyed,
  // or the paint below would use freed memory.
  highlighter.reset();
  EXPECT_EQ(edit.Highlighter(), nullptr);
  EXPECT_NO_THROW(Render());
}

TEST_F(ControlTest, ColumnSelectionTextIsWhatADeleteTakesAndPaddedForOthers) {
  SetText("abcdef\r\nab\r\nabcdef");
  edit.SetSelectionMode(smColumn);
  // The block covers columns 2 to 4. The middle line has only column 2 of it, so its selected text
  // is "b", while the padded text fills that row with two blanks to the block's width of three.
  edit.SetCaretAndSelection({5, 3}, {2, 1}, {5, 3});
  EXPECT_EQ(edit.GetSelText(), "bcd\r\nb\r\nbcd");
  EXPECT_EQ(edit.PaddedColumnText(), "bcd\r\nb  \r\nbcd");
  edit.SetSelectionMode(smLine);
  // Line mode takes whole lines: both bounds stand at character 1, yet the last line is included
  // in full.
  edit.SetCaretAndSelection({1, 3}, {1, 2}, {1, 3});
  EXPECT_EQ(edit.GetSelText(), "ab\r\nabcdef") << "no break after the last line";
  edit.SetSelectionMode(smNormal);
  // Normal mode runs from character 5 of the first line up to, but not including, character 3 of
  // the second.
  edit.SetCaretAndSelection({3, 2}, {5, 1}, {3, 2});
  EXPECT_EQ(edit.GetSelText(), "ef\r\nab");
}

}  // namespace
