/*
 * Checks the settings, drawing and notification objects that support the editor control, without
 * creating an editor. Settings objects and marks announce edits through OnChange, so the tests
 * hook in counters or logs to tell an announced change from a silent one. Drawing is checked by
 * painting into small QImages and reading pixels back. Within a test the objects keep their state
 * and the counters often run on, so a call added in the middle can shift the numbers expected
 * further down.
 */
#include "editor/control/support.h"

#include <gtest/gtest.h>

#include <QPainter>

#include "editor/buffer/marks.h"
#include "editor/buffer/types.h"
#include "editor/control/methodchain.h"
#include "editor/render/glyphs.h"
#include "platform/style/fontfamilies.h"

// Out-of-range values are clamped, not refused: digits stay within 2 to 12, gradient steps are at
// least 2 and the width at least 0. The four setter calls up to the first count each move the
// stored value, which gives the four notifications.
TEST(Gutter, DefaultsAndClampingSetters) {
  TCodeGutter gutter;
  int changes = 0;
  gutter.OnChange = [&changes] { ++changes; };
  EXPECT_EQ(gutter.Font().family(), fontfamilies::FamilyOrSystemFixed("Courier New"));
  EXPECT_EQ(gutter.Font().pointSize(), 8);
  EXPECT_EQ(gutter.Width(), 30);
  EXPECT_EQ(gutter.EffectiveWidth(8), 30);
  gutter.SetDigitCount(20);
  EXPECT_EQ(gutter.DigitCount(), 12);
  EXPECT_EQ(gutter.UsedDigitCount(), 12);
  gutter.SetDigitCount(0);
  EXPECT_EQ(gutter.DigitCount(), 2);
  gutter.SetGradientSteps(1);
  EXPECT_EQ(gutter.GradientSteps(), 2);
  gutter.SetWidth(-5);
  EXPECT_EQ(gutter.Width(), 0);
  EXPECT_EQ(changes, 4);
  gutter.SetWidth(0);                           // unchanged: no notification
  gutter.SetBorderStyle(gutter.BorderStyle());  // the border style always notifies
  EXPECT_EQ(changes, 5);
  gutter.SetShowLineNumbers(true);
  // With line numbers on, the width is built from the digits and the stored width of 0 plays no
  // part: 16 on the left, 2 on the right, two digits of 8 pixels and 2 for the border make 36.
  EXPECT_EQ(gutter.EffectiveWidth(8), 16 + 2 + 8 * 2 + 2);
  gutter.SetVisible(false);
  EXPECT_EQ(gutter.EffectiveWidth(8), 0);
}

TEST(Gutter, LineNumberText) {
  TCodeGutter gutter;
  EXPECT_EQ(gutter.LineNumberText(7), "   7");
  gutter.SetLeadingZeros(true);
  EXPECT_EQ(gutter.LineNumberText(7), "0007");
  EXPECT_EQ(gutter.LineNumberText(12345), "12345");
  gutter.SetLeadingZeros(false);
  gutter.SetLineNumberStart(-3);
  EXPECT_EQ(gutter.LineNumberStart(), 0);
  EXPECT_TRUE(gutter.ZeroStart());
  EXPECT_EQ(gutter.LineNumberText(1), "   0");
  gutter.SetLineNumberStart(100);
  EXPECT_FALSE(gutter.ZeroStart());
  EXPECT_EQ(gutter.LineNumberText(1), " 100");
}

TEST(Gutter, AutoSizeFitsTheLastLineNumber) {
  TCodeGutter gutter;
  gutter.SetShowLineNumbers(true);
  gutter.SetAutoSize(true);
  int changes = 0;
  gutter.OnChange = [&changes] { ++changes; };
  gutter.FitDigitsToLineCount(9999);
  EXPECT_EQ(gutter.UsedDigitCount(), 4);
  EXPECT_EQ(changes, 0);
  gutter.FitDigitsToLineCount(10000);
  EXPECT_EQ(gutter.UsedDigitCount(), 5);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(gutter.LineNumberText(3), "    3");
  gutter.FitDigitsToLineCount(12);  // never fewer than the digit count
  EXPECT_EQ(gutter.UsedDigitCount(), 4);
  gutter.SetLineNumberStart(0);  // numbers run to 9999
  gutter.FitDigitsToLineCount(10000);
  EXPECT_EQ(gutter.UsedDigitCount(), 4);
  // With auto size off the line count is ignored: a million lines would need seven digits, yet
  // four stay in use.
  gutter.SetAutoSize(false);
  gutter.FitDigitsToLineCount(1000000);
  EXPECT_EQ(gutter.UsedDigitCount(), 4);

  TCodeGutter copy;
  copy.SetCursor(Qt::PointingHandCursor);
  int copyChanges = 0;
  copy.OnChange = [&copyChanges] { ++copyChanges; };
  gutter.SetCursor(Qt::CrossCursor);
  gutter.SetLineNumberStart(5);
  // Assign takes over the settings but leaves the target's cursor alone, which shows only because
  // the two cursors differ. The whole copy is announced once.
  copy.Assign(gutter);
  EXPECT_EQ(copy.LineNumberStart(), 5);
  EXPECT_EQ(copy.Cursor(), Qt::PointingHandCursor);
  EXPECT_EQ(copyChanges, 1);
}

TEST(SettingsObjects, SelectedColorAndBookmarkOptions) {
  TCodeSelectedColor color;
  int changes = 0;
  color.OnChange = [&changes] { ++changes; };
  EXPECT_EQ(color.Background(), clHighlight);
  color.SetBackground(clHighlight);
  color.SetForeground(clBlack);
  EXPECT_EQ(changes, 1);
  TCodeSelectedColor other;
  color.Assign(other);
  EXPECT_EQ(color.Foreground(), clHighlightText);
  EXPECT_EQ(changes, 2);

  TCodeBookMarkOpt options;
  auto images = std::make_unique<TCodeImageList>();
  // The options do not own the list: the test keeps the unique_ptr. Once the list is destroyed,
  // the getter must answer null and not a dangling pointer.
  options.SetBookmarkImages(images.get());
  EXPECT_EQ(options.BookmarkImages(), images.get());
  images.reset();  // a destroyed image list is forgotten
  EXPECT_EQ(options.BookmarkImages(), nullptr);
  EXPECT_EQ(options.Xoffset(), 12);
}

TEST(Glyphs, DrawsTheMiddleBandOfATallGlyph) {
  // Rows of the glyph are coloured by their index, so the drawn rows can be read back.
  QImage glyph(4, 16, QImage::Format_RGB32);
  // Red is ten times the row, so a red of 130 means row 13. Column 0 has no green and so does not
  // match the mask; the other columns match it only in row 0.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 4; ++x) glyph.setPixel(x, y, qRgb(y * 10, x == 0 ? 0 : 200, 0));
  TCodeGlyph item;
  item.SetGlyph(glyph);
  item.SetMaskColor(0x00C800);  // pixels (0, 200, 0): the glyph's first row but column 0
  QImage canvas(10, 30, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  {
    QPainter painter(&canvas);
    // The line is 12 pixels high and the glyph 16, so (16 - 12) / 2 = 2 rows are cut at either
    // end. Rows 2 to 13 land on y 5 to 16, and the canvas just above and below must stay white.
    item.Draw(painter, 2, 5, 12);
  }
  EXPECT_EQ(canvas.pixel(2, 4), qRgb(255, 255, 255));
  EXPECT_EQ(QColor(canvas.pixel(2, 5)).red(), 20);    // row 2 at the top
  EXPECT_EQ(QColor(canvas.pixel(2, 16)).red(), 130);  // row 13 at the bottom
  EXPECT_EQ(canvas.pixel(2, 17), qRgb(255, 255, 255));
  EXPECT_EQ(canvas.pixel(3, 5), qRgb(20, 200, 0));
  // A lower glyph is centred in the line.
  canvas.fill(Qt::white);
  {
    QPainter painter(&canvas);
    // The spare 20 - 16 = 4 pixels are split evenly, so row 0 lands on y 2.
    item.Draw(painter, 2, 0, 20);
  }
  EXPECT_EQ(QColor(canvas.pixel(2, 2)).red(), 0);
  EXPECT_EQ(canvas.pixel(3, 2), qRgb(255, 255, 255));  // (0, 200, 0) is transparent
  EXPECT_EQ(item.GetWidth(), 4);
}

// Bitmaps of TCodeInternalImage are shared by name, whatever its case, and counted while in use;
// the TCodeGlyph made first does not enter that count. Both images must be destroyed, at the end
// of the inner scope, before the count is 0 again.
TEST(Glyphs, InternalBitmapsAreDrawnAndShared) {
  TCodeGlyph wrapped("CodeEditWrapped", clLime);
  EXPECT_GT(wrapped.GetWidth(), 0);
  EXPECT_TRUE(InternalBitmap("unknown").isNull());
  EXPECT_EQ(TCodeInternalImage::SharedBitmapCount(), 0);
  {
    TCodeInternalImage first("CodeEditInternalImages", 10);
    TCodeInternalImage second("CODEEDITINTERNALIMAGES", 10);
    EXPECT_EQ(TCodeInternalImage::SharedBitmapCount(), 1);
    EXPECT_EQ(&first.Bitmap(), &second.Bitmap());
    // The strip is ten equal images side by side, so 9 is the last index and 10 the first beyond
    // it.
    EXPECT_EQ(first.Width() * 10, first.Bitmap().width());
    QImage canvas(first.Width(), first.Height(), QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    first.Draw(painter, 10, 0, 0, first.Height());  // outside the strip: nothing
    EXPECT_EQ(canvas, [&] {
      QImage white(canvas.size(), canvas.format());
      white.fill(Qt::white);
      return white;
    }());
    first.Draw(painter, 3, 0, 0, first.Height());
    painter.end();
    EXPECT_NE(canvas.pixel(first.Width() / 2, first.Height() / 2), qRgb(255, 255, 255));
  }
  EXPECT_EQ(TCodeInternalImage::SharedBitmapCount(), 0);
}

TEST(Glyphs, GradientEndsOnTheEndColour) {
  QImage canvas(10, 3, QImage::Format_RGB32);
  QPainter painter(&canvas);
  // Colours carry red in the low byte, so 0x0000FF is pure red. The bands follow each other along
  // x: columns 0 to 4 take the start colour, 5 to 9 the end colour.
  PaintGradientSteps(painter, 0x000000, 0x0000FF, true, canvas.rect(), 1);  // two steps
  painter.end();
  EXPECT_EQ(canvas.pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(canvas.pixel(4, 2), qRgb(0, 0, 0));
  EXPECT_EQ(canvas.pixel(5, 0), qRgb(255, 0, 0));
  EXPECT_EQ(canvas.pixel(9, 2), qRgb(255, 0, 0));
}

TEST(Marks, LineChangesAndCollection) {
  TCodeEditMarkList list;
  int listChanges = 0;
  list.OnChange = [&listChanges] { ++listChanges; };
  std::vector<int> repainted;
  auto mark = std::make_unique<TCodeEditMark>();
  TCodeEditMark* m = mark.get();
  // The handler reads the line at the moment it is called, so the log tells which rows are to be
  // repainted. The final move to 0 must not log a 0.
  m->OnChange = [&repainted, m] { repainted.push_back(m->Line()); };
  m->SetLine(3);  // invisible: silent
  m->SetVisible(true);
  m->SetLine(7);
  m->SetChar(4);
  m->SetLine(0);
  EXPECT_EQ(repainted, (std::vector<int>{3, 3, 7, 7}));
  EXPECT_EQ(list.Add(std::move(mark)), 0);
  EXPECT_FALSE(m->IsNumberedBookmark());

  for (int i = 0; i < 20; ++i) {
    auto onLine = std::make_unique<TCodeEditMark>();
    onLine->SetLine(5);
    onLine->SetImageIndex(i);
    list.Add(std::move(onLine));
  }
  TCodeEditLineMarks marks;
  list.CollectLineMarks(5, marks);
  EXPECT_EQ(marks[0]->ImageIndex(), 0);
  EXPECT_EQ(marks[16]->ImageIndex(), 16);
  list.CollectLineMarks(0, marks);
  EXPECT_EQ(marks[0], m);
  EXPECT_EQ(marks[1], nullptr);

  listChanges = 0;
  EXPECT_EQ(list.Remove(m), 0);
  EXPECT_EQ(listChanges, 1);
  TCodeEditMark stranger;
  EXPECT_THROW(list.Remove(&stranger), EListError);
  // Deleting by index is silent, while Remove and Clear announce one change each, Clear even with
  // 19 marks left.
  list.Delete(0);
  EXPECT_EQ(listChanges, 1);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(listChanges, 2);
}

namespace {

// The id is logged before the throw, so a failing listener still shows in the log.
struct TChainListener {
  std::vector<int>* log;
  int id;
  bool fail = false;
  void Notify(QObject*) {
    log->push_back(id);
    if (fail) throw std::runtime_error("listener failed");
  }
};

}  // namespace

// Listeners run in the order they were added, and the second one throws. OnException decides what
// follows: setting go to false ends the run quietly, leaving it alone lets the third listener run.
TEST(MethodChain, ErrorsAndTheExceptionHandler) {
  std::vector<int> log;
  TChainListener a{&log, 1}, b{&log, 2, true}, c{&log, 3};
  TCodeNotifyEventChain chain(nullptr);
  for (TChainListener* l : {&a, &b, &c}) chain.Add(TNotifyMethod::Of<&TChainListener::Notify>(l));
  EXPECT_THROW(chain.Notify(), std::runtime_error);  // no handler: the error passes on
  EXPECT_EQ(log, (std::vector<int>{1, 2}));

  log.clear();
  chain.OnException = [](TCodeNotifyEventChain&, const std::exception&, bool& go) { go = false; };
  chain.Notify();
  EXPECT_EQ(log, (std::vector<int>{1, 2}));

  log.clear();
  chain.OnException = [](TCodeNotifyEventChain&, const std::exception&, bool&) {};
  chain.Notify();
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));

  // An error thrown by the handler itself does not leave Notify unchanged: it comes out as
  // ECodeMethodChain with a fixed text.
  chain.OnException = [](TCodeNotifyEventChain&, const std::exception& e, bool&) { throw e; };
  try {
    chain.Notify();
    ADD_FAILURE();
  } catch (const ECodeMethodChain& e) {
    EXPECT_STREQ(e.what(),
                 "TCodeNotifyEventChain.DoHandleException : MUST NOT occur any kind of exception "
                 "in ExceptionHandler");
  }

  // The chain now holds a, b, c, a, so removing a leaves two entries.
  chain.Add(TNotifyMethod::Of<&TChainListener::Notify>(&a));
  chain.Remove(TNotifyMethod::Of<&TChainListener::Notify>(&a));  // every entry of a
  EXPECT_EQ(chain.Count(), 2);
  EXPECT_THROW(chain.Add(TNotifyMethod()), ECodeMethodChain);
  EXPECT_THROW(chain.Remove(TNotifyMethod()), ECodeMethodChain);
}
