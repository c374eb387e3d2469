#pragma once
// The look-and-feel painters' drawing surface: a kit device context with a current brush, pen
// and font, borders of chosen sides, three-dimensional edges, bitmap-tiled fills and aligned
// text with an embossed disabled look. Sides are BF_LEFT, BF_TOP, BF_RIGHT, BF_BOTTOM.
#include <QFont>
#include <QImage>
#include <string_view>

#include "look/dc.h"

// What painters receive from their callers: background pattern (null for none) and colour, font
// and text colour.
struct TlkDrawParams {
  const QImage* Bitmap = nullptr;
  TColor Color = clBtnFace;
  QFont Font;
  TColor TextColor = clBtnText;
};

// The painters' text flags.
enum : unsigned {
  tfAlignLeft = 0x0001,
  tfAlignRight = 0x0002,
  tfAlignHCenter = 0x0004,
  tfAlignTop = 0x0008,
  tfAlignBottom = 0x0010,
  tfAlignVCenter = 0x0020,
  tfSingleLine = 0x0040,
  tfDontClip = 0x0080,
  tfExpandTabs = 0x0100,
  tfShowPrefix = 0x0200,
  tfWordBreak = 0x0400,
  tfEndEllipsis = 0x0800,
  tfCalcRect = 0x1000,
  tfPathEllipsis = 0x2000,
};

unsigned TextFlagsToDrawTextFlags(unsigned flags);

class TlkPaintCanvas {
 public:
  explicit TlkPaintCanvas(TDC& dc) : dc_(dc), font_(dc.Font()) {}

  TDC& DC() { return dc_; }

  TColor BrushColor() const { return brushColor_; }
  // Changes the brush colour only when it differs.
  void SetBrushColor(TColor color);
  // A clear brush draws text without a background.
  bool BrushClear() const { return brushClear_; }
  void SetBrushClear(bool clear) { brushClear_ = clear; }
  TColor PenColor() const { return penColor_; }
  void SetPenColor(TColor color) { penColor_ = color; }
  const QFont& Font() const { return font_; }
  void SetFont(const QFont& font) { font_ = font; }
  TColor FontColor() const { return fontColor_; }
  void SetFontColor(TColor color) { fontColor_ = color; }

  void SetPixel(int x, int y, TColor color) { dc_.SetPixel(x, y, color); }
  TColor Pixel(int x, int y) const { return dc_.GetPixel(x, y); }
  void MoveTo(int x, int y) { dc_.MoveTo(x, y); }
  void LineTo(int x, int y) { dc_.LineTo(x, y, penColor_); }
  // Filled with the brush and outlined with the pen colour.
  void Polygon(const QPoint* points, int count);
  void Draw(int x, int y, const QImage& image) { dc_.DrawImage(x, y, image); }

  // With a bitmap, tiles it from the canvas origin; else the brush colour.
  void FillRect(const TRect& rect, const QImage* bitmap = nullptr);
  // Strips of `width` along the `sides`, in the order left, right, top, bottom, each cut to rect;
  // `color` (unless clDefault) becomes the brush colour first.
  void FrameRect(const TRect& rect, TColor color = clDefault, unsigned sides = BF_RECT,
                 int width = 1);
  void FillRectWithBorder(const TRect& rect, const TlkDrawParams& params, int borderWidth,
                          TColor borderColor, unsigned sides);
  void DrawBorders(const TRect& rect, TColor topLeft, TColor bottomRight, unsigned sides,
                   int width = 1);
  // One-pixel edge: raised or sunken, inner or outer.
  void DrawEdge(const TRect& rect, bool sunken, bool outer, unsigned sides = BF_RECT);
  void InvertRect(const TRect& rect) { dc_.InvertRect(rect); }
  void ExcludeClipRect(const TRect& rect) { dc_.ExcludeClip(rect); }

  QSize TextExtent(const QString& text) const;
  int TextWidth(const QString& text) const { return TextExtent(text).width(); }
  // Text in the font colour with the painters' text flags; disabled text is embossed.
  void DrawText(const QString& text, TRect rect, unsigned flags, bool enabled = true);
  void DrawText(std::string_view win1251, const TRect& rect, unsigned flags, bool enabled = true);

 private:
  void Output(const QString& text, TRect rect, unsigned dtFlags, TColor color, bool plain);

  TDC& dc_;
  TColor brushColor_ = clWhite;
  bool brushClear_ = false;
  TColor penColor_ = clBlack;
  QFont font_;
  TColor fontColor_ = clWindowText;
};
