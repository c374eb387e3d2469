#pragma once
// A fixture for pixel tests of the painters: an image in a paper colour with a device context
// over it, on the classic system colours and metrics and DejaVu Sans.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <functional>

#include "look/dc.h"
#include "look/office11colors.h"
#include "platform/style/syscolors.h"
#include "platform/style/sysmetrics.h"
#include "tests/support/test_fonts.h"

class PainterCanvas : public ::testing::Test {
 protected:
  static constexpr TColor kPaper = RGB(10, 20, 30);

  void SetUp() override {
    saved_ = QApplication::palette();
    UsePalette(ClassicPalette());
    sysmetrics::UseClassicValues(true);
  }
  void TearDown() override {
    sysmetrics::UseClassicValues(false);
    UsePalette(saved_);
  }

  static void UsePalette(const QPalette& palette) {
    QApplication::setPalette(palette);
    RecalcOffice11Resources();
  }

  // Runs `draw` on a fresh w x h image and keeps the result in image_.
  void Draw(int w, int h, const std::function<void(TDC&)>& draw) {
    image_ = QImage(w, h, QImage::Format_RGB32);
    image_.fill(ColorToQColor(kPaper));
    QPainter painter(&image_);
    TDC dc(painter);
    QFont font(testfonts::Proportional());
    font.setPixelSize(12);
    dc.SetFont(font);
    draw(dc);
  }
  TColor At(int x, int y) const {
    const QRgb p = image_.pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
  }
  bool Is(int x, int y, TColor color) const { return At(x, y) == ColorToRGB(color); }
  // Pixels of `color` inside rect.
  int Count(const TRect& rect, TColor color) const {
    int n = 0;
    for (int y = rect.Top; y < rect.Bottom; ++y)
      for (int x = rect.Left; x < rect.Right; ++x) n += Is(x, y, color);
    return n;
  }
  // Every pixel outside rect keeps the paper colour.
  bool UntouchedOutside(const TRect& rect) const {
    for (int y = 0; y < image_.height(); ++y)
      for (int x = 0; x < image_.width(); ++x)
        if (!rect.Contains({x, y}) && At(x, y) != kPaper) return false;
    return true;
  }

  QPalette saved_;
  QImage image_;
};
