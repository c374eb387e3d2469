/*
 * Checks the bar and submenu pictures a manager holds: a dock paints the bar picture as tiles, and
 * Assign carries both pictures to another manager.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "bars/dock/dockcontrol.h"
#include "bars/hints/barbackgrounds.h"
#include "look/dc.h"
#include "tests/bars/model_fixture.h"

namespace {

using barstest::ModelForm;

// One red and one blue pixel, so a tiling shifted by one pixel swaps the colours.
QImage Checker() {
  QImage picture(2, 1, QImage::Format_RGB32);
  picture.setPixel(0, 0, qRgb(255, 0, 0));
  picture.setPixel(1, 0, qRgb(0, 0, 255));
  return picture;
}

TEST(BarCustomizingBackgrounds, TheBarPictureIsTiledUnderTheDocks) {
  ModelForm f;
  auto* dock = new TbxDockControl(f.form.get(), dsTop, f.manager);
  dock->resize(20, 10);
  f.manager->Backgrounds().SetBar(Checker());
  EXPECT_TRUE(dock->HasBackground());
  QImage canvas(6, 2, QImage::Format_RGB32);
  {
    QPainter painter(&canvas);
    TDC dc(painter);
    dock->DrawBackground(dc, {0, 0, 6, 2}, {1, 0, 7, 2});
  }
  // The source starts at x = 1, so canvas pixel 0 shows picture column 1, blue, and pixel 1 wraps
  // to column 0, red. Row 1 repeats the picture's single row.
  EXPECT_EQ(canvas.pixel(0, 1), qRgb(0, 0, 255)) << "tiled from the source origin";
  EXPECT_EQ(canvas.pixel(1, 1), qRgb(255, 0, 0));
}

TEST(BarCustomizingBackgrounds, AssignCopiesBothPictures) {
  ModelForm a, b;
  a.manager->Backgrounds().SetBar(Checker());
  a.manager->Backgrounds().SetSubMenu(Checker());
  b.manager->Backgrounds().Assign(a.manager->Backgrounds());
  EXPECT_EQ(b.manager->Backgrounds().Bar(), Checker());
  EXPECT_EQ(b.manager->Backgrounds().SubMenu(), Checker());
}

}  // namespace
