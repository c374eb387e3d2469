#include "look/textcache.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace {

constexpr qsizetype kMaxEntries = 2000;
constexpr int kHuge = 1 << 24;

// A measured text. A font keeps the resolution it was made for, which its equality leaves out:
// the pixel size it comes to stands for it.
struct TSizeKey {
  QFont Font;
  int PixelSize;
  QString Text;
  int Flags;
  int BoxWidth;
  bool operator==(const TSizeKey&) const = default;
};

size_t qHash(const TSizeKey& key, size_t seed = 0) {
  return qHashMulti(seed, key.Font, key.PixelSize, key.Text, key.Flags, key.BoxWidth);
}

// A drawn text relative to its place: everything its pixels depend on.
struct TImageKey {
  QFont Font;
  QString Text;
  int Flags;
  QSize Size;
  bool Clipped;
  QRect Clip;
  QRgb Color;
  int Hints;
  int Direction;
  int DpiX, DpiY;
  bool operator==(const TImageKey&) const = default;
};

size_t qHash(const TImageKey& key, size_t seed = 0) {
  return qHashMulti(seed, key.Font, key.Text, key.Flags, key.Size.width(), key.Size.height(),
                    key.Clip.x(), key.Clip.y(), key.Clip.width(), key.Clip.height(), key.Color);
}

// The text's pixels cut to what they cover, and where that lies from the text's place. Not
// exact: a copy would differ from drawing the text.
struct TTextImage {
  QImage Image;
  QPoint Offset;
  bool Exact = false;
};

struct TCaches {
  QHash<TSizeKey, QSize> Sizes;
  QHash<TSizeKey, int> Advances;
  QHash<TImageKey, TTextImage> Images;
};

// Emptied when the application goes, before the fonts it holds outlive their database.
TCaches& Caches() {
  static TCaches caches;
  static const bool clearedAtExit = (qAddPostRoutine([] { caches = TCaches(); }), true);
  Q_UNUSED(clearedAtExit);
  return caches;
}

template <typename Key, typename Value>
QHash<Key, Value>& Bounded(QHash<Key, Value>& cache) {
  if (cache.size() >= kMaxEntries) cache.clear();
  return cache;
}

TSizeKey SizeKey(const QFont& font, const QString& text, int flags, int boxWidth) {
  return {font, QFontInfo(font).pixelSize(), text, flags, boxWidth};
}

void DrawDirect(QPainter& painter, const TTextDraw& text) {
  painter.save();
  if (text.Clipped) painter.setClipRect(text.Clip, Qt::IntersectClip);
  painter.setFont(text.Font);
  painter.setPen(text.Color);
  painter.drawText(text.Place, text.Flags, text.Text);
  painter.restore();
}

bool Whole(qreal value) { return value == std::floor(value); }

bool CopiesExactly(const QPainter& painter, const TTextDraw& text) {
  const QPaintEngine* engine = painter.paintEngine();
  const QTransform transform = painter.deviceTransform();
  return (text.Font.styleStrategy() & QFont::NoAntialias) && text.Color.alpha() == 255 && engine &&
         engine->type() == QPaintEngine::Raster && engine->paintDevice() &&
         engine->paintDevice()->depth() == 32 && transform.type() <= QTransform::TxTranslate &&
         Whole(transform.dx()) && Whole(transform.dy()) &&
         painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
         painter.opacity() == 1.0 && painter.backgroundMode() == Qt::TransparentMode;
}

int Margin(const TTextDraw& text) { return text.Place.height() + 8; }

// The image Render draws on: the text's place with room round it.
QSize RenderSize(const TTextDraw& text) {
  const qint64 room = 2 * qint64(Margin(text));
  return QSize(int(std::min<qint64>(text.Place.width() + room, kHuge)),
               int(std::min<qint64>(text.Place.height() + room, kHuge)));
}

// Whether Render's image is no larger than what can be shown: the device, or the screens when
// they are larger. A longer text is drawn directly, clipped to the device by the painter.
bool FitsShown(const QPaintDevice& device, const TTextDraw& text) {
  QSize shown(device.width(), device.height());
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    shown = shown.expandedTo(screen->virtualSize());
  const QSize size = RenderSize(text);
  return size.width() <= shown.width() && size.height() <= shown.height();
}

// A single line wider than can be shown, drawn from its left: no more of it can be seen than a
// character a pixel from its start to the device's right edge, so the rest is not laid out.
TTextDraw ShownStart(const QPainter& painter, const TTextDraw& text) {
  constexpr int kNotFromTheLeft = Qt::AlignRight | Qt::AlignHCenter | Qt::TextWordWrap;
  if (!(text.Flags & Qt::TextSingleLine) || (text.Flags & kNotFromTheLeft)) return text;
  const qint64 left = qint64(painter.deviceTransform().map(text.Place.topLeft()).x());
  const qint64 shown = std::max<qint64>(0, painter.device()->width() - left);
  if (text.Text.size() <= shown) return text;
  TTextDraw start = text;
  start.Text.truncate(qsizetype(shown));
  start.Place.setWidth(int(std::min<qint64>(start.Place.width(), shown)));
  if (start.Clipped) start.Clip.setRight(std::min(start.Clip.right(), start.Place.right()));
  return start;
}

// Draws the text onto a transparent image with room round it, as the target painter would, and
// keeps what it covers when every pixel is opaque or untouched and none reaches the edge.
TTextImage Render(const QPainter& target, const TTextDraw& text, int dpiX, int dpiY) {
  TTextImage result;
  const int margin = Margin(text);
  QImage image(RenderSize(text), QImage::Format_ARGB32_Premultiplied);
  image.setDotsPerMeterX(qRound(dpiX / 0.0254));
  image.setDotsPerMeterY(qRound(dpiY / 0.0254));
  if (image.isNull() || image.logicalDpiX() != dpiX || image.logicalDpiY() != dpiY) return result;
  image.fill(Qt::transparent);
  const QPoint origin(margin, margin);
  TTextDraw moved = text;
  moved.Place.moveTopLeft(origin);
  moved.Clip.translate(origin - text.Place.topLeft());
  {
    QPainter painter(&image);
    painter.setRenderHints(target.renderHints());
    painter.setLayoutDirection(target.layoutDirection());
    DrawDirect(painter, moved);
  }
  int left = image.width(), top = image.height(), right = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int alpha = qAlpha(line[x]);
      if (alpha == 0) continue;
      if (alpha != 255) return result;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = y;
    }
  }
  if (right >= 0 &&
      (left == 0 || top == 0 || right == image.width() - 1 || bottom == image.height() - 1))
    return result;
  if (right >= 0) {
    result.Image = image.copy(QRect(QPoint(left, top), QPoint(right, bottom)));
    result.Offset = QPoint(left, top) - origin;
  }
  result.Exact = true;
  return result;
}

}  // namespace

namespace textcache {

QSize Measure(const QFont& font, int flags, const QString& text, int boxWidth) {
  QHash<TSizeKey, QSize>& sizes = Caches().Sizes;
  const TSizeKey key = SizeKey(font, text, flags, boxWidth);
  if (const auto found = sizes.constFind(key); found != sizes.cend()) return *found;
  const QFontMetrics metrics(font);
  const QSize size = boxWidth > 0
                         ? metrics.boundingRect(QRect(0, 0, boxWidth, kHuge), flags, text).size()
                         : metrics.size(flags, text);
  Bounded(sizes).insert(key, size);
  return size;
}

int Advance(const QFont& font, const QString& text) {
  QHash<TSizeKey, int>& advances = Caches().Advances;
  const TSizeKey key = SizeKey(font, text, 0, 0);
  if (const auto found = advances.constFind(key); found != advances.cend()) return *found;
  const int advance = QFontMetrics(font).horizontalAdvance(text);
  Bounded(advances).insert(key, advance);
  return advance;
}

QFont Resolved(QPainter& painter, const QFont& font) {
  painter.save();
  painter.setFont(font);
  QFont used = painter.font();
  painter.restore();
  used.setResolveMask(QFont::AllPropertiesResolved);
  return used;
}

void Draw(QPainter& painter, const TTextDraw& text) {
  if (!CopiesExactly(painter, text)) {
    DrawDirect(painter, text);
    return;
  }
  const QPaintDevice* device = painter.device();
  if (!FitsShown(*device, text)) {
    DrawDirect(painter, ShownStart(painter, text));
    return;
  }
  QHash<TImageKey, TTextImage>& images = Caches().Images;
  const int dpiX = device->logicalDpiX(), dpiY = device->logicalDpiY();
  const QPoint at = text.Place.topLeft();
  const TImageKey key{text.Font,
                      text.Text,
                      text.Flags,
                      text.Place.size(),
                      text.Clipped,
                      text.Clipped ? text.Clip.translated(-at) : QRect(),
                      text.Color.rgb(),
                      static_cast<int>(painter.renderHints()),
                      static_cast<int>(painter.layoutDirection()),
                      dpiX,
                      dpiY};
  auto found = images.constFind(key);
  if (found == images.cend())
    found = Bounded(images).insert(key, Render(painter, text, dpiX, dpiY));
  if (!found->Exact)
    DrawDirect(painter, text);
  else if (!found->Image.isNull())
    painter.drawImage(at + found->Offset, found->Image);
}

}  // namespace textcache
