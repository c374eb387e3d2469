/*
 * Draws themed parts of controls through TQtVisualStyle and checks the pixels and the returned
 * codes. A handle comes from OpenThemeData for a class name and then goes, with a part and a
 * state, into the calls that draw and measure. Images start in one odd colour, so a pixel that
 * still has it counts as untouched.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <memory>

#include "platform/style/qtvisualstyle.h"

namespace {

// The part gets a 20 by 20 rectangle set 2 pixels in from the image's edges. A failed call is
// reported here, yet the image is still returned for comparing.
QImage Drawn(TQtVisualStyle& layer, HTHEME theme, int part, int state) {
  QImage image(24, 24, QImage::Format_RGB32);
  image.fill(qRgb(1, 2, 3));
  QPainter painter(&image);
  EXPECT_EQ(layer.DrawThemeBackground(theme, painter, part, state, QRect(2, 2, 20, 20), nullptr),
            S_OK);
  return image;
}

TEST(QtVisualStyle, EveryKnownPartDrawsAndAnswersItsQuestions) {
  TQtVisualStyle layer;
  for (const TQtThemePart& part : TQtVisualStyle::Parts()) {
    HTHEME theme = layer.OpenThemeData(ThemeClassName(part.Class));
    ASSERT_NE(theme, 0) << part.Name;
    // States count from 1 up to and including part.States.
    for (int state = 1; state <= part.States; ++state) Drawn(layer, theme, part.Part, state);
    QSize size;
    EXPECT_EQ(layer.GetThemePartSize(theme, part.Part, 1, nullptr, TS_TRUE, size), S_OK);
    EXPECT_GT(size.width(), 0) << part.Name;
    QRect content;
    const QRect bounds(0, 0, 100, 100);
    EXPECT_EQ(layer.GetThemeBackgroundContentRect(theme, part.Part, 1, bounds, content), S_OK);
    EXPECT_TRUE(bounds.contains(content)) << part.Name;
    EXPECT_EQ(layer.CloseThemeData(theme), S_OK);
  }
}

TEST(QtVisualStyle, StatesLookDifferentAndUnknownPartsFail) {
  TQtVisualStyle layer;
  HTHEME button = layer.OpenThemeData("Button");
  EXPECT_NE(Drawn(layer, button, 3, 1), Drawn(layer, button, 3, 5));  // check box: off, on
  EXPECT_NE(Drawn(layer, button, 1, 1), QImage());
  QImage untouched(24, 24, QImage::Format_RGB32);
  untouched.fill(qRgb(1, 2, 3));
  EXPECT_NE(Drawn(layer, button, 1, 1), untouched);
  QPainter painter(&untouched);
  // The class is known but has no part 77, so the call has to fail instead of reporting success
  // with nothing drawn.
  EXPECT_EQ(layer.DrawThemeBackground(button, painter, 77, 1, QRect(0, 0, 5, 5), nullptr), E_FAIL);
  // An unknown class gives the handle 0, which is why the test above insists on a handle other
  // than 0.
  EXPECT_EQ(layer.OpenThemeData("NoSuchClass"), 0);
  TColor color = 0;
  // The same part and state answer for one property and fail for the other, so the failure comes
  // from the property number alone.
  EXPECT_EQ(layer.GetThemeColor(button, 1, 1, 3803, color), S_OK);
  EXPECT_EQ(layer.GetThemeColor(button, 1, 1, 12345, color), E_FAIL);
  QString file, colorName, size;
  EXPECT_EQ(layer.GetCurrentThemeName(file, colorName, size), S_OK);
  EXPECT_FALSE(file.toUpper().endsWith("LUNA.MSSTYLES"));
}

TEST(QtVisualStyle, PartsStayInsideTheirRectangleInEveryStyle) {
  for (const char* name : {"Fusion", "Windows"}) {
    std::unique_ptr<QStyle> style(QStyleFactory::create(name));
    ASSERT_TRUE(style) << name;
    // The layer gets a bare pointer while the unique_ptr above keeps the style; declared first,
    // the style is destroyed after the layer.
    TQtVisualStyle layer(style.get());
    for (const TQtThemePart& part : TQtVisualStyle::Parts()) {
      HTHEME theme = layer.OpenThemeData(ThemeClassName(part.Class));
      for (int state = 1; state <= part.States; ++state) {
        QImage image(240, 160, QImage::Format_RGB32);
        image.fill(qRgb(1, 2, 3));
        {
          // The painter lives in a block of its own so that painting has ended before the pixels
          // are read.
          QPainter painter(&image);
          layer.DrawThemeBackground(theme, painter, part.Part, state, QRect(120, 70, 21, 20),
                                    nullptr);
        }
        // The rectangle covers x 120 to 140 and y 70 to 89, which leaves at least 70 pixels of
        // margin on each side to catch stray painting.
        int outside = 0;
        for (int y = 0; y < image.height(); ++y)
          for (int x = 0; x < image.width(); ++x)
            outside += !QRect(120, 70, 21, 20).contains(x, y) && image.pixel(x, y) != qRgb(1, 2, 3);
        EXPECT_EQ(outside, 0) << name << " " << part.Name << " state " << state;
      }
    }
  }
}

}  // namespace
