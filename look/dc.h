#pragma once
// The drawing kit under every painter: a device context over a QPainter that draws as the
// classic desktop does. Rectangles exclude their right and bottom edges, lines leave out their
// end point, frames are filled strips, edges come from the system colours, polygons are one
// colour, nothing is antialiased, and patterns keep their phase to the window: `windowOffset`
// is where this surface's (0, 0) lies in its window.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <string_view>
#include <vector>

#include "look/rect.h"
#include "platform/style/color.h"
#include "platform/style/edgeflags.h"

class TDC {
 public:
  explicit TDC(QPainter& painter, QPoint windowOffset = {});
  ~TDC();
  TDC(const TDC&) = delete;
  TDC& operator=(const TDC&) = delete;

  QPainter& Painter() { return painter_; }
  QPoint WindowOffset() const { return windowOffset_; }

  void FillRect(const TRect& rect, TColor color);
  // Tiles `pattern` from the window's origin over rect.
  void FillPattern(const TRect& rect, const QImage& pattern);
  // The 2-pixel checkerboard: `odd` where window x + y is odd, `even` elsewhere.
  void FillDither(const TRect& rect, TColor odd, TColor even);
  // Strips of `width` pixels inside rect along its four sides, each cut to rect.
  void FrameRect(const TRect& rect, TColor color, int width = 1);
  // Strips of `width` pixels on the `sides` (BF_LEFT ...), in the order left, top, right,
  // bottom: left and top in topLeft, right and bottom in bottomRight.
  void DrawBorders(const TRect& rect, TColor topLeft, TColor bottomRight, unsigned sides,
                   int width = 1);
  // The classic three-dimensional edge (BDR_... in `edge`, BF_... in `flags`) from the system
  // colours; the rectangle left inside it (BF_MIDDLE fills it with the button face).
  TRect DrawEdge(const TRect& rect, unsigned edge, unsigned flags);
  void InvertRect(const TRect& rect);

  void SetPixel(int x, int y, TColor color);
  // The pixel under (x, y) when this draws into a QImage; clNone otherwise or outside it.
  TColor GetPixel(int x, int y) const;
  void MoveTo(int x, int y);
  // A one-pixel line from the current position to (x, y), without (x, y) itself.
  void LineTo(int x, int y, TColor color);
  void Line(int x1, int y1, int x2, int y2, TColor color);
  // A filled polygon with its outline, all in `color`.
  void Polygon(const QPoint* points, int count, TColor color);
  void DrawImage(int x, int y, const QImage& image);

  // The clip stack: Save and Restore pair up; Intersect and Exclude change the current region.
  void SaveClip();
  void RestoreClip();
  void IntersectClip(const TRect& rect);
  void ExcludeClip(const TRect& rect);

  void SetFont(const QFont& font);
  const QFont& Font() const { return font_; }
  // Width and height of one line of text ("&" prefixes counted as shown when `prefixes`).
  QSize TextExtent(const QString& text, bool prefixes = false) const;
  // Text in `color` with DrawText flags (drawtextflags.h); "&" marks the next character unless
  // DT_NOPREFIX. DT_CALCRECT only measures: rect's right and bottom become the text's. Returns
  // the text's height.
  int DrawText(const QString& text, TRect& rect, unsigned flags, TColor color);
  int DrawText(std::string_view win1251, TRect& rect, unsigned flags, TColor color);

 private:
  QPainter& painter_;
  QPoint windowOffset_;
  QPoint position_;
  QFont font_;
  // The font text is drawn in: font_ without antialiasing, as the painter resolves it.
  QFont crispFont_;
  struct TClip {
    bool Enabled;
    QRegion Region;
  };
  std::vector<TClip> clips_;
};

// Before the QApplication exists: device scales rounded to whole numbers, so that one-pixel
// patterns stay crisp.
void UseIntegerDeviceScale();
