// The state effects of DrawItemGlyph on a 4 x 4 image.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>

#include "bars/paint/itemglyph.h"
#include "platform/core/muldiv.h"
#include "platform/style/syscolors.h"

namespace {

const QRgb kKey = qRgb(255, 0, 255);
const QRgb kBlue = qRgb(100, 150, 200);
const QRgb kDark = qRgb(40, 80, 120);
const TColor kCell = RGB(9, 9, 9);

// The key colour (bottom-left) round three coloured pixels and one white one:
//   . . . .
//   . B D .
//   . W D .
//   . . . .
QImage FourByFour() {
  QImage image(4, 4, QImage::Format_ARGB32);
  image.fill(kKey);
  image.setPixel(1, 1, kBlue);
  image.setPixel(2, 1, kDark);
  image.setPixel(1, 2, qRgb(255, 255, 255));
  image.setPixel(2, 2, kDark);
  return image;
}

class BarPainterGlyph : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = QApplication::palette();
    QApplication::setPalette(ClassicPalette());
  }
  void TearDown() override { QApplication::setPalette(saved_); }

  // Draws into an 8 x 8 cell at (0, 0) of a 10 x 10 image, the glyph at (2, 2).
  QImage Draw(TbxItemGlyph glyph) {
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    QPainter painter(&image);
    TDC dc(painter);
    glyph.BkBrush = TbxBrush::Solid(kCell);
    glyph.CellRect = {0, 0, 8, 8};
    DrawItemGlyph(dc, glyph);
    return image;
  }
  static QRgb Sys(int index) { return ColorToQColor(SystemColor(index)).rgb(); }

  QPalette saved_;
};

TEST_F(BarPainterGlyph, EffectsByState) {
  const QRgb cell = ColorToQColor(kCell).rgb();
  auto fade = [](int c) { return c + MulDiv(255 - c, 3, 10); };
  struct Row {
    const char* name;
    TbxItemGlyph glyph;
    std::vector<std::pair<QPoint, QRgb>> pixels;
  };
  TbxItemGlyph normal;
  normal.Glyph = FourByFour();
  normal.ImageRect = Bounds(2, 2, 4, 4);
  TbxItemGlyph gray = normal;
  gray.Grayscale = true;
  TbxItemGlyph faded = normal;
  faded.FlatLook = true;
  TbxItemGlyph tinted = normal;
  tinted.Enabled = false;
  tinted.ShapeColor = RGB(0, 0, 255);
  TbxItemGlyph raised = faded;
  raised.Selected = true;
  raised.RaiseHot = true;
  TbxItemGlyph embossed = normal;
  embossed.Enabled = false;
  TbxItemGlyph silhouette = embossed;
  silhouette.FlatLook = true;
  TbxItemGlyph stretched = normal;
  stretched.ImageRect = Bounds(0, 0, 8, 8);
  const Row rows[] = {
      {"normal",
       normal,
       {{{3, 3}, kBlue}, {{4, 3}, kDark}, {{2, 2}, cell}, {{3, 4}, qRgb(255, 255, 255)}}},
      {"grey", gray, {{{3, 3}, qRgb(150, 150, 150)}, {{2, 2}, cell}}},
      {"faded while idle",
       faded,
       {{{3, 3}, qRgb(fade(100), fade(150), fade(200))}, {{2, 2}, cell}}},
      // lum (77 * 200 + 151 * 150 + 28 * 100) div 256 = 159, v = 183.
      {"tinted", tinted, {{{3, 3}, qRgb(45, 45, 237)}, {{2, 2}, cell}}},
      {"raised with a shadow",
       raised,
       {{{2, 2}, kBlue}, {{5, 5}, Sys(COLOR_BTNSHADOW)}, {{6, 6}, cell}, {{1, 1}, cell}}},
      {"embossed",
       embossed,
       {{{3, 3}, Sys(COLOR_BTNSHADOW)}, {{5, 4}, Sys(COLOR_BTNHIGHLIGHT)}, {{3, 4}, cell}}},
      {"flat silhouette", silhouette, {{{3, 3}, Sys(COLOR_BTNSHADOW)}, {{5, 4}, cell}}},
      {"stretched", stretched, {{{2, 2}, kBlue}, {{3, 3}, kBlue}, {{4, 2}, kDark}, {{1, 1}, cell}}},
  };
  for (const Row& row : rows) {
    const QImage image = Draw(row.glyph);
    for (auto [at, color] : row.pixels)
      EXPECT_EQ(image.pixel(at), color) << row.name << " at " << at.x() << "," << at.y();
    EXPECT_EQ(image.pixel(8, 8), qRgb(1, 2, 3)) << row.name;  // nothing outside the cell
  }
}

TEST_F(BarPainterGlyph, ABlackButtonFaceInvertsTheImage) {
  QPalette black = ClassicPalette();
  black.setColor(QPalette::Button, Qt::black);
  QApplication::setPalette(black);
  TbxItemGlyph glyph;
  glyph.Glyph = FourByFour();
  glyph.ImageRect = Bounds(2, 2, 4, 4);
  EXPECT_EQ(Draw(glyph).pixel(3, 3), qRgb(155, 105, 55));
  glyph.Grayscale = true;  // grey images keep their colours
  EXPECT_EQ(Draw(glyph).pixel(3, 3), qRgb(150, 150, 150));
}

// A palette changed at run time to a dark one: the disabled shape is a grey lighter than the
// face, not the near-black button shadow, in the flat and the classic looks.
TEST_F(BarPainterGlyph, ADisabledPictureStandsOutOnADarkPalette) {
  QPalette dark = ClassicPalette();
  dark.setColor(QPalette::Button, QColor(53, 53, 53));
  dark.setColor(QPalette::ButtonText, Qt::white);
  dark.setColor(QPalette::Dark, QColor(26, 26, 26));
  dark.setColor(QPalette::Light, QColor(80, 80, 80));
  QApplication::setPalette(dark);
  TbxItemGlyph glyph;
  glyph.Glyph = FourByFour();
  glyph.ImageRect = Bounds(2, 2, 4, 4);
  glyph.Enabled = false;
  for (bool flat : {true, false}) {
    glyph.FlatLook = flat;
    const QRgb shape = Draw(glyph).pixel(3, 3);
    // Halfway between the face (53) and the white text.
    EXPECT_EQ(shape, qRgb(155, 155, 155)) << (flat ? "flat" : "classic");
  }
}

TEST_F(BarPainterGlyph, NoImageOrNoRoomDrawsOnlyTheCell) {
  const QRgb cell = ColorToQColor(kCell).rgb();
  TbxItemGlyph none;  // no image at all: an index past the list gives none
  TbxItemGlyph zero;
  zero.Glyph = FourByFour();
  zero.ImageRect = {4, 4, 4, 4};
  TbxItemGlyph inverted;
  inverted.Glyph = FourByFour();
  inverted.ImageRect = {6, 6, 2, 2};
  for (const TbxItemGlyph& glyph : {none, zero, inverted}) {
    const QImage image = Draw(glyph);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x)
        ASSERT_EQ(image.pixel(x, y), x < 8 && y < 8 ? cell : qRgb(1, 2, 3)) << x << "," << y;
  }
}

}  // namespace
