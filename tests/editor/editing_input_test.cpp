// Keyboard and mouse input of a shown editor, sent as Qt events: typing, navigation keys,
// auto-indent, selecting with the mouse and scrolling at the edge, double click, the wheel,
// and dragging text within one editor and between two.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include "editor/control/dragdata.h"
#include "editor/control/scrollhint.h"
#include "platform/text/wintext.h"
#include "tests/editor/input_fixture.h"

namespace {

// Drives a shown editor through synthetic Qt events and direct commands, and checks text, caret,
// selection and scroll position after each step. Most tests load a text, which also clears the
// undo list, then send input and compare. Expected rows and pixels are computed from the editor's
// own window size, line height and gutter width, so they do not depend on the font. The drag tests
// send the enter, move and drop events themselves instead of running a real drag, and use a second
// editor where source and target must differ.
TEST_F(InputTest, TypingCyrillicKeys) {
  Load("", {1, 1});
  TypeText(QString::fromUtf8("Жёлтый дом"));
  EXPECT_EQ(edit.GetText(), "Жёлтый дом");
  // The column counts letters: ten letters put the caret at 11, although Cyrillic letters take two
  // bytes each in the text.
  EXPECT_EQ(edit.CaretColumn(), 11);
  // The ten keys form one undo step, so a single Ctrl+Z empties the text.
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(edit.GetText(), "");
}

TEST_F(InputTest, NavigationKeys) {
  std::string text;
  for (int i = 1; i <= 100; ++i) text += "line " + std::to_string(i) + "\n";
  Load(text + "end", {1, 1});
  Key(Qt::Key_Right);
  Key(Qt::Key_Down);
  EXPECT_EQ(edit.CaretXY(), (TBufferCoord{2, 2}));
  Key(Qt::Key_End);
  EXPECT_EQ(edit.CaretXY(), (TBufferCoord{7, 2}));
  Key(Qt::Key_Home);
  EXPECT_EQ(edit.CaretXY(), (TBufferCoord{1, 2}));
  int page = edit.LinesInWindow();
  ASSERT_GT(page, 2);
  Key(Qt::Key_PageDown);
  // Caret and top line move by the same number of rows, so the caret keeps its place in the
  // window.
  EXPECT_EQ(edit.CaretY(), 2 + page);
  EXPECT_EQ(edit.TopLine(), 1 + page);
  Key(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(edit.CaretXY(), (TBufferCoord{4, 101}));
  EXPECT_GE(101, edit.TopLine());
  EXPECT_LE(101, edit.TopLine() + edit.LinesInWindow() - 1) << "the caret stays in view";
  Key(Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(edit.CaretXY(), (TBufferCoord{1, 1}));
  // Shift+Ctrl+Home selects backwards: the caret is at the start, while the end point stays where
  // the selection began.
  EXPECT_EQ(edit.GetSelectionEndPoint(), (TBufferCoord{4, 101}));
  EXPECT_EQ(edit.TopLine(), 1);
}

// A Cyrillic key has no virtual key: only its text arrives, so nothing may be left to swallow it.
TEST_F(InputTest, KeysWithoutTextNeverEatTheNextCharacter) {
  Load("ab", {1, 1});
  Key(Qt::Key_Right);
  TypeText(QString::fromUtf8("Ж"));
  // Left and Right lead back to the same place, so ё lands right after Ж. Neither key brings text,
  // and neither may cost the next character.
  Key(Qt::Key_Left);
  Key(Qt::Key_Right);
  TypeText(QString::fromUtf8("ё"));
  Key(Qt::Key_X, Qt::NoModifier, "x");
  EXPECT_EQ(edit.GetText(), "aЖёxb"_w);
}

TEST_F(InputTest, EndKeyScrollsALineLongerThanTheScrollWidthIntoView) {
  // The line below has 2001 characters and must be longer than this width for the test to mean
  // anything.
  ASSERT_EQ(edit.MaxScrollWidth(), 1024);
  Load(std::string(2000, 'a') + "z", {1, 1});
  Key(Qt::Key_End);
  EXPECT_EQ(edit.CaretXY(), (TBufferCoord{2002, 1}));
  EXPECT_LE(edit.LeftChar(), 2001);
  EXPECT_GT(edit.LeftChar() + edit.CharsInWindow(), 2002) << "the caret is in view";
  // The bar's range has to grow with the line, or it could not show the position the editor
  // scrolled to.
  EXPECT_GE(edit.horizontalScrollBar()->maximum(), edit.LeftChar());
}

TEST_F(InputTest, ScrollAndPageCommands) {
  std::string text;
  for (int i = 1; i <= 100; ++i) text += "line\n";
  Load(text, {3, 10});
  int rows = edit.LinesInWindow();
  ASSERT_GT(rows, 5);
  edit.SetTopLine(5);
  Run(ecScrollDown);
  EXPECT_EQ(edit.TopLine(), 6);
  EXPECT_EQ(edit.CaretXY(), (TBufferCoord{3, 10})) << "the caret stays while it is in view";
  Run(ecPageTop);
  EXPECT_EQ(edit.CaretXY(), (TBufferCoord{3, 6}));
  Run(ecScrollDown);
  EXPECT_EQ(edit.CaretY(), 7) << "the caret is pushed down with the top row";
  Run(ecSelPageBottom);
  EXPECT_EQ(edit.CaretY(), 7 + rows - 1);
  EXPECT_EQ(edit.BlockBegin(), (TBufferCoord{3, 7}));
  edit.SetOptions(edit.Options() | eoHalfPageScroll | eoScrollByOneLess);
  Run(ecPageUp);
  // A half page less one row: with 20 rows the caret goes up by 9. A page command without
  // selecting also drops the selection.
  EXPECT_EQ(edit.CaretY(), 7 + rows - 1 - (rows / 2 - 1));
  EXPECT_FALSE(edit.SelAvail());
}

TEST_F(InputTest, ModeAndMarkerCommands) {
  Load("alpha\nbeta", {2, 2});
  // Each command changes a separate piece of state, which is checked at once. The marker is set at
  // (2,2), and the caret is moved away first so that the jump back shows.
  Run(ecColumnSelect);
  EXPECT_EQ(edit.SelectionMode(), smColumn);
  Run(ecToggleMode);
  EXPECT_FALSE(edit.InsertMode());
  Run(ecSetMarker5);
  edit.SetCaretXY({1, 1});
  Run(ecGotoMarker5);
  EXPECT_EQ(edit.CaretXY(), (TBufferCoord{2, 2}));
  std::string help;
  edit.OnContextHelp = [&](TCustomCodeEdit*, const std::string& word) { help = word; };
  Run(ecContextHelp);
  EXPECT_EQ(help, "beta");
  // Clearing everything takes the bookmarks and the undo history with it, not just the text.
  Run(ecClearAll);
  EXPECT_EQ(edit.GetText(), "");
  EXPECT_EQ(edit.Bookmark(5), nullptr);
  EXPECT_FALSE(edit.IsUndoAvailable());
}

TEST_F(InputTest, FocusChangesAreCommands) {
  std::vector<TCodeEditorCommand> seen;
  edit.OnCommandProcessed = [&](TCustomCodeEdit*, TCodeEditorCommand& command, char&, const void*) {
    seen.push_back(command);
  };
  // Sent straight to the editor, so the result does not depend on which window the desktop makes
  // active. Losing focus is command 481, gaining it 480.
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(&edit, &out);
  QFocusEvent in(QEvent::FocusIn);
  QApplication::sendEvent(&edit, &in);
  EXPECT_EQ(seen, (std::vector<TCodeEditorCommand>{481, 480}));
}

TEST_F(InputTest, HomeAndEndToggleByKeys) {
  edit.SetOptions(edit.Options() | eoEnhanceHomeKey);
  // The word fills columns 3 to 5 between two blanks on either side. Home goes to its start at 3,
  // then to 1; End goes behind it to 6, then behind the trailing blanks to 8.
  Load("  abc  ", {4, 1});
  Key(Qt::Key_Home);
  EXPECT_EQ(edit.CaretX(), 3);
  Key(Qt::Key_Home);
  EXPECT_EQ(edit.CaretX(), 1);
  Key(Qt::Key_End);
  EXPECT_EQ(edit.CaretX(), 6);
  Key(Qt::Key_End);
  EXPECT_EQ(edit.CaretX(), 8);
}

TEST_F(InputTest, EnterIndentsLikeTheLineAbove) {
  Load("", {1, 1});
  TypeText("    if");
  Key(Qt::Key_Return, Qt::NoModifier, "\r");
  TypeText("x");
  EXPECT_EQ(FromCrLf(edit.GetText()), "    if\n    x");
  Key(Qt::Key_Return, Qt::NoModifier, "\r");
  Key(Qt::Key_Return, Qt::NoModifier, "\r");
  EXPECT_EQ(edit.CaretXY(), (TBufferCoord{5, 4}));
  EXPECT_EQ(FromCrLf(edit.GetText()), "    if\n    x\n    \n    ");
}

TEST_F(InputTest, KeyDownHandlerCanConsumeAKey) {
  Load("ab", {3, 1});
  // The key is passed by reference; setting it to 0 stops the editor from acting on it, and the
  // caret stays at 3 instead of going to 2.
  edit.OnKeyDown = [](TCustomCodeEdit*, TKeyCode& key, TShiftState) { key = 0; };
  Key(Qt::Key_Left);
  EXPECT_EQ(edit.CaretX(), 3);
}

TEST_F(InputTest, DragSelectScrollsAtTheBottomEdge) {
  std::string text;
  for (int i = 1; i <= 200; ++i) text += "row " + std::to_string(i) + "\n";
  Load(text, {1, 1});
  Mouse(edit, QEvent::MouseButtonPress, Pixel(edit, {1, 2}), Qt::LeftButton);
  Mouse(edit, QEvent::MouseMove, Pixel(edit, {3, 4}), Qt::LeftButton);
  EXPECT_EQ(edit.GetSelText(), CrLf("row 2\nrow 3\nro"));
  // Three line heights below the last row, outside the text area.
  int below = edit.LinesInWindow() * edit.LineHeight() + 3 * edit.LineHeight();
  // A single move is sent. The scrolling that follows must come from the timer, as no further
  // mouse event arrives.
  Mouse(edit, QEvent::MouseMove, QPoint(edit.GutterWidth() + 20, below), Qt::LeftButton);
  EXPECT_TRUE(testenv::WaitFor([&] { return edit.TopLine() > 2; })) << "the timer scrolled";
  EXPECT_GT(edit.CaretY(), edit.LinesInWindow());
  // The anchor stays at the pressed position while the caret follows the scrolling.
  EXPECT_EQ(edit.BlockBegin(), (TBufferCoord{1, 2}));
  EXPECT_EQ(edit.BlockEnd(), edit.CaretXY());
  Mouse(edit, QEvent::MouseButtonRelease, QPoint(edit.GutterWidth() + 20, below), Qt::NoButton);
  int top = edit.TopLine();
  testenv::Wait(250);  // past the next ticks of the scroll timer, had it run on
  EXPECT_EQ(edit.TopLine(), top) << "scrolling stops on release";
}

TEST_F(InputTest, DoubleClickSelectsTheWord) {
  Load("alpha beta gamma", {1, 1});
  QPoint at = Pixel(edit, {8, 1});
  // The order in which Qt delivers a double click. The last release must not collapse the word
  // that the double click selected, columns 7 to 10, with the caret behind it at 11.
  Mouse(edit, QEvent::MouseButtonPress, at, Qt::LeftButton);
  Mouse(edit, QEvent::MouseButtonRelease, at, Qt::NoButton);
  Mouse(edit, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
  Mouse(edit, QEvent::MouseButtonRelease, at, Qt::NoButton);
  EXPECT_EQ(edit.GetSelText(), "beta");
  EXPECT_EQ(edit.CaretXY(), (TBufferCoord{11, 1}));
}

TEST_F(InputTest, ClickOnSelectionWithoutMovingCollapsesIt) {
  Load("alpha beta", {6, 1}, {1, 1});
  QPoint at = Pixel(edit, {3, 1});
  // The press cannot decide yet between a drag and a click, so the selection is kept. A release at
  // the same point settles it as a click and puts the caret there.
  Mouse(edit, QEvent::MouseButtonPress, at, Qt::LeftButton);
  EXPECT_TRUE(edit.SelAvail()) << "a press on the selection may start a drag";
  Mouse(edit, QEvent::MouseButtonRelease, at, Qt::NoButton);
  EXPECT_FALSE(edit.SelAvail());
  EXPECT_EQ(edit.CaretXY(), (TBufferCoord{3, 1}));
}

TEST_F(InputTest, GutterClickReportsTheLineAndTheMarkOnRelease) {
  Load("a\nb\nc", {1, 1});
  ASSERT_GT(edit.GutterWidth(), 4);
  edit.SetBookMark(0, 1, 2);
  struct Click {
    TMouseButton button;
    int line;
    // Null when the line has no mark; compared by address.
    TCodeEditMark* mark;
    bool operator==(const Click&) const = default;
  };
  std::vector<Click> seen;
  edit.OnGutterClick = [&](TCustomCodeEdit*, TMouseButton button, int, int, int line,
                           TCodeEditMark* mark) {
    seen.push_back({button, line, mark});
  };
  // The vertical middle of the second and third row: one and a half and two and a half line
  // heights.
  int row2 = edit.LineHeight() * 3 / 2, row3 = edit.LineHeight() * 5 / 2;
  Mouse(edit, QEvent::MouseButtonPress, QPoint(1, row2), Qt::LeftButton);
  EXPECT_TRUE(seen.empty()) << "a left click fires on release";
  Mouse(edit, QEvent::MouseButtonRelease, QPoint(1, row2), Qt::NoButton);
  Mouse(edit, QEvent::MouseButtonPress, QPoint(1, row3), Qt::LeftButton);
  Mouse(edit, QEvent::MouseButtonRelease, QPoint(1, row3), Qt::NoButton);
  // Pressed in the gutter but released over the text: this is no gutter click, so the list below
  // has two entries and not three.
  Mouse(edit, QEvent::MouseButtonPress, QPoint(1, row3), Qt::LeftButton);
  Mouse(edit, QEvent::MouseButtonRelease, Pixel(edit, {2, 3}), Qt::NoButton);
  EXPECT_EQ(seen, (std::vector<Click>{{mbLeft, 2, edit.Bookmark(0)}, {mbLeft, 3, nullptr}}));
}

TEST_F(InputTest, ClickHandsTheFocusToTheLastFocusControl) {
  Load("abc", {1, 1});
  QWidget popup(&edit);
  popup.setFocusPolicy(Qt::StrongFocus);
  popup.show();
  edit.AddFocusControl(&popup);
  Mouse(edit, QEvent::MouseButtonPress, Pixel(edit, {2, 1}), Qt::LeftButton);
  Mouse(edit, QEvent::MouseButtonRelease, Pixel(edit, {2, 1}), Qt::NoButton);
  // focusWidget() tells which widget inside the editor was last given the focus, and so works
  // without an active window.
  EXPECT_EQ(edit.focusWidget(), &popup);
  // Removed while the popup still exists, as it is a local of this test. The next click gives the
  // focus back to the editor.
  edit.RemoveFocusControl(&popup);
  Mouse(edit, QEvent::MouseButtonPress, Pixel(edit, {3, 1}), Qt::LeftButton);
  Mouse(edit, QEvent::MouseButtonRelease, Pixel(edit, {3, 1}), Qt::NoButton);
  EXPECT_EQ(edit.focusWidget(), &edit);
}

TEST_F(InputTest, PointerIsAnArrowOverTheSelection) {
  Load("alpha beta", {6, 1}, {1, 1});
  Mouse(edit, QEvent::MouseMove, Pixel(edit, {3, 1}), Qt::NoButton);
  EXPECT_EQ(edit.viewport()->cursor().shape(), Qt::ArrowCursor);
  Mouse(edit, QEvent::MouseMove, Pixel(edit, {8, 1}), Qt::NoButton);
  EXPECT_EQ(edit.viewport()->cursor().shape(), Qt::IBeamCursor);
  // The handler gets the shape by reference and has the last word over the editor's choice, from
  // the next mouse move on.
  edit.OnMouseCursor = [](TCustomCodeEdit*, const TBufferCoord&, Qt::CursorShape& cursor) {
    cursor = Qt::PointingHandCursor;
  };
  Mouse(edit, QEvent::MouseMove, Pixel(edit, {8, 1}), Qt::NoButton);
  EXPECT_EQ(edit.viewport()->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(InputTest, InputMethodTextInsertsAndOverwrites) {
  Load("abcd", {2, 1});
  // The command takes a plain pointer to the text, so the string must live until the call returns.
  std::string composed = "жы"_w;
  Run(ecImeStr, 0, composed.c_str());
  EXPECT_EQ(edit.GetText(), "a" + composed + "bcd");
  // Overwriting replaces as many characters as arrive: "XY" takes the place of "bc" and leaves d.
  edit.SetInsertMode(false);
  Run(ecImeStr, 0, "XY");
  EXPECT_EQ(edit.GetText(), "a" + composed + "XYd");
  edit.Undo();  // typing over is a deletion and an insert: a step of its own
  EXPECT_EQ(edit.GetText(), "a" + composed + "bcd");
  edit.Undo();
  EXPECT_EQ(edit.GetText(), "abcd");
  edit.Redo();
  edit.Redo();
  EXPECT_EQ(edit.GetText(), "a" + composed + "XYd") << "redo types over again";
  edit.Undo();
  edit.Undo();
  // The caret stands at 5, beyond the two characters of the line. The gap is filled with two
  // blanks before z, and undo removes them too and puts the caret back beyond the end.
  Load("ab", {5, 1});
  Run(ecImeStr, 0, "z");
  EXPECT_EQ(edit.GetText(), "ab  z");
  edit.Undo();
  EXPECT_EQ(State(), (EditState{"ab", {5, 1}, {5, 1}, {5, 1}}));
}

TEST_F(InputTest, ScrollHintStaysInsideTheTextAreaAndColoursOnlyItself) {
  std::string text;
  for (int i = 1; i <= 500; ++i) text += "line\n";
  Load(text, {1, 1});
  // This palette is shared by the tooltips of the whole application; the hint's colour must not
  // leak into it.
  QColor tooltipBase = QToolTip::palette().color(QPalette::ToolTipBase);
  edit.SetScrollHintColor(clLime);
  // Both placements of the hint are tried at the top, middle and end of the text, where it could
  // stick out of the area.
  for (TCodeEditorOptions follows : {0u, eoScrollHintFollows}) {
    edit.SetOptions((edit.Options() & ~eoScrollHintFollows) | follows);
    for (int top : {1, 250, 500}) {
      edit.SetTopLine(top);
      ShowScrollHint(edit);
      auto* hint = edit.viewport()->findChild<QLabel*>();
      ASSERT_NE(hint, nullptr);
      EXPECT_TRUE(hint->isVisible());
      EXPECT_TRUE(edit.viewport()->rect().contains(hint->geometry())) << top;
      // A point near the corner, away from the letters. clLime and Qt::green are the same colour.
      EXPECT_EQ(hint->grab().toImage().pixelColor(2, 2), QColor(Qt::green)) << "its background";
      // Compared with the top line the editor reports, not the one asked for.
      EXPECT_EQ(hint->text().toStdString(), "Top Line: " + std::to_string(edit.TopLine()));
    }
  }
  EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), tooltipBase);
  HideScrollHint(edit);
  // Hiding keeps the label for the next time, so it can still be found.
  EXPECT_FALSE(edit.viewport()->findChild<QLabel*>()->isVisible());
}

TEST(ScrollHint, Texts) {
  // The last row is top plus rows, but no more than the line count: 41 + 20 = 61 becomes 50, while
  // 1 + 20 = 21 stays.
  EXPECT_EQ(ScrollHintText(shfTopToBottom, 41, 20, 50), "41 - 50");
  EXPECT_EQ(ScrollHintText(shfTopToBottom, 1, 20, 50), "1 - 21");
  EXPECT_EQ(ScrollHintText(shfTopLineOnly, 41, 20, 50), "Top Line: 41");
}

TEST_F(InputTest, UserScrollingIsReported) {
  std::string text;
  for (int i = 1; i <= 200; ++i) text += "x\n";
  Load(text, {1, 1});
  std::vector<Qt::Orientation> seen;
  edit.OnScroll = [&](TCustomCodeEdit*, Qt::Orientation bar) { seen.push_back(bar); };
  edit.SetTopLine(20);
  EXPECT_TRUE(seen.empty()) << "the editor scrolling itself is no user scroll";
  // Moving the bar counts as the user's scrolling, in contrast to SetTopLine, and its value is the
  // top line itself.
  edit.verticalScrollBar()->setValue(30);
  EXPECT_EQ(edit.TopLine(), 30);
  EXPECT_EQ(seen, std::vector<Qt::Orientation>{Qt::Vertical});
}

TEST_F(InputTest, SidewaysWheelScrollsColumns) {
  Load(std::string(300, 'x') + "\ny", {1, 1});
  auto wheel = [&](QPoint delta) {
    QWheelEvent event(QPointF(50, 10), edit.viewport()->mapToGlobal(QPointF(50, 10)), QPoint(),
                      delta, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(edit.viewport(), &event);
  };
  // A notch is 120 units and moves three columns: 1 to 4. Two halves add up to the next notch, 4
  // to 7, and 240 the other way goes back six columns to 1.
  wheel({-120, 0});
  EXPECT_EQ(edit.LeftChar(), 4);
  wheel({-60, 0});
  EXPECT_EQ(edit.LeftChar(), 4) << "half a notch waits";
  wheel({-60, 0});
  EXPECT_EQ(edit.LeftChar(), 7);
  wheel({240, 0});
  EXPECT_EQ(edit.LeftChar(), 1);
  EXPECT_EQ(edit.TopLine(), 1);
}

TEST_F(InputTest, WheelScrollsThreeRowsPerNotch) {
  std::string text;
  for (int i = 1; i <= 200; ++i) text += "x\n";
  Load(text, {1, 1});
  edit.SetTopLine(50);
  // Half a notch is kept until the second half completes it; then the top goes up three rows from
  // 50 to 47.
  edit.DoMouseWheel(0, 60);
  EXPECT_EQ(edit.TopLine(), 50);
  edit.DoMouseWheel(0, 60);
  EXPECT_EQ(edit.TopLine(), 47);
  edit.DoMouseWheel(0, -120);
  EXPECT_EQ(edit.TopLine(), 50);
  // With Ctrl a notch moves a whole page instead of three rows.
  edit.DoMouseWheel(ssCtrl, -120);
  EXPECT_EQ(edit.TopLine(), 50 + edit.LinesInWindow());
  EXPECT_EQ(edit.CaretXY(), (TBufferCoord{1, 1})) << "the wheel does not move the caret";
}

// Plays a drag by sending its events to the target's viewport. One Drop builds the data from the
// source editor's selection and hands it to the other, which takes any data and reports whether
// the target accepted it. The data names its source editor, which lets a move delete the text
// there.
class DragTest : public InputTest {
 protected:
  void Drop(TCustomCodeEdit& target, TCustomCodeEdit& source, QPoint at,
            Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    std::unique_ptr<QMimeData> data =
        MakeTextDragData(&source, source.ExportedText(source.GetSelText()));
    Drop(target, *data, at, modifiers);
  }

  // Whether the target accepted the drag while it moved over it. A refused drag leaves the
  // target, as a real one moves on: Qt keeps the entered widget as its drop target until then.
  bool Drop(TCustomCodeEdit& target, const QMimeData& data, QPoint at,
            Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Both actions are offered, so that the target's choice and the modifiers decide between
    // copying and moving.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(target.viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(target.viewport(), &move);
    if (!move.isAccepted()) {
      QDragLeaveEvent leave;
      QApplication::sendEvent(target.viewport(), &leave);
      return false;
    }
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(target.viewport(), &drop);
    return true;
  }
};

TEST_F(DragTest, MoveWithinOneEditorIsOneUndoStep) {
  Load("one two three", {4, 1}, {1, 1});
  // Column 14 is the end of the text. Taking out the three characters of "one" shifts that point
  // to 11, where the text goes in.
  Drop(edit, edit, Pixel(edit, {14, 1}));
  EXPECT_EQ(FromCrLf(edit.GetText()), " two threeone");
  EXPECT_EQ(edit.GetSelText(), "one") << "the dropped text is selected";
  EXPECT_EQ(edit.CaretXY(), (TBufferCoord{11, 1})) << "with the caret at its start";
  edit.Undo();
  EXPECT_EQ(FromCrLf(edit.GetText()), "one two three");
  edit.Redo();
  EXPECT_EQ(FromCrLf(edit.GetText()), " two threeone");
}

TEST_F(DragTest, DropInsideTheSelectionDoesNothing) {
  Load("one two three", {8, 1}, {5, 1});
  Drop(edit, edit, Pixel(edit, {6, 1}));
  EXPECT_EQ(FromCrLf(edit.GetText()), "one two three");
  // Nothing may be recorded either, or the user would get an undo step without effect.
  EXPECT_FALSE(edit.UndoList().HasItems());
}

TEST_F(DragTest, CtrlCopiesWithinOneEditor) {
  Load("ab cd", {3, 1}, {1, 1});
  // Without Ctrl a drop within one editor moves; with it the selected text stays and a copy is
  // added.
  Drop(edit, edit, Pixel(edit, {6, 1}), Qt::ControlModifier);
  EXPECT_EQ(FromCrLf(edit.GetText()), "ab cdab");
}

TEST_F(DragTest, BetweenEditorsCopiesAndShiftMoves) {
  TCodeEdit other;
  other.resize(400, 300);
  other.show();
  other.SetText("source text");
  other.SetCaretAndSelection({7, 1}, {1, 1}, {7, 1});
  Load("target", {1, 1});
  // Between two editors the default is the reverse: a plain drop copies and Shift moves.
  Drop(edit, other, Pixel(edit, {7, 1}));
  EXPECT_EQ(FromCrLf(edit.GetText()), "targetsource");
  EXPECT_EQ(FromCrLf(other.GetText()), "source text") << "a copy leaves the source";
  edit.Undo();
  EXPECT_EQ(FromCrLf(edit.GetText()), "target");
  Drop(edit, other, Pixel(edit, {1, 1}), Qt::ShiftModifier);
  EXPECT_EQ(FromCrLf(edit.GetText()), "sourcetarget");
  EXPECT_EQ(FromCrLf(other.GetText()), " text") << "a move deletes in the source";
  // Each editor records its own part of the move, so undoing in the source brings back its text.
  other.Undo();
  EXPECT_EQ(FromCrLf(other.GetText()), "source text");
}

TEST_F(DragTest, ReadOnlyTargetRefusesTheDrop) {
  TCodeEdit other;
  other.SetText("abc");
  other.SetCaretAndSelection({3, 1}, {1, 1}, {3, 1});
  Load("x", {1, 1});
  edit.SetReadOnly(true);
  // Shift asks for a move, yet the source must keep its text too when the target refuses.
  Drop(edit, other, Pixel(edit, {2, 1}), Qt::ShiftModifier);
  EXPECT_EQ(edit.GetText(), "x");
  EXPECT_EQ(other.GetText(), "abc");
}

// A Shift+drag out of a read-only editor copies: its text stays.
class KeptDragTest : public DragTest {};

TEST_F(KeptDragTest, ShiftDragOutOfAReadOnlyEditorCopies) {
  TCodeEdit other;
  other.resize(400, 300);
  other.show();
  other.SetText("source text");
  other.SetCaretAndSelection({7, 1}, {1, 1}, {7, 1});
  other.SetReadOnly(true);
  Load("target", {1, 1});
  Drop(edit, other, Pixel(edit, {1, 1}), Qt::ShiftModifier);
  EXPECT_EQ(FromCrLf(edit.GetText()), "sourcetarget");
  EXPECT_EQ(FromCrLf(other.GetText()), "source text");
  // The source was not touched at all: it has no undo step to show for the drag.
  EXPECT_FALSE(other.UndoList().HasItems());
}

TEST_F(DragTest, DroppedFilesGoToTheHandler) {
  Load("", {1, 1});
  edit.SetOptions(edit.Options() | eoDropFiles);
  std::vector<std::string> got;
  edit.OnDropFiles = [&](TCustomCodeEdit*, int, int, const std::vector<std::string>& files) {
    got = files;
  };
  QMimeData data;
  // The files arrive as URLs and go to the handler as a list; no text of theirs is inserted.
  data.setUrls({QUrl::fromLocalFile("/tmp/a.html"), QUrl::fromLocalFile("/tmp/b.css")});
  QDragEnterEvent enter(QPoint(20, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(edit.viewport(), &enter);
  QDropEvent drop(QPointF(20, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(edit.viewport(), &drop);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_NE(got[0].find("a.html"), std::string::npos);
  EXPECT_EQ(edit.GetText(), "");
}

TEST_F(DragTest, PlainTextFromAnotherProgramIsInsertedAsItsLetters) {
  Load("ab", {1, 1});
  QMimeData data;
  data.setText(QString::fromUtf8("Мир"));
  ASSERT_TRUE(Drop(edit, data, Pixel(edit, {2, 1})));
  // Positions count bytes: three letters of two bytes each reach from 2 to 8. The caret is at the
  // start of the inserted text and the anchor behind it.
  EXPECT_EQ(State(), (EditState{"aМирb", {2, 1}, {8, 1}, {2, 1}}));
  edit.Undo();
  EXPECT_EQ(edit.GetText(), "ab");
  edit.SetReadOnly(true);
  EXPECT_FALSE(Drop(edit, data, Pixel(edit, {2, 1})));
  EXPECT_EQ(edit.GetText(), "ab");
}

TEST_F(DragTest, OtherSourcesGoToTheDragEvents) {
  Load("ab", {1, 1});
  QMimeData node;
  node.setData("application/x-project-node", "page.html");
  EXPECT_FALSE(Drop(edit, node, Pixel(edit, {2, 1}))) << "nobody takes it";
  std::string dropped;
  // While moving, the handler decides by format whether the drag is accepted; without one, this
  // format is refused.
  edit.OnDragOver = [](TCustomCodeEdit*, const QMimeData& data, int, int, bool& accept) {
    accept = data.hasFormat("application/x-project-node");
  };
  edit.OnDragDrop = [&](TCustomCodeEdit*, const QMimeData& data, int, int, bool& handled) {
    dropped = data.data("application/x-project-node").toStdString();
    // Marks the drop as dealt with, and the editor's text stays unchanged.
    handled = true;
  };
  EXPECT_TRUE(Drop(edit, node, Pixel(edit, {2, 1})));
  EXPECT_EQ(dropped, "page.html");
  QMimeData clip;
  clip.setText("clip");
  // Plain text would be accepted without a handler. Once there is one, its refusal counts for text
  // as well.
  EXPECT_FALSE(Drop(edit, clip, Pixel(edit, {2, 1}))) << "the handler refused it";
  EXPECT_EQ(edit.GetText(), "ab");
}

}  // namespace
