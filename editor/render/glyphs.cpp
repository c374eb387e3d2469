/*
 * Paints the built-in bitmaps in code and draws glyphs centred in a line of text. TCodeGlyph::Draw
 * takes its own bitmap or else the internal one, has the mask colour made transparent through a
 * small cache, and leaves cropping or centring to DrawCentred. TCodeInternalImage objects share
 * one bitmap per name in a counted map: the first user makes the entry, the last removes it. The
 * count has no lock, so these objects belong on one thread.
 */
#include "editor/render/glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <array>
#include <map>
#include <memory>

#include "platform/text/wintext.h"

namespace {

constexpr int kBookmarkCellWidth = 12;
constexpr int kBookmarkCellHeight = 16;
constexpr int kBookmarkCount = 10;
constexpr int kWrappedSize = 16;

// A bent arrow pointing down and back to the left, on lime.
QImage DrawWrappedGlyph() {
  QImage image(kWrappedSize, kWrappedSize, QImage::Format_RGB32);
  image.fill(QColor(0, 255, 0));
  QPainter p(&image);
  // Smoothed edges would mix lime into the navy, and such pixels would not match a lime mask
  // colour exactly.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(QColor(0, 0, 128), 2));
  p.drawLine(12, 2, 12, 10);
  p.drawLine(12, 10, 4, 10);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 128));
  p.drawPolygon(QPolygon({QPoint(2, 10), QPoint(6, 6), QPoint(6, 14)}));
  return image;
}

// Ten bookmark flags side by side, each with its digit.
QImage DrawBookmarkStrip() {
  QImage image(kBookmarkCellWidth * kBookmarkCount, kBookmarkCellHeight,
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  QFont font("Sans Serif");
  font.setPixelSize(9);
  font.setBold(true);
  p.setFont(font);
  for (int i = 0; i < kBookmarkCount; ++i) {
    // Cell 3 covers x 36 to 47, as right() is the last pixel inside. Its flag spans 37 to 46, with
    // the notch at x 41 reaching up to y 11 between tails ending at 14.
    QRect cell(i * kBookmarkCellWidth, 0, kBookmarkCellWidth, kBookmarkCellHeight);
    QPainterPath flag;
    flag.moveTo(cell.left() + 1, cell.top() + 1);
    flag.lineTo(cell.right() - 1, cell.top() + 1);
    flag.lineTo(cell.right() - 1, cell.bottom() - 1);
    flag.lineTo(cell.center().x(), cell.bottom() - 4);
    flag.lineTo(cell.left() + 1, cell.bottom() - 1);
    flag.closeSubpath();
    p.setPen(QColor(0, 64, 128));
    p.setBrush(QColor(96, 176, 255));
    p.drawPath(flag);
    p.setPen(Qt::white);
    // The box covers rows 1 to 10, which keeps the digit above the notch.
    p.drawText(QRect(cell.left(), cell.top() + 1, cell.width(), 10), Qt::AlignCenter,
               QString::number(i));
  }
  return image;
}

// Draws rows of a bitmap into a line of lineHeight pixels: the middle band when the line is
// lower than the bitmap, else the whole source vertically centred.
void DrawCentred(QPainter& painter, const QImage& image, const QRect& source, int x, int y,
                 int lineHeight) {
  if (lineHeight < source.height()) {
    // A 16-pixel bitmap in a 10-pixel line loses 3 rows at the top and 3 at the bottom.
    QRect band(source.left(), source.top() + (source.height() - lineHeight) / 2, source.width(),
               lineHeight);
    painter.drawImage(QPoint(x, y), image, band);
  } else {
    // A 16-pixel bitmap in a 21-pixel line starts 2 pixels down; the odd pixel goes below.
    painter.drawImage(QPoint(x, y + (lineHeight - source.height()) / 2), image, source);
  }
}

QImage WithTransparentColor(const QImage& image, TColor mask) {
  if (mask == clNone) return image;
  QImage result = image.convertToFormat(QImage::Format_ARGB32);
  QRgb key = ColorToQColor(mask).rgb();
  // Only exact matches are cleared. Alpha is forced to 0xFF on both sides, so it plays no part in
  // the comparison.
  for (int y = 0; y < result.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
    for (int x = 0; x < result.width(); ++x)
      if ((line[x] | 0xFF000000) == (key | 0xFF000000)) line[x] = 0;
  }
  return result;
}

struct TInternalResource {
  int UsageCount = 0;
  QImage Bitmap;
};

// The shared bitmaps by upper-case name; made on first use, freed with the last user.
std::unique_ptr<std::map<std::string, TInternalResource>>& SharedResources() {
  // Null while no TCodeInternalImage exists, so code that may run then has to test it.
  static std::unique_ptr<std::map<std::string, TInternalResource>> resources;
  return resources;
}

}  // namespace

QImage InternalBitmap(std::string_view name) {
  if (wintext::SameText(name, "CodeEditWrapped")) return DrawWrappedGlyph();
  if (wintext::SameText(name, "CodeEditInternalImages")) return DrawBookmarkStrip();
  return {};
}

void TCodeImageList::Draw(QPainter& painter, int x, int y, int index) const {
  if (index >= 0 && index < Count())
    painter.drawImage(QPoint(x, y), images_[static_cast<size_t>(index)]);
}

TCodeGlyph::TCodeGlyph(std::string_view resourceName, TColor maskColor)
    : internalMaskColor_(clNone) {
  // Without a name both images stay null, and Draw paints nothing until SetGlyph supplies one.
  if (resourceName.empty()) return;
  internalGlyph_ = InternalBitmap(resourceName);
  internalMaskColor_ = maskColor;
}

void TCodeGlyph::SetGlyph(const QImage& glyph) {
  glyph_ = glyph;
  Changed();
}

void TCodeGlyph::Assign(const TCodeGlyph& source) {
  visible_ = source.visible_;
  maskColor_ = source.maskColor_;
  internalMaskColor_ = source.internalMaskColor_;
  // The fields are written directly and the images copied deeply, so Changed runs once, after the
  // whole state is in place.
  glyph_ = source.glyph_.copy();
  internalGlyph_ = source.internalGlyph_.copy();
  Changed();
}

int TCodeGlyph::GetWidth() const {
  return glyph_.isNull() ? internalGlyph_.width() : glyph_.width();
}

namespace {

// A bitmap with its mask colour made transparent, kept for the bitmaps drawn last: a glyph is
// drawn on many rows of a paint.
const QImage& MaskedBitmap(const QImage& bitmap, TColor mask) {
  struct TMasked {
    qint64 Key = 0;
    TColor Mask = clNone;
    QImage Image;
  };
  thread_local std::array<TMasked, 4> kept;
  thread_local size_t next = 0;
  // The cache key changes when a bitmap's pixels do, so an edited bitmap misses here. The null
  // test keeps unused slots from matching.
  for (const TMasked& masked : kept)
    if (masked.Key == bitmap.cacheKey() && masked.Mask == mask && !masked.Image.isNull())
      return masked.Image;
  // Slots are refilled in turn, whichever was used last. The returned reference therefore holds
  // its image until the fourth miss after this one, and is meant for immediate drawing.
  TMasked& masked = kept[next++ % kept.size()];
  masked = {bitmap.cacheKey(), mask, WithTransparentColor(bitmap, mask)};
  return masked.Image;
}

}  // namespace

void TCodeGlyph::Draw(QPainter& painter, int x, int y, int lineHeight) const {
  const QImage& bitmap = glyph_.isNull() ? internalGlyph_ : glyph_;
  if (bitmap.isNull()) return;
  // The mask has to come from the same source as the bitmap. Draw does not consult visible_; that
  // is left to the caller.
  const QImage& image = MaskedBitmap(bitmap, glyph_.isNull() ? internalMaskColor_ : maskColor_);
  DrawCentred(painter, image, image.rect(), x, y, lineHeight);
}

TCodeInternalImage::TCodeInternalImage(std::string_view resourceName, int count)
    : name_(wintext::AsciiUpperCase(resourceName)), count_(count) {
  auto& resources = SharedResources();
  if (!resources) resources = std::make_unique<std::map<std::string, TInternalResource>>();
  TInternalResource& resource = (*resources)[name_];
  // A new map entry starts at zero, so only the first user of a name paints the bitmap.
  if (resource.UsageCount++ == 0) resource.Bitmap = InternalBitmap(resourceName);
  // Rounds to the nearest pixel: 120 pixels in 10 cells give 125 / 10 = 12, in 11 cells 125 / 11 =
  // 11. A count of zero or less leaves the width 0, and Draw then refuses every index.
  if (count_ > 0) width_ = (resource.Bitmap.width() + count_ / 2) / count_;
  height_ = resource.Bitmap.height();
}

TCodeInternalImage::~TCodeInternalImage() {
  auto& resources = SharedResources();
  // The constructor's entry is still there, because this object's own use is counted in it.
  // Copying is disabled so that each use is given back exactly once.
  auto it = resources->find(name_);
  if (--it->second.UsageCount == 0) resources->erase(it);
  if (resources->empty()) resources.reset();
}

// The reference stays valid while this object lives, since a map does not move its entries when
// others come and go.
const QImage& TCodeInternalImage::Bitmap() const { return SharedResources()->at(name_).Bitmap; }

void TCodeInternalImage::Draw(QPainter& painter, int index, int x, int y, int lineHeight) const {
  if (index < 0 || index >= count_) return;
  DrawCentred(painter, Bitmap(), QRect(index * width_, 0, width_, height_), x, y, lineHeight);
}

int TCodeInternalImage::SharedBitmapCount() {
  return SharedResources() ? static_cast<int>(SharedResources()->size()) : 0;
}
