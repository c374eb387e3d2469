// A popup menu's own look in its window: its font, its background picture and the band at its
// left that its owner paints.
#include <gtest/gtest.h>

#include "bars/hints/barbackgrounds.h"
#include "bars/menu/popupmenu.h"
#include "look/dc.h"
#include "tests/bars/menus_fixture.h"

namespace barstest {
namespace {

// Checks a popup menu's look by opening it, grabbing its window into an image and counting pixels
// of exact colours, next to direct checks of fonts and rectangles. The fixture's menu holds two
// commands and a sub item, so that what a sub-menu takes over can be checked too. Where a setting
// changes between openings, the window is closed first and the links are opened again to see the
// effect.
QImage Solid(QColor color) {
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(color);
  return image;
}

// Matches exactly, with no tolerance, so it suits flat colours like those of Solid and not blended
// edges.
int CountOf(const QImage& image, QColor color) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == color;
  return count;
}

struct PopupLook : MenuForm {
  TbxBarPopupMenu popup{f.form.get(), f.manager};
  TbxBarSubItem* more = f.Make<TbxBarSubItem>("More", "More");

  PopupLook() : MenuForm(bmsStandard) {
    Fill(popup.ItemLinks(), {"Cut", "Copy"});
    // Added after the two commands, which makes it Items(2) of the popup.
    popup.ItemLinks().AddItem(more);
    Fill(more->ItemLinks(), {"Paste"});
  }
  QImage Shot(TbxBarSubMenuControl& menu) { return menu.grab().toImage(); }
};

TEST(BarMenusPopupLook, AnOwnFontIsTheMenusAndItsSubMenusUntilItIsSwitchedOff) {
  PopupLook p;
  const QFont managers = p.f.manager->Fonts().Font();
  EXPECT_FALSE(p.popup.UseOwnFont());
  QFont large = managers;
  large.setPixelSize(24);
  p.popup.SetFont(large);
  EXPECT_TRUE(p.popup.UseOwnFont());
  TbxBarSubMenuControl* menu = p.Open(p.popup.ItemLinks());
  EXPECT_EQ(menu->Font(), large);
  // Kept as a number for the reopened menu below, whose row must be lower: that shows the layout
  // follows the font, not just Font().
  const int largeRow = menu->ControlRect(*p.popup.ItemLinks().Items(0)->Control()).Height();
  menu->ActivateItemControl(p.popup.ItemLinks().Items(2)->Control());
  p.popup.ItemLinks().Items(2)->Control()->ControlActivate(true);
  ASSERT_NE(menu->MenuMode().ChildSubMenu(), nullptr);
  EXPECT_EQ(menu->MenuMode().ChildSubMenu()->Font(), large);
  menu->CloseAndFree();

  p.popup.SetUseOwnFont(false);
  EXPECT_EQ(p.popup.Font(), managers);
  menu = p.Open(p.popup.ItemLinks());
  EXPECT_EQ(menu->Font(), managers);
  EXPECT_LT(menu->ControlRect(*p.popup.ItemLinks().Items(0)->Control()).Height(), largeRow);
  menu->CloseAndFree();
}

TEST(BarMenusPopupLook, TheOwnerPaintsTheBandAndTheLinksStandRightOfIt) {
  PopupLook p;
  // A negative size is clamped, here -5 to 0.
  p.popup.SetBarSize(-5);
  EXPECT_EQ(p.popup.BarSize(), 0);
  p.popup.SetBarSize(20);
  std::vector<TRect> painted;
  p.popup.OnPaintBar = [&](TbxBarPopupMenu& sender, TDC& dc, const TRect& rect) {
    EXPECT_EQ(&sender, &p.popup);
    dc.FillRect(rect, RGB(255, 0, 0));
    painted.push_back(rect);
  };
  TbxBarSubMenuControl* menu = p.Open(p.popup.ItemLinks());
  const QImage shot = p.Shot(*menu);
  ASSERT_FALSE(painted.empty());
  // The band may be painted more than once; the last rectangle is the one recorded latest.
  const TRect band = painted.back();
  EXPECT_EQ(band.Width(), 20);
  EXPECT_EQ(band.Top, menu->ClientRect().Top + 1);
  EXPECT_EQ(band.Bottom, menu->ClientRect().Bottom - 1);
  EXPECT_EQ(shot.pixelColor(band.Left + 10, menu->height() / 2), QColor(255, 0, 0));
  // Equality works both ways: the band is wholly red and nothing outside it is. A band 20 wide and
  // 98 high gives 1960 pixels.
  EXPECT_EQ(CountOf(shot, QColor(255, 0, 0)), band.Width() * band.Height());
  const TRect first = menu->ControlRect(*p.popup.ItemLinks().Items(0)->Control());
  EXPECT_GE(first.Left, band.Right);
  menu->CloseAndFree();
  // A sub item's band is its own.
  p.more->SetBarSize(12);
  int subItemBands = 0;
  p.more->OnPaintBar = [&](TbxBarItem&, TDC&, const TRect& rect) {
    // The popup's band is 20 wide, so 12 can only be the sub item's own size.
    EXPECT_EQ(rect.Width(), 12);
    ++subItemBands;
  };
  TbxBarSubMenuControl* sub = p.Open(p.more->ItemLinks());
  p.Shot(*sub);
  EXPECT_GT(subItemBands, 0);
  sub->CloseAndFree();
}

TEST(BarMenusPopupLook, TheMenusOwnPictureComesBeforeTheManagersMenuPicture) {
  PopupLook p;
  const QColor managers(0, 200, 0), own(0, 0, 200);
  TbxBarSubMenuControl* menu = p.Open(p.popup.ItemLinks());
  EXPECT_FALSE(menu->PainterView().HasBackgroundBitmap());
  // The baseline: this green does not occur in the plain menu, so pixels of it found later come
  // from the picture.
  EXPECT_EQ(CountOf(p.Shot(*menu), managers), 0);
  menu->CloseAndFree();
  p.f.manager->Backgrounds().SetSubMenu(Solid(managers));
  menu = p.Open(p.popup.ItemLinks());
  EXPECT_GT(CountOf(p.Shot(*menu), managers), 0);
  menu->CloseAndFree();
  p.popup.SetBackgroundBitmap(Solid(own));
  menu = p.Open(p.popup.ItemLinks());
  const QImage shot = p.Shot(*menu);
  EXPECT_GT(CountOf(shot, own), 0);
  // The manager's picture is still set here, so zero means it is replaced, not mixed in.
  EXPECT_EQ(CountOf(shot, managers), 0);
  menu->CloseAndFree();
}

}  // namespace
}  // namespace barstest
