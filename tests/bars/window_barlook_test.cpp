// A bar's own font, colour and background picture on its window, the bar's update lock, and
// what Assign copies of them.
#include "tests/bars/toolbar_fixture.h"

namespace {

using BarWindowBarLook = barstest::ToolbarForm;

// The width under the manager's font is the baseline. Doubling the font must widen the button, and
// switching the own font off must bring back exactly the old width, which shows that both changes
// lay the window out.
TEST_F(BarWindowBarLook, OwnFontLaysTheBarOutAndFollowsTheManagerWhenOff) {
  TbxBar& bar = OneButton();
  TbxBarControl& window = WindowOf(bar);
  const int width = ItemRect(window, ControlOf(bar, 0)).Width();
  EXPECT_FALSE(bar.UseOwnFont());
  QFont big = manager->Fonts().Font();
  big.setPixelSize(22);
  // Setting a font is enough to turn UseOwnFont on; the flag is not set separately.
  bar.SetFont(big);
  EXPECT_TRUE(bar.UseOwnFont());
  EXPECT_EQ(window.Font().pixelSize(), 22);
  EXPECT_GT(ItemRect(window, ControlOf(bar, 0)).Width(), width);
  bar.SetUseOwnFont(false);
  EXPECT_EQ(bar.Font(), manager->Fonts().Font());
  EXPECT_EQ(ItemRect(window, ControlOf(bar, 0)).Width(), width);
}

TEST_F(BarWindowBarLook, OwnColourThenOwnPictureFillTheBackground) {
  TbxBar& bar = MakeBar({"Кнопка"}, {});
  bar.SetWholeRow(true);  // room beside the button
  bar.SetDockingStyle(dsTop);
  bar.SetVisible(true);
  TbxBarControl& window = WindowOf(bar);
  // Twelve pixels in from the right end, the bar spans the whole row and its one button does not
  // reach, so only background is sampled.
  const QPoint spot(window.width() - 12, window.height() / 2);
  const QRgb painters = Grab(window).pixel(spot);
  bar.SetColor(0x00FF00);  // green, as TColor
  EXPECT_EQ(Grab(window).pixel(spot), qRgb(0, 255, 0));
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(qRgb(0, 0, 255));
  bar.SetBackgroundBitmap(picture);  // the picture wins over the colour
  EXPECT_EQ(Grab(window).pixel(spot), qRgb(0, 0, 255));
  // A null image takes the picture away and clDefault the colour; both must go before the
  // painter's own background shows again.
  bar.SetBackgroundBitmap(QImage());
  bar.SetColor(clDefault);
  EXPECT_EQ(Grab(window).pixel(spot), painters);
}

// No docking style is set here, and the assertion below makes sure that the bar really floats.
TEST_F(BarWindowBarLook, LockedFloatingBarLaysOutOnlyWhenUnlocked) {
  TbxBar& bar = MakeBar({"Кнопка"}, {});
  bar.FloatLeft = 40;
  bar.FloatTop = 40;
  bar.SetVisible(true);
  TbxBarControl& window = WindowOf(bar);
  ASSERT_EQ(window.DockingStyle(), dsNone);
  const int width = ItemRect(window, ControlOf(bar, 0)).Width();
  bar.SetLockUpdate(true);
  // The longer caption arrives during the lock, so the old width must hold until the unlock
  // catches up with the layout.
  buttons[0]->SetCaption("Кнопка с длинной подписью"_w);
  EXPECT_EQ(ItemRect(window, ControlOf(bar, 0)).Width(), width);
  bar.SetLockUpdate(false);
  EXPECT_GT(ItemRect(window, ControlOf(bar, 0)).Width(), width);
}

TEST_F(BarWindowBarLook, AssignCopiesColourAndFontButNotThePicture) {
  TbxBar& source = MakeBar({}, {});
  QFont font = manager->Fonts().Font();
  font.setPixelSize(19);
  source.SetFont(font);
  source.SetColor(0x123456);
  QImage picture(2, 2, QImage::Format_RGB32);
  picture.fill(Qt::red);
  source.SetBackgroundBitmap(picture);
  TbxBar& copy = MakeBar({}, {});
  copy.Assign(source);
  EXPECT_EQ(copy.Color(), TColor(0x123456));
  EXPECT_TRUE(copy.UseOwnFont());
  EXPECT_EQ(copy.Font().pixelSize(), 19);
  EXPECT_TRUE(copy.BackgroundBitmap().isNull());
  // Assign must also carry the switched-off state: the copy drops its 19 pixel font and follows
  // the manager again.
  source.SetUseOwnFont(false);
  copy.Assign(source);
  EXPECT_FALSE(copy.UseOwnFont());
  EXPECT_EQ(copy.Font(), manager->Fonts().Font());
}

}  // namespace
