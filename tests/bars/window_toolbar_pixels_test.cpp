// What toolbar windows draw, in the flat and the enhanced look, on an offscreen form.
#include <QFontMetrics>
#include <QTest>

#include "bars/paint/flatcolors.h"
#include "bars/paint/painter.h"
#include "platform/style/color.h"
#include "tests/bars/toolbar_fixture.h"

namespace {

// Each TEST_P of this class runs once per look named in the instantiation at the end. The look is
// set before a test makes its bar, so the first layout and painting already use it.
class BarWindowToolbarPixels : public barstest::ToolbarForm,
                               public ::testing::WithParamInterface<TbxBarManagerStyle> {
 protected:
  void SetUp() override {
    ToolbarForm::SetUp();
    manager->Look().SetStyle(GetParam());
  }

  // A bar docked at the top with three groups of two buttons.
  TbxBar& ThreeGroups() {
    // The numbers are the indices at which a new group starts, so {2, 4} splits six buttons into
    // 0-1, 2-3 and 4-5.
    TbxBar& bar = MakeBar({"Один", "Два", "Три", "Четыре", "Пять", "Шесть"}, {2, 4});
    bar.SetDockingStyle(dsTop);
    bar.SetVisible(true);
    return bar;
  }
};

// An exact match with no tolerance, so it suits flat fills and frame lines but not the blended
// edges of text.
bool Is(const QImage& image, int x, int y, TColor color) {
  return image.pixel(x, y) == ColorToQColor(color).rgb();
}

// Text pixels: dark enough to be a caption's strokes.
bool IsText(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 100; }

// Rows run from top up to but not including bottom, and each match adds 1 because a bool converts
// to 0 or 1.
int CountInColumn(const QImage& image, int x, int top, int bottom, TColor color) {
  int n = 0;
  for (int y = top; y < bottom; ++y) n += Is(image, x, y, color);
  return n;
}

// The bounding rectangle of the pixels that differ between two images; empty when none.
TRect Difference(const QImage& a, const QImage& b) {
  // The rectangle starts inside out, so the first differing pixel sets all four sides. In a 100 x
  // 20 image a single difference at (7, 3) gives {7, 3, 8, 4}, with Right and Bottom one past it.
  // With no difference it stays inside out and counts as empty. The loops use a's size for both
  // images, so b must be at least as large.
  TRect r{a.width(), a.height(), 0, 0};
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y))
        r = {std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x + 1),
             std::max(r.Bottom, y + 1)};
  return r.IsEmpty() ? TRect{} : r;
}

// The bounding rectangle of the text pixels inside rect.
TRect TextBounds(const QImage& image, const TRect& rect) {
  // Seeded inside out from rect in the same way, so an area without text ends as an empty
  // rectangle. The rectangle must lie within the image.
  TRect r{rect.Right, rect.Bottom, rect.Left, rect.Top};
  for (int y = rect.Top; y < rect.Bottom; ++y)
    for (int x = rect.Left; x < rect.Right; ++x)
      if (IsText(image, x, y))
        r = {std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x + 1),
             std::max(r.Bottom, y + 1)};
  return r.IsEmpty() ? TRect{} : r;
}

TEST_P(BarWindowToolbarPixels, SeparatorsOnlyAtTheGroupBoundariesAtThePaintersOffsets) {
  const TbxBar& bar = ThreeGroups();
  TbxBarControl& window = WindowOf(bar);
  const QImage image = Grab(window);
  const TRect client = window.ClientRect();
  const TbxBarItemControlPainter& painter = manager->Look().Painter();
  // The gap before a group's first item holds the separator, and the line sits at an offset within
  // it. An item at x = 100 with a separator size of 6 and a line offset of 2 puts the line at 96.
  std::vector<int> expected;
  for (int index : {2, 4})
    expected.push_back(ItemRect(window, ControlOf(bar, index)).Left - painter.GetSeparatorSize() +
                       painter.GetSeparatorLineOffset());
  std::vector<int> lines;
  // The scan stops where the mark begins, if there is one, so that nothing drawn there can pass
  // for a separator.
  const int right =
      window.ShowsMark() ? painter.GetMarkRectBase(window.PaintedBar()).Left : client.Right;
  // A column counts as a line when at most one of its pixels has another colour: 21 of 22 rows are
  // enough. Shorter runs of the shadow colour, such as parts of a glyph or a letter, are left out.
  for (int x = client.Left; x < right; ++x)
    if (CountInColumn(image, x, client.Top, client.Bottom, clBtnShadow) >= client.Height() - 1)
      lines.push_back(x);
  EXPECT_EQ(lines, expected);
}

TEST_P(BarWindowToolbarPixels, TheMouseOverAButtonDrawsItsHotFrameOnItsItemRectangle) {
  const TbxBar& bar = ThreeGroups();
  TbxBarControl& window = WindowOf(bar);
  const QImage before = Grab(window);
  const TRect item = ItemRect(window, ControlOf(bar, 1));
  MoveMouse(window, {(item.Left + item.Right) / 2, (item.Top + item.Bottom) / 2});
  EXPECT_EQ(window.SelectedControl(), ControlOf(bar, 1));
  const QImage hot = Grab(window);
  // Equality with the item's rectangle works both ways: the frame reaches all four edges, and no
  // pixel of a neighbour changes.
  EXPECT_EQ(Difference(before, hot), item);
  // One point in the middle of each side. Right and Bottom are exclusive, so the last column and
  // row of the frame are at - 1.
  const int midX = (item.Left + item.Right) / 2, midY = (item.Top + item.Bottom) / 2;
  for (const QPoint p : {QPoint(item.Left, midY), QPoint(item.Right - 1, midY),
                         QPoint(midX, item.Top), QPoint(midX, item.Bottom - 1)})
    EXPECT_NE(before.pixel(p), hot.pixel(p)) << "the frame at " << p.x() << ", " << p.y();
}

TEST_P(BarWindowToolbarPixels, CheckedAndPressedButtons) {
  TbxBar& bar = ThreeGroups();
  TbxBarControl& window = WindowOf(bar);
  const bool flat = GetParam() == bmsFlat;
  const TRect checkedItem = ItemRect(window, ControlOf(bar, 0));
  // Taken before the button is checked, so the difference below holds only what the checked state
  // adds.
  const QImage normal = Grab(window);
  buttons[0]->SetButtonStyle(bsChecked);
  buttons[0]->SetDown(true);
  const QImage checked = Grab(window);
  EXPECT_EQ(Difference(normal, checked), checkedItem);
  // Flat: the selection frame round the checked colour; enhanced: a sunken frame.
  EXPECT_TRUE(Is(checked, checkedItem.Left, checkedItem.Top + 3, flat ? clHighlight : clBtnShadow));
  if (flat) {
    EXPECT_TRUE(Is(checked, checkedItem.Left + 1, checkedItem.Top + 1, FlatColors().Light1));
  }

  const TRect pressedItem = ItemRect(window, ControlOf(bar, 3));
  // Three pixels in from the corner is on the button but clear of its frame.
  const QPoint at{pressedItem.Left + 3, pressedItem.Top + 3};
  MoveMouse(window, at);
  // The pressed image is compared with this hot one, not with the idle one, so the hot frame drops
  // out of the difference where it does not change. In the flat look the changed area is then one
  // pixel smaller on every side: an item from 10 to 40 changes from 11 to 39.
  const QImage hot = Grab(window);
  QTest::mousePress(&window, Qt::LeftButton, {}, at);
  const QImage pressed = Grab(window);
  QTest::mouseRelease(&window, Qt::LeftButton, {}, at);
  // Flat: the frame stays, the face takes the pressed colour; enhanced: the frame sinks.
  EXPECT_EQ(Difference(hot, pressed), flat ? pressedItem.Inflated(-1, -1) : pressedItem);
  if (flat)
    EXPECT_TRUE(Is(pressed, pressedItem.Left + 1, pressedItem.Top + 1, FlatColors().Light2));
  else
    EXPECT_TRUE(Is(pressed, pressedItem.Left, pressedItem.Top + 3, clBtnShadow));
}

TEST_P(BarWindowToolbarPixels, EveryCaptionEndsInsideItsControl) {
  const TbxBar& bar = ThreeGroups();
  TbxBarControl& window = WindowOf(bar);
  const QImage image = Grab(window);
  // Built from the font the manager holds, so the widths below are measured with the bar's font
  // and not the form's.
  const QFontMetrics metrics(manager->Fonts().Font());
  for (int i = 0; i < 6; ++i) {
    const TRect item = ItemRect(window, ControlOf(bar, i));
    // The caption's pixels up to the next control, or to the end of the bar.
    const int end = window.ShowsMark()
                        ? manager->Look().Painter().GetMarkRectBase(window.PaintedBar()).Left
                        : window.ClientRect().Right;
    // The area runs past the item's own right edge on purpose. Text that spilled over would be
    // missed if only the item's rectangle were searched.
    const TRect reach{item.Left, item.Top,
                      i < 5 ? ItemRect(window, ControlOf(bar, i + 1)).Left : end, item.Bottom};
    const TRect text = TextBounds(image, reach);
    SCOPED_TRACE(i);
    ASSERT_FALSE(text.IsEmpty());
    EXPECT_LT(text.Right, item.Right) << "the last character ends inside";
    const QString caption = wintext::ToQt(buttons[i]->Caption());
    // The drawn strokes are a little narrower than the advance, which includes the blank space at
    // both ends of the text, so 3 pixels are allowed: an advance of 40 needs at least 37.
    EXPECT_GE(text.Width(), metrics.horizontalAdvance(caption) - 3) << "nothing is cut off";
  }
}

TEST_P(BarWindowToolbarPixels, ATruncatedBarShowsItsMark) {
  // The form is narrowed before the bar is made, so the six buttons lack room from the first
  // layout on.
  form->resize(120, 200);
  const TbxBar& bar = ThreeGroups();
  TbxBarControl& window = WindowOf(bar);
  ASSERT_TRUE(window.Truncated());
  EXPECT_TRUE(window.PaintedBar().HasHiddenItems());
  // A hidden item still has its control, but its rectangle is empty; code that places something on
  // an item has to expect that.
  EXPECT_TRUE(window.GetItemRect(ControlOf(bar, 5)).IsEmpty());
  const QImage image = Grab(window);
  const TRect mark = manager->Look().Painter().GetMarkRectBase(window.PaintedBar());
  ASSERT_FALSE(mark.IsEmpty());
  // The chevrons are dark enough to pass IsText, so the text search finds them too.
  EXPECT_FALSE(TextBounds(image, mark).IsEmpty()) << "the chevrons";
}

TEST_P(BarWindowToolbarPixels, ALeftDockedBarTurnsItsCaptions) {
  TbxBar& bar = MakeBar({"Один", "Четыре"}, {1});
  bar.SetDockingStyle(dsLeft);
  bar.SetVisible(true);
  TbxBarControl& window = WindowOf(bar);
  const QImage image = Grab(window);
  for (int i = 0; i < 2; ++i) {
    const TRect item = ItemRect(window, ControlOf(bar, i));
    const TRect text = TextBounds(image, item);
    SCOPED_TRACE(i);
    EXPECT_GT(item.Height(), item.Width());
    // A caption of 30 x 9 pixels becomes 9 wide and 30 high when turned, and 30 > 18 holds;
    // unturned, 9 > 60 fails. The factor 2 keeps a nearly square result from passing.
    EXPECT_GT(text.Height(), 2 * text.Width()) << "the caption runs down the bar";
  }
}

INSTANTIATE_TEST_SUITE_P(Looks, BarWindowToolbarPixels, ::testing::Values(bmsFlat, bmsEnhanced),
                         [](const auto& info) {
                           // Every look other than bmsFlat is named Enhanced. A third value in the
                           // list needs a name of its own here, as GoogleTest does not accept
                           // duplicate names within a suite.
                           return std::string(info.param == bmsFlat ? "Flat" : "Enhanced");
                         });

}  // namespace
