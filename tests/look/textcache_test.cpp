// The kit's kept texts: a text drawn again comes from the cache, and must come out exactly as
// QPainter draws it, whatever was drawn before.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "look/dc.h"
#include "look/drawtextflags.h"
#include "tests/look/fixture.h"
#include "tests/support/test_fonts.h"

namespace {

struct TTextCase {
  const char* what;
  const char* text;
  int pixelSize;
  bool bold;
  TColor color;
  TRect rect;
  unsigned flags;
};

// Each case differs from the one before in one thing the pixels depend on.
const TTextCase kCases[] = {
    {"first", "&Файл", 11, false, clBlack, {4, 2, 90, 22}, DT_SINGLELINE | DT_VCENTER},
    {"colour", "&Файл", 11, false, clRed, {4, 2, 90, 22}, DT_SINGLELINE | DT_VCENTER},
    {"bold", "&Файл", 11, true, clRed, {4, 2, 90, 22}, DT_SINGLELINE | DT_VCENTER},
    {"size", "&Файл", 15, true, clRed, {4, 2, 90, 22}, DT_SINGLELINE | DT_VCENTER},
    {"text", "&Правка", 15, true, clRed, {4, 2, 90, 22}, DT_SINGLELINE | DT_VCENTER},
    {"moved", "&Правка", 15, true, clRed, {31, 9, 117, 29}, DT_SINGLELINE | DT_VCENTER},
    {"centred",
     "&Правка",
     15,
     true,
     clRed,
     {31, 9, 117, 29},
     DT_SINGLELINE | DT_VCENTER | DT_CENTER},
    {"clipped", "&Правка", 15, true, clRed, {31, 9, 60, 29}, DT_SINGLELINE | DT_VCENTER},
    {"unclipped",
     "&Правка",
     15,
     true,
     clRed,
     {31, 9, 60, 29},
     DT_SINGLELINE | DT_VCENTER | DT_NOCLIP},
    {"hidden prefix",
     "&Правка",
     15,
     true,
     clRed,
     {31, 9, 60, 29},
     DT_SINGLELINE | DT_VCENTER | DT_NOCLIP | DT_HIDEPREFIX},
    {"right", "Вид", 11, false, clBlue, {0, 0, 118, 30}, DT_SINGLELINE | DT_BOTTOM | DT_RIGHT},
};

class LookTextCache : public TClassicPaletteTest {
 protected:
  // The case drawn on a white image of the format.
  static QImage Drawn(const TTextCase& c, QImage::Format format) {
    QImage image(120, 32, format);
    image.fill(Qt::white);
    QPainter painter(&image);
    TDC dc(painter);
    QFont font(testfonts::Proportional());
    font.setPixelSize(c.pixelSize);
    font.setBold(c.bold);
    dc.SetFont(font);
    TRect rect = c.rect;
    dc.DrawText(QString::fromUtf8(c.text), rect, c.flags, c.color);
    return image.convertToFormat(QImage::Format_RGB32);
  }
};

TEST_F(LookTextCache, AKeptTextDrawsAsQPainterDrawsIt) {
  QImage previous;
  for (const TTextCase& c : kCases) {
    SCOPED_TRACE(c.what);
    // A 24-bit surface is drawn on by QPainter each time; a 32-bit one copies the kept pixels.
    const QImage painted = Drawn(c, QImage::Format_RGB888);
    Drawn(c, QImage::Format_RGB32);
    const QImage kept = Drawn(c, QImage::Format_RGB32);
    EXPECT_EQ(kept, painted);
    EXPECT_NE(kept, previous) << "the change shows";
    previous = kept;
  }
}

}  // namespace
