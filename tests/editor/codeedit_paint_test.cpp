// Painting of the editor control, checked on the pixels of a rendered page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <vector>

#include "platform/text/wintext.h"
#include "tests/editor/editor_fixture.h"
#include "tests/editor/stub_highlighter.h"
#include "tests/support/test_fonts.h"

namespace {

const QColor kWhite(Qt::white);
const QColor kRed(Qt::red);

class PaintTest : public EditorFixture {
 protected:
  // What the window shows of the viewport, once pending paints are done.
  QImage ShownViewport() {
    QApplication::processEvents();
    QImage window = edit.screen()->grabWindow(edit.window()->winId()).toImage();
    QRect area(edit.viewport()->mapTo(edit.window(), QPoint(0, 0)), edit.viewport()->size());
    return window.copy(area).convertToFormat(QImage::Format_RGB32);
  }
};

// The leftmost and rightmost inked x of a cell range on a row, or -1.
std::pair<int, int> InkSpan(const QImage& image, const QRect& rect, const QColor& back) {
  int left = -1, right = -1;
  for (int x = rect.left(); x <= rect.right(); ++x)
    for (int y = rect.top(); y <= rect.bottom(); ++y)
      if (image.pixelColor(x, y) != back) {
        if (left < 0) left = x;
        right = x;
        break;
      }
  return {left, right};
}

TEST_F(PaintTest, CyrillicFileWithLineNumbersStaysOnTheGrid) {
  TStubHighlighter highlighter;
  edit.SetHighlighter(&highlighter);
  // A face whose own widths differ a lot between "M" and "i" and between bold and regular.
  QFont proportional(testfonts::Proportional());
  proportional.setPixelSize(14);
  edit.SetFont(proportional);
  edit.Gutter().SetShowLineNumbers(true);
  edit.Gutter().SetColor(clSilver);
  // Upper-case Latin letters are bold tokens between runs of regular ones.
  std::string line = "iiiiMiiiiMiiiiMiiiiM";
  std::string cyrillic = "Привет мир"_w;
  SetText(line + "\r\n" + cyrillic + "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nten");
  QImage image = Render();

  // Every character's ink starts inside its own cell: bold never pushes later columns.
  for (int column = 1; column <= 20; ++column) {
    auto [left, right] = InkSpan(image, Cell(column, 1), kWhite);
    ASSERT_GE(left, X(column)) << column;
    EXPECT_LT(left, X(column + 1)) << column;
  }
  for (int column : {1, 2, 3, 4, 5, 6, 8, 9, 10})
    EXPECT_GT(Ink(image, Cell(column, 2), kWhite), 0) << "Cyrillic letter in column " << column;
  EXPECT_EQ(Ink(image, Cell(7, 2), kWhite), 0) << "the space";

  // Line numbers: right-aligned before the gutter's right offset, on the gutter colour.
  // Four digit cells between the left offset (16) and the right offset (2) and border (2).
  int gw = edit.GutterWidth();
  int digit = (gw - 20) / 4;
  EXPECT_EQ((gw - 20) % 4, 0);
  EXPECT_GT(digit, 0);
  QColor silver = ColorToQColor(clSilver);
  int numberEnd = gw - edit.Gutter().RightOffset() - 2;
  QRect lastDigit(numberEnd - digit, Y(1), digit, edit.LineHeight());
  QRect padding(edit.Gutter().LeftOffset(), Y(1), numberEnd - digit - edit.Gutter().LeftOffset(),
                edit.LineHeight());
  EXPECT_GT(Ink(image, lastDigit, silver), 0) << "digit 1";
  EXPECT_EQ(Ink(image, padding, silver), 0) << "leading spaces";
  EXPECT_GT(Ink(image, lastDigit.translated(-digit, 9 * edit.LineHeight()), silver), 0)
      << "the 1 of 10";
  // The middle border: border colour (clWindow) then gutter colour.
  EXPECT_EQ(image.pixelColor(gw - 1, Y(5)), silver);
  EXPECT_EQ(image.pixelColor(gw + 1, Y(5)), kWhite) << "strip before the text";
}

struct SelectionCase {
  TCodeSelectionMode mode;
  const char* expected[3];  // per row, one letter per column 1..8: s selected, . not
};

class SelectionPaintTest : public EditorFixture,
                           public testing::WithParamInterface<SelectionCase> {};

TEST_P(SelectionPaintTest, CoversExactlyItsColumns) {
  SetText("abcdefg\r\nab\r\nabcdefg");
  edit.SetSelectionMode(GetParam().mode);
  edit.SetCaretAndSelection({6, 3}, {3, 1}, {6, 3});
  QImage image = Render();
  for (int row = 1; row <= 3; ++row) {
    std::string shown;
    for (int column = 1; column <= 8; ++column)
      shown += CellBack(image, column, row) == kRed ? 's' : '.';
    EXPECT_EQ(shown, GetParam().expected[row - 1]) << "row " << row;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SelectionPaintTest,
    testing::Values(SelectionCase{smNormal, {"..ssssss", "ssssssss", "sssss..."}},
                    SelectionCase{smLine, {"ssssssss", "ssssssss", "ssssssss"}},
                    SelectionCase{smColumn, {"..sss...", "..sss...", "..sss..."}}));

// What the window shows after scrolling by moving pixels is what a full paint draws.
TEST_F(PaintTest, ScrolledWindowMatchesAFullPaint) {
  TStubHighlighter highlighter;
  edit.SetHighlighter(&highlighter);
  edit.Gutter().SetShowLineNumbers(true);
  edit.SetOptions(edit.Options() | eoNoCaret);
  std::string text;
  for (int i = 1; i <= 200; ++i) text += "Line " + std::to_string(i) + " of SOME text\r\n";
  SetText(text);
  edit.SetActiveLineColor(clLime);
  edit.SetCaretXY({3, 12});
  QApplication::processEvents();
  for (int top : {2, 3, 5, 4, 1, 40, 39}) {
    edit.SetTopLine(top);
    EXPECT_EQ(ShownViewport(), Render()) << "top line " << top;
  }
}

// A highlighted row that wraps shows its last column too.
TEST_F(PaintTest, WrappedHighlightedRowsShowTheirLastColumn) {
  TStubHighlighter highlighter;
  edit.SetHighlighter(&highlighter);
  edit.SetGutterWidth(edit.viewport()->width() - 2 - 20 * edit.CharWidth());
  ASSERT_EQ(edit.CharsInWindow(), 20);
  SetText(std::string(50, 'W'));
  edit.SetWordWrap(true);
  QImage image = Render();
  for (int row : {1, 2}) EXPECT_GT(Ink(image, Cell(20, row), kWhite), 0) << "row " << row;
  EXPECT_EQ(Ink(image, Cell(11, 3), kWhite), 0) << "the last row holds 10 columns";
}

// With word wrap, a changed line repaints the rows it is shown on, not rows numbered as lines.
TEST_F(PaintTest, WrappedWindowMatchesAFullPaintAfterEdits) {
  edit.SetOptions(edit.Options() | eoNoCaret);
  std::string text;
  for (int i = 1; i <= 40; ++i) text += std::string(150, static_cast<char>('a' + i % 26)) + "\r\n";
  SetText(text);
  edit.SetWordWrap(true);
  edit.SetTopLine(7);
  ShownViewport();
  for (int line : {5, 6, 4}) {
    edit.SetCaretXY({3, line});
    edit.ProcessCommand(ecChar, 'X', nullptr);
    EXPECT_EQ(ShownViewport(), Render()) << "typed on line " << line;
  }
}

// The scroll bar repaints only where its thumb was and went; what the window shows of it is
// what a full paint of the bar draws, also at the ends where the arrows change.
TEST_F(PaintTest, ScrollBarShownMatchesAFullPaintAfterEachLine) {
  std::string text;
  for (int i = 1; i <= 300; ++i) text += "Line " + std::to_string(i) + "\r\n";
  SetText(text);
  QScrollBar* bar = edit.verticalScrollBar();
  auto shown = [&] {
    QApplication::processEvents();
    QImage window = edit.screen()->grabWindow(edit.window()->winId()).toImage();
    QRect area(bar->mapTo(edit.window(), QPoint(0, 0)), bar->size());
    return window.copy(area).convertToFormat(QImage::Format_RGB32);
  };
  auto painted = [&] { return bar->grab().toImage().convertToFormat(QImage::Format_RGB32); };
  shown();
  const int last = edit.GetDisplayLineCount() - edit.LinesInWindow() + 1;
  for (int top = 2; top <= last; ++top) {
    edit.SetTopLine(top);
    ASSERT_EQ(shown(), painted()) << "top line " << top;
  }
  for (int top : {last - 1, 1, 2}) {
    edit.SetTopLine(top);
    ASSERT_EQ(shown(), painted()) << "top line " << top;
  }
}

TEST_F(PaintTest, HiddenSelectionWithoutFocusShowsNoSelectionColours) {
  SetText("abcdef");
  edit.SetCaretAndSelection({5, 1}, {2, 1}, {5, 1});
  edit.SetHideSelection(true);
  QImage image = Render();
  for (int column = 1; column <= 6; ++column) EXPECT_EQ(CellBack(image, column, 1), kWhite);
}

TEST_F(PaintTest, CaretSitsAtItsCell) {
  SetText("abcdef\r\nabcdef");
  edit.SetAlwaysShowCaret(true);
  edit.SetCaretXY({3, 2});
  QRect caret = edit.CaretRect();
  EXPECT_EQ(caret.left(), X(3) - 1);
  EXPECT_EQ(caret.width(), 2);
  EXPECT_EQ(caret.top(), Y(2) + 1);
  QImage image = Render();
  EXPECT_EQ(image.pixelColor(X(3) - 1, Y(2) + 1), QColor(Qt::black)) << "inverted white";

  edit.SetInsertMode(false);  // block caret over the cell
  image = Render();
  EXPECT_EQ(edit.CaretRect(), QRect(X(3), Y(2) + 1, edit.CharWidth(), edit.LineHeight() - 2));
  EXPECT_EQ(image.pixelColor(X(3) + edit.CharWidth() / 2, Y(2) + 1), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(X(4) + edit.CharWidth() / 2, Y(2) + 1), kWhite);
}

TEST_F(PaintTest, RightEdgeLiesAtItsColumnThroughTextAndBelow) {
  SetText("short\r\n" + std::string(30, 'x'));
  edit.SetRightEdge(10);
  QImage image = Render();
  int x = 10 * edit.CharWidth() + edit.TextOffset();
  QColor lime = ColorToQColor(kEdge);
  EXPECT_EQ(image.pixelColor(x, Y(1)), lime);
  EXPECT_EQ(image.pixelColor(x, Y(5)), lime) << "below the text";
  EXPECT_NE(image.pixelColor(x - 1, Y(1)), lime);
  EXPECT_NE(image.pixelColor(x + 1, Y(1)), lime);
}

TEST_F(PaintTest, SpecialCharactersMarkTabsSpacesAndLineEnds) {
  edit.SetTabWidth(4);
  edit.SetOptions(edit.Options() | eoShowSpecialChars);
  SetText("a\tb c");
  QImage image = Render();
  // "a", three tab cells (2..4) with the mark in the middle one, "b" at 5, "·" at 6, "c", "¶".
  EXPECT_EQ(Ink(image, Cell(2, 1), kWhite), 0);
  EXPECT_GT(Ink(image, Cell(3, 1), kWhite), 0);
  EXPECT_EQ(Ink(image, Cell(4, 1), kWhite), 0);
  EXPECT_GT(Ink(image, Cell(6, 1), kWhite), 0);
  EXPECT_GT(Ink(image, Cell(8, 1), kWhite), 0);
  EXPECT_EQ(Ink(image, Cell(9, 1), kWhite), 0);

  edit.SetOptions(edit.Options() & ~eoShowSpecialChars);
  image = Render();
  for (int column : {3, 6, 8}) EXPECT_EQ(Ink(image, Cell(column, 1), kWhite), 0) << column;
}

TEST_F(PaintTest, ActiveLineColourCoversTheCaretLineAndItsEnd) {
  TStubHighlighter highlighter;
  highlighter.ident_->SetBackground(clSilver);  // a token background of its own
  edit.SetHighlighter(&highlighter);
  SetText("abc\r\nabc");
  edit.SetActiveLineColor(0xFFFF00);  // cyan
  QImage image = Render();
  QColor cyan(0, 255, 255);
  EXPECT_EQ(CellBack(image, 2, 1), cyan);
  EXPECT_EQ(CellBack(image, 20, 1), cyan);
  EXPECT_EQ(CellBack(image, 2, 2), ColorToQColor(clSilver));
  EXPECT_EQ(CellBack(image, 20, 2), kWhite);
}

// A highlighter whose range matters inside a line (a tag or comment going on) must keep the
// range the painter set until the line's last token.
TEST_F(PaintTest, RangeIsNotResetWhileALineIsScanned) {
  class TRangeWatcher : public TStubHighlighter {
   public:
    void BeginLine(const char* line, int lineIndex) override {
      scanning = true;
      TStubHighlighter::BeginLine(line, lineIndex);
    }
    void ScanNextToken() override {
      TStubHighlighter::ScanNextToken();
      if (AtLineEnd()) scanning = false;
    }
    void ResetRange() override { resetsWhileScanning += scanning ? 1 : 0; }
    bool scanning = false;
    int resetsWhileScanning = 0;
  } highlighter;
  highlighter.space_->SetBackground(clSilver);  // the text area's background comes from it
  edit.SetHighlighter(&highlighter);
  SetText("ab cd+ef\r\nx y");
  highlighter.resetsWhileScanning = 0;
  QImage image = Render();
  EXPECT_EQ(highlighter.resetsWhileScanning, 0);
  EXPECT_EQ(CellBack(image, 20, 1), ColorToQColor(clSilver));
}

TEST_F(PaintTest, SpecialLineShowsSelectionInverted) {
  SetText("abcdef");
  edit.OnSpecialLineColors = [](TCustomCodeEdit*, int, bool& special, TColor& fg, TColor& bg) {
    special = true;
    fg = 0x0000FF;  // red
    bg = 0x00FFFF;  // yellow
  };
  edit.SetCaretAndSelection({4, 1}, {2, 1}, {4, 1});
  QImage image = Render();
  EXPECT_EQ(CellBack(image, 1, 1), QColor(Qt::yellow));
  EXPECT_EQ(CellBack(image, 2, 1), kRed);
  EXPECT_EQ(CellBack(image, 4, 1), QColor(Qt::yellow));
}

struct FaultCase {
  TStubHighlighter::TFault fault;
  const char* message;
};

class HighlighterFaultTest : public EditorFixture, public testing::WithParamInterface<FaultCase> {};

TEST_P(HighlighterFaultTest, FailingLinePaintsPlainAndIsReportedOnce) {
  TStubHighlighter highlighter;
  edit.SetHighlighter(&highlighter);
  SetText("abc\r\nabc\r\nabc");
  std::vector<std::string> reports;
  edit.OnError = [&](TCustomCodeEdit*, const std::string& message) { reports.push_back(message); };
  QImage good = Render();
  highlighter.fault = GetParam().fault;
  highlighter.faultLine = 1;
  QImage bad;
  EXPECT_NO_THROW(bad = Render());
  EXPECT_NO_THROW(Render());
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], GetParam().message);
  for (int row = 1; row <= 3; ++row)
    for (int column = 1; column <= 3; ++column)
      EXPECT_GT(Ink(bad, Cell(column, row), kWhite), 0) << row << ":" << column;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, HighlighterFaultTest,
    testing::Values(FaultCase{TStubHighlighter::fkThrow, "stub highlighter failed"},
                    FaultCase{TStubHighlighter::fkEmptyTokens,
                              "The highlighter seems to be in an infinite loop"}));

TEST_F(PaintTest, MarkImageIndexOutsideTheImagesTakesNoRoom) {
  SetText("a\r\nb\r\nc");
  TCodeImageList images;
  QImage glyph(8, 8, QImage::Format_RGB32);
  glyph.fill(Qt::blue);
  images.Add(glyph);
  edit.BookMarkOptions().SetBookmarkImages(&images);
  for (auto [line, index] : {std::pair{1, 0}, {2, 5}, {3, -1}}) {
    auto mark = std::make_unique<TCodeEditMark>();
    mark->SetLine(line);
    mark->SetImageIndex(index);
    mark->SetVisible(true);
    edit.Marks().Add(std::move(mark));
  }
  std::map<int, int> offsets;
  edit.OnGutterPaint = [&](TCustomCodeEdit*, int line, int x, int) { offsets[line] = x; };
  QImage image = Render();
  // Plain marks come second: they start at one step and advance by another.
  int step = edit.BookMarkOptions().Xoffset();
  EXPECT_EQ(offsets[1], 2 * step);
  EXPECT_EQ(offsets[2], 0);
  EXPECT_EQ(offsets[3], 0);
  int left = edit.BookMarkOptions().LeftMargin();
  EXPECT_EQ(image.pixelColor(left + step + 1, Y(1) + 1), QColor(Qt::blue));
}

// The focus going and coming back (a popup, another window, the Tab key) repaints at most the
// editor's frame, which some styles draw otherwise with the focus: never its scroll bars, and in
// the view only the caret's place. A popup leaves the focus where it was: not even the frame.
TEST_F(PaintTest, FocusGoingAndComingBackRepaintsOnlyTheFrameAndTheCaret) {
  SetText("one\r\ntwo\r\n");
  edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QApplication::processEvents();
  class TPaints : public QObject {
   public:
    std::vector<std::pair<QObject*, QRegion>> painted;

   protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Paint)
        painted.emplace_back(watched, static_cast<QPaintEvent*>(event)->region());
      return false;
    }
  } paints;
  for (QObject* watched :
       std::initializer_list<QObject*>{&edit, edit.viewport(), edit.verticalScrollBar()})
    watched->installEventFilter(&paints);
  const QRect view = edit.viewport()->geometry();
  for (const Qt::FocusReason reason :
       {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason, Qt::TabFocusReason}) {
    SCOPED_TRACE(reason);
    paints.painted.clear();
    for (const QEvent::Type type : {QEvent::FocusOut, QEvent::FocusIn}) {
      QFocusEvent focus(type, reason);
      QApplication::sendEvent(&edit, &focus);
      QApplication::processEvents();
    }
    bool frame = false;
    for (const auto& [widget, region] : paints.painted) {
      EXPECT_NE(widget, edit.verticalScrollBar());
      if (widget == &edit) {
        frame = true;
        EXPECT_FALSE(region.intersects(view));
        EXPECT_FALSE(region.intersects(edit.verticalScrollBar()->parentWidget()->geometry()));
      }
      if (widget == edit.viewport()) {
        EXPECT_LT(region.boundingRect().width(), view.width() / 2);
      }
    }
    EXPECT_EQ(frame, reason != Qt::PopupFocusReason);
  }
}

}  // namespace
