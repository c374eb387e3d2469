/*
 * Checks the geometry of a toolbar's frame and the hit code a point in the window gets. The frame
 * class turns metrics, docking style and window size into rectangles for the client area, caption,
 * grip and buttons. The helpers copy those rectangles into a facts structure, and the hit test
 * judges a point by these facts alone, without a real window. Whether a control or the mark is
 * under the point is also a fact set by the test, not something worked out from the coordinates.
 */
#include <gtest/gtest.h>

#include "bars/window/toolbarframe.h"
#include "bars/window/toolbarhittest.h"

namespace {

TToolbarFrameState Shape(TbxBarDockingStyle style, QSize size,
                         TbxBarBorderStyle border = bbsSingle) {
  return {.Style = style, .Border = border, .WindowSize = size};
}

// A floating bar 120 x 60: a 3-pixel frame, an 18-pixel caption, a 16-pixel close button.
TToolbarHitFacts Floating() {
  TToolbarFrameMetrics m;
  m.FrameWidth = m.FrameHeight = 3;
  m.CaptionHeight = 18;
  m.SmallCaptionHeight = 17;
  m.CaptionButtonSize = {16, 16};
  // With no extra margins set, the client area is what the frame and caption leave: {3, 21, 117,
  // 57}.
  const TToolbarFrame frame(m, Shape(dsNone, {120, 60}));
  TToolbarHitFacts f;
  f.Floating = true;
  f.Window = frame.Window();
  f.Client = frame.Client();
  f.FrameWidth = f.FrameHeight = 3;
  f.CornerReach = 20;
  f.HasCloseButton = true;
  f.CloseButton = frame.CloseButton();
  return f;
}

// A bar docked at the top 200 x 26: a 2-pixel border and a 9-pixel grip at the left.
TToolbarHitFacts Docked() {
  TToolbarFrameMetrics m;
  m.DockedBorders = {2, 2, 2, 2};
  m.GripSize = 9;
  // Border and grip together take 2 + 9 = 11 pixels at the left, so the client area is {11, 2,
  // 198, 24}.
  const TToolbarFrame frame(m, Shape(dsTop, {200, 26}));
  TToolbarHitFacts f;
  f.Window = frame.Window();
  f.Client = frame.Client();
  return f;
}

TEST(BarWindowHitCodes, FloatingBarsSizeByEdgesOnlyAndDragByCaptionAndEmptySpace) {
  // The first eight points lie on the frame within the corner reach of 20 pixels from two edges,
  // yet expect the code of a single edge. Where both frame strips meet, as at {0, 0}, top or
  // bottom wins over left or right.
  const struct {
    QPoint p;
    TbxHitCode expected;
    const char* what;
  } cases[] = {
      {{0, 0}, htTop, "top-left corner on the top frame"},
      {{1, 10}, htLeft, "top-left corner below the top frame"},
      {{119, 1}, htTop, "top-right corner on the top frame"},
      {{118, 15}, htRight, "top-right corner below the top frame"},
      {{1, 59}, htBottom, "bottom-left corner on the bottom frame"},
      {{0, 45}, htLeft, "bottom-left corner above the bottom frame"},
      {{119, 58}, htBottom, "bottom-right corner on the bottom frame"},
      {{119, 42}, htRight, "bottom-right corner above the bottom frame"},
      {{60, 1}, htTop, "top edge"},
      {{60, 58}, htBottom, "bottom edge"},
      {{1, 30}, htLeft, "left edge"},
      {{118, 30}, htRight, "right edge"},
      {{40, 10}, htCaption, "caption"},
      {{108, 11}, htClose, "close button"},
      {{40, 40}, htCaption, "client area without a control"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToolbarHitCode(Floating(), c.p), c.expected) << c.what;
}

TEST(BarWindowHitCodes, FloatingControlsMarkAndCustomizingKeepTheClick) {
  TToolbarHitFacts f = Floating();
  f.OnClickableControl = true;
  EXPECT_EQ(ToolbarHitCode(f, {40, 40}), htClient);
  f = Floating();
  f.OnMark = true;
  EXPECT_EQ(ToolbarHitCode(f, {8, 10}), htClient) << "caption mark";
  // OnMark stays set from the check above, so the changed answer at the same point comes from
  // customizing alone.
  f.Customizing = true;
  EXPECT_EQ(ToolbarHitCode(f, {8, 10}), htCaption) << "the mark takes no click while customizing";
  EXPECT_EQ(ToolbarHitCode(f, {40, 40}), htClient) << "client area while customizing";
  f = Floating();
  // The close button's rectangle is still filled in; the flag by itself must turn the point back
  // into caption.
  f.HasCloseButton = false;
  EXPECT_EQ(ToolbarHitCode(f, {108, 11}), htCaption) << "a bar without close button";
}

TEST(BarWindowHitCodes, DockedBarsDragByGripAndEmptySpace) {
  TToolbarHitFacts f = Docked();
  EXPECT_EQ(ToolbarHitCode(f, {5, 13}), htCaption) << "grip";
  EXPECT_EQ(ToolbarHitCode(f, {0, 0}), htCaption) << "border corner: never a sizing code";
  EXPECT_EQ(ToolbarHitCode(f, {100, 13}), htCaption) << "empty client space";
  f.OnClickableControl = true;
  EXPECT_EQ(ToolbarHitCode(f, {100, 13}), htClient) << "a control";
  f = Docked();
  f.OnMark = true;
  EXPECT_EQ(ToolbarHitCode(f, {190, 13}), htClient) << "the mark";
}

TEST(BarWindowHitCodes, StatusBarSizeGripSizesFromTheBottomRight) {
  TToolbarFrameMetrics m;
  // The indent lowers the top of the client area by 2, and the grip takes 16 pixels off its right.
  // The grip sits in the bottom right corner: 300 - 16 = 284 and 22 - 16 = 6.
  m.SizeGripIndent = 2;
  m.SizeGripSize = {16, 16};
  const TToolbarFrame frame(m, {.Style = dsBottom,
                                .Border = bbsNone,
                                .InGripPosition = true,
                                .SizeGripShown = true,
                                .WindowSize = {300, 22}});
  EXPECT_EQ(frame.Client(), (TRect{0, 2, 284, 22}));
  EXPECT_EQ(frame.SizeGrip(), (TRect{284, 6, 300, 22}));
  TToolbarHitFacts f;
  f.Window = frame.Window();
  f.Client = frame.Client();
  f.SizeGripShown = true;
  f.SizeGrip = frame.SizeGrip();
  EXPECT_EQ(ToolbarHitCode(f, {290, 18}), htBottomRight);
  // Right of the client area but above the grip, which starts at y = 6, so the point drags the
  // bar.
  EXPECT_EQ(ToolbarHitCode(f, {290, 3}), htCaption);
}

TEST(BarWindowFrame, PartsInWindowCoordinates) {
  TToolbarFrameMetrics m;
  m.FrameWidth = m.FrameHeight = 3;
  m.FrameExtra = 4;
  m.TopExtra = 1;
  m.BottomExtra = 2;
  m.CaptionHeight = 18;
  m.SmallCaptionHeight = 17;
  m.CaptionButtonSize = {13, 11};
  m.DockedBorders = {2, 2, 2, 2};
  m.GripSize = 9;
  const TToolbarFrame floating(m, Shape(dsNone, {120, 60}));
  // Left is 3 + 4 = 7, top 3 + 18 + 1 = 22, right 120 - 7 = 113 and bottom 60 - 3 - 2 = 55. The
  // non-client size checked below is the rest: 120 - 106 = 14 and 60 - 33 = 27.
  EXPECT_EQ(floating.Client(), (TRect{7, 22, 113, 55}));
  EXPECT_EQ(floating.Caption(), (TRect{3, 3, 117, 21}));
  // The square is 17 pixels wide at the caption's right end, from {100, 3}; a 13 x 11 button
  // leaves 2 pixels beside it and 3 above.
  EXPECT_EQ(floating.CloseButton(), (TRect{102, 6, 115, 17})) << "centred in its square";
  EXPECT_EQ(floating.FloatingFrameArea(), (TRect{3, 21, 117, 57}));
  EXPECT_EQ(floating.NonClientSize(), QSize(14, 27));
  EXPECT_TRUE(floating.Grip().IsEmpty());

  const TToolbarFrame top(m, Shape(dsTop, {200, 26}));
  EXPECT_EQ(top.Client(), (TRect{11, 2, 198, 24}));
  EXPECT_EQ(top.Grip(), (TRect{0, 0, 11, 26}));
  // On a side dock the grip moves from the left end to the top, and the same 11 pixels come off
  // the height.
  const TToolbarFrame left(m, Shape(dsLeft, {26, 200}));
  EXPECT_EQ(left.Client(), (TRect{2, 11, 24, 198}));
  EXPECT_EQ(left.Grip(), (TRect{0, 0, 26, 11}));
  // Without a border the grip goes as well, although the metrics still give it a size.
  const TToolbarFrame plain(m, Shape(dsTop, {200, 26}, bbsNone));
  EXPECT_EQ(plain.Client(), plain.Window());
  EXPECT_TRUE(plain.Grip().IsEmpty());
  EXPECT_TRUE(top.Caption().IsEmpty());
}

}  // namespace
