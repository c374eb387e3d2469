// The text drawer and its shared font cache.
#include <gtest/gtest.h>

#include <cstdint>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "editor/render/drawer.h"
#include "tests/support/test_fonts.h"

namespace {

QFont Mono() {
  QFont font(testfonts::Fixed());
  font.setPixelSize(14);
  return font;
}

TEST(TextDrawerTest, DrawersOfOneFontShareOneRecord) {
  int before = TFontsInfoManager::Instance().Count();
  {
    TTextDrawer a(fsBold, Mono());
    TTextDrawer b(fsBold, Mono());
    EXPECT_EQ(TFontsInfoManager::Instance().Count(), before + 1);
    QFont other = Mono();
    other.setPixelSize(20);
    b.SetBaseFont(other);
    EXPECT_EQ(TFontsInfoManager::Instance().Count(), before + 2);
    EXPECT_GT(b.CellHeight(), a.CellHeight());
  }
  EXPECT_EQ(TFontsInfoManager::Instance().Count(), before);
}

// The gutter draws its numbers in its own font between the rows of text: the drawer switches
// fonts twice a paint, and neither font's glyph table may be made again for it.
TEST(TextDrawerTest, SwitchingBackAndForthBetweenTwoFontsKeepsBothGlyphTables) {
  QFont gutter = Mono();
  gutter.setPixelSize(11);
  TFontsInfoManager& manager = TFontsInfoManager::Instance();
  const int before = manager.Count();
  TTextDrawer drawer(0, Mono());
  QImage image(200, 40, QImage::Format_RGB32);
  QPainter painter(&image);
  auto draw = [&](const QFont& font) {
    drawer.SetBaseFont(font);
    drawer.StartDrawing(painter);
    drawer.PutTextClipped(0, 0, true, image.rect(), "12 abc");
    drawer.FinishDrawing();
    TFontsInfo* info = manager.AcquireFontsInfo(font);
    const std::uint64_t serial = info->Styles[0].Serial;
    manager.ReleaseFontsInfo(info);
    return serial;
  };
  const std::uint64_t text = draw(Mono()), numbers = draw(gutter);
  ASSERT_NE(text, 0u);
  ASSERT_NE(numbers, 0u);
  for (int paint = 0; paint < 3; ++paint) {
    EXPECT_EQ(draw(Mono()), text);
    EXPECT_EQ(draw(gutter), numbers);
  }
  EXPECT_EQ(manager.Count(), before + 2);
  // A third font lets the oldest go.
  QFont third = Mono();
  third.setPixelSize(18);
  draw(third);
  EXPECT_EQ(manager.Count(), before + 2);
  EXPECT_EQ(draw(gutter), numbers);
}

TEST(TextDrawerTest, CellsAreMeasuredInTheMeasuringStyle) {
  QFont proportional(testfonts::Proportional());
  proportional.setPixelSize(14);
  TTextDrawer drawer(0, proportional);
  int plain = drawer.CellWidth();
  drawer.SetMeasureStyle(fsBold);
  EXPECT_GT(drawer.CellWidth(), plain) << "bold M is wider in this face";
  int bold = drawer.CellWidth();
  drawer.SelectStyle(0);
  EXPECT_EQ(drawer.CellWidth(), bold) << "drawing style does not change the cell";
  drawer.SetExtraSpacing(3);
  EXPECT_EQ(drawer.CellWidth(), bold + 3);
}

TEST(TextDrawerTest, NarrowGlyphsStillAdvanceOneCellEach) {
  QFont proportional(testfonts::Proportional());
  proportional.setPixelSize(14);
  TTextDrawer drawer(fsBold, proportional);
  int cell = drawer.CellWidth();
  QImage image(cell * 6, drawer.CellHeight(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  drawer.SetForeground(0);
  drawer.SetBackground(0xFFFFFF);
  drawer.StartDrawing(painter);
  drawer.PutTextClipped(0, 0, true, image.rect(), "iiii");
  drawer.FinishDrawing();
  painter.end();
  for (int column = 0; column < 6; ++column) {
    int ink = 0;
    for (int x = column * cell; x < (column + 1) * cell; ++x)
      for (int y = 0; y < image.height(); ++y) ink += image.pixel(x, y) != qRgb(255, 255, 255);
    if (column < 4)
      EXPECT_GT(ink, 0) << "an i in cell " << column;
    else
      EXPECT_EQ(ink, 0) << "cell " << column;
  }
}

// Every byte in each style and face, in runs that start mid-cell and below the row's top, drawn
// once composed from cell pictures and once with the painter clipped, which draws every glyph.
TEST(TextDrawerTest, ComposedTextHasThePixelsOfDrawnGlyphs) {
  for (const QString& face : {testfonts::Fixed(), testfonts::Proportional()}) {
    for (int style : {0, int{fsBold}, int{fsItalic}, fsUnderline | fsStrikeOut}) {
      QFont font(face);
      font.setPixelSize(14);
      TTextDrawer drawer(0, font);
      drawer.SelectStyle(style);
      const int cell = drawer.CellWidth(), height = drawer.CellHeight() + 4;
      auto draw = [&](bool clipped) {
        QImage image(cell * 34, height * 9, QImage::Format_RGB32);
        image.fill(Qt::gray);
        QPainter painter(&image);
        drawer.StartDrawing(painter);
        for (int row = 0; row < 8; ++row) {
          std::string text;
          for (int b = 0; b < 32; ++b) text += static_cast<char>(row * 32 + b);
          drawer.SetForeground(row % 2 ? 0x0000C0 : 0);
          drawer.SetBackground(row % 3 ? 0xFFFFFF : 0xC0FFFF);
          const QRect rect(cell / 2 + row, row * height, cell * 32, height);
          if (clipped) painter.setClipRect(image.rect());
          drawer.PutTextClipped(cell, rect.top() + 2, true, rect, text);
        }
        drawer.FinishDrawing();
        return image;
      };
      EXPECT_TRUE(draw(false) == draw(true)) << face.toStdString() << ", style " << style;
    }
  }
}

// Clusters of several characters (a family joined by ZWJ, a flag, a skin tone, a letter with two
// accents) are drawn where the painter draws them as text, the first time and from the shapes
// kept after it.
TEST(TextDrawerTest, ClustersDrawWhereThePainterDrawsThemAsText) {
  TTextDrawer drawer(0, Mono());
  const int cell = drawer.CellWidth(), height = drawer.CellHeight();
  const std::string clusters[] = {"\U0001F468\u200D\U0001F469\u200D\U0001F467",
                                  "\U0001F1E9\U0001F1EA", "\U0001F44D\U0001F3FD", "e\u0301\u0302"};
  for (const std::string& cluster : clusters) {
    SCOPED_TRACE(cluster);
    auto image = [&] {
      QImage image(cell * 6, height, QImage::Format_RGB32);
      image.fill(Qt::white);
      return image;
    };
    QImage expected = image();
    {
      QPainter painter(&expected);
      painter.setFont(Mono());
      painter.setPen(Qt::black);
      painter.drawText(QPointF(cell, QFontMetrics(Mono()).ascent()),
                       QString::fromStdString(cluster));
    }
    for (int time = 0; time < 2; ++time) {
      QImage drawn = image();
      QPainter painter(&drawn);
      drawer.SetForeground(0);
      drawer.SetBackground(0xFFFFFF);
      drawer.StartDrawing(painter);
      drawer.PutTextClipped(cell, 0, true, drawn.rect(), cluster);
      drawer.FinishDrawing();
      painter.end();
      EXPECT_TRUE(drawn == expected) << "time " << time;
    }
  }
}

}  // namespace

// Italic, underline and strike-out are styles of one record; weight and size make fonts of
// their own. Each style's font carries its own flags.
TEST(WholeTextDrawer, ItalicUnderlineAndStrikeOutShareThePlainFontsRecord) {
  TFontsInfoManager& manager = TFontsInfoManager::Instance();
  int before = manager.Count();
  {
    TFontStock plain(Mono());
    QFont italic = Mono();
    italic.setItalic(true);
    italic.setUnderline(true);
    italic.setStrikeOut(true);
    TFontStock styled(italic);
    EXPECT_EQ(styled.FontsInfo(), plain.FontsInfo());
    QFont bold = Mono();
    bold.setWeight(QFont::Bold);
    TFontStock heavy(bold);
    EXPECT_NE(heavy.FontsInfo(), plain.FontsInfo());
    EXPECT_EQ(manager.Count(), before + 2);
    for (TFontStyles style = 0; style <= kAllFontStyles; ++style) {
      SCOPED_TRACE(int(style));
      plain.SelectStyle(style);
      const QFont& font = plain.Current().Font;
      EXPECT_EQ(font.italic(), (style & fsItalic) != 0);
      EXPECT_EQ(font.underline(), (style & fsUnderline) != 0);
      EXPECT_EQ(font.strikeOut(), (style & fsStrikeOut) != 0);
      EXPECT_EQ(font.bold(), (style & fsBold) != 0);
    }
  }
  EXPECT_EQ(manager.Count(), before);
}
