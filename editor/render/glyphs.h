#pragma once
// Images of the editor: an image list for bookmark glyphs, a glyph with a transparent colour (the
// word-wrap mark) and the built-in image strips, which editors share by name.
#include <QImage>
#include <QObject>
#include <string>
#include <string_view>
#include <vector>

#include "editor/control/support.h"

class QPainter;

// The built-in bitmaps: "CodeEditWrapped" (the word-wrap mark, on a lime background) and
// "CodeEditInternalImages" (a strip of ten bookmark glyphs numbered 0 to 9). A null image for
// any other name; names match ignoring case.
QImage InternalBitmap(std::string_view name);

// Images of one size, drawn by index.
class TCodeImageList : public QObject {
  Q_OBJECT

 public:
  void Add(const QImage& image) { images_.push_back(image); }
  int Count() const { return static_cast<int>(images_.size()); }
  int Width() const { return images_.empty() ? 0 : images_.front().width(); }
  void Draw(QPainter& painter, int x, int y, int index) const;

 private:
  std::vector<QImage> images_;
};

class TCodeGlyph : public TCodeSettings {
 public:
  // Loads the internal glyph when a resource name is given; its transparent colour is maskColor.
  explicit TCodeGlyph(std::string_view resourceName = {}, TColor maskColor = clNone);

  const QImage& Glyph() const { return glyph_; }
  TColor MaskColor() const { return maskColor_; }
  bool Visible() const { return visible_; }
  void SetGlyph(const QImage& glyph);
  void SetMaskColor(TColor color) { Set(maskColor_, color); }
  void SetVisible(bool visible) { Set(visible_, visible); }
  void Assign(const TCodeGlyph& source);
  // Width of Glyph, or of the internal glyph while Glyph is empty.
  int GetWidth() const;
  // Draws Glyph (or the internal glyph) vertically centred in a line of lineHeight pixels; a
  // line lower than the bitmap shows its middle band.
  void Draw(QPainter& painter, int x, int y, int lineHeight) const;

 private:
  QImage internalGlyph_;
  TColor internalMaskColor_;
  QImage glyph_;
  TColor maskColor_ = clNone;
  bool visible_ = true;
};

// A strip of count equal cells from a built-in bitmap, shared by every image of the same name.
class TCodeInternalImage {
 public:
  TCodeInternalImage(std::string_view resourceName, int count);
  ~TCodeInternalImage();
  TCodeInternalImage(const TCodeInternalImage&) = delete;
  TCodeInternalImage& operator=(const TCodeInternalImage&) = delete;

  int Count() const { return count_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  const QImage& Bitmap() const;
  // Draws cell index vertically centred in a line of lineHeight pixels; nothing for an index
  // outside the strip.
  void Draw(QPainter& painter, int index, int x, int y, int lineHeight) const;
  // Number of bitmaps currently shared.
  static int SharedBitmapCount();

 private:
  std::string name_;  // upper case
  int count_;
  int width_ = 0;
  int height_ = 0;
};
