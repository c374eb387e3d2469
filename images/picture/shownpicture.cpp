#include "images/picture/shownpicture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <exception>

#include "images/gif/gifimage.h"
#include "images/gif/heldrows.h"
#include "images/png/heldrows.h"
#include "images/png/pngpicture.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"

namespace pictures {

namespace {

enum class TOwnKind { None, Png, Gif };

TOwnKind OwnKindOf(const QByteArray& head) {
  if (head.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8))) return TOwnKind::Png;
  if (head.left(4).toUpper() == "GIF8") return TOwnKind::Gif;
  return TOwnKind::None;
}

QImage Rendered(TGraphic& picture) {
  QImage image(picture.Width(), picture.Height(),
               picture.Transparent() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (image.isNull()) return image;
  image.fill(Qt::transparent);
  QPainter painter(&image);
  picture.Draw(painter, image.rect());
  return image;
}

// Pictures up to this size are read as their headers say, damaged or not (4 MB of pixels);
// larger ones whose data cannot fill them are cut to the rows it can.
constexpr std::uint64_t kKeptPixels = 1024 * 1024;

// Whether a picture of this size, shown within `bound`, is read at the size it is shown rather
// than whole: one larger than 4096 x 4096 or longer than 4096 on a side.
bool ReadScaled(int width, int height, QSize bound) {
  constexpr int kSide = 4096;
  return bound.isValid() &&
         (width > kSide || height > kSide ||
          std::uint64_t(std::max(width, 0)) * std::uint64_t(std::max(height, 0)) >
              std::uint64_t(kSide) * kSide);
}

// The size a picture is shown at within `bound`, keeping its proportions.
QSize FittedSize(int width, int height, QSize bound) {
  const QSize least(1, 1);
  return QSize(width, height)
      .scaled(bound.expandedTo(least), Qt::KeepAspectRatio)
      .expandedTo(least);
}

// A picture with a colour table keeps it (its entries carry their alpha), so that a large picture
// of few colours costs a byte a pixel; others get 32 bits, alpha unpremultiplied.
QImage AsShown(const QImage& image, bool transparent) {
  if (image.format() == QImage::Format_Indexed8) return image;
  return image.convertToFormat(transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

// A larger header that claims more rows than the data can hold is cut to those rows first, so
// that a tiny damaged file never costs the memory and time of the size it claims.
TShownPicture ReadPng(QByteArray bytes, QSize bound) {
  const THeldRows held = png::CutToHeldRows(bytes, kKeptPixels);
  if (held == THeldRows::None) return {};
  png::TPNGPicture picture;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  TShownPicture shown;
  try {
    picture.LoadFromStream(buffer);
    const int width = picture.Width(), height = picture.Height();
    // Drawn at its own size, the picture shows its display image as it stands.
    const QImage image = picture.DisplayImage();
    shown.image = AsShown(ReadScaled(width, height, bound)
                              ? image.scaled(FittedSize(width, height, bound),
                                             Qt::IgnoreAspectRatio, Qt::FastTransformation)
                              : image,
                          picture.Transparent());
  } catch (const std::exception&) {
    return {};  // not readable at all
  }
  shown.damaged = held == THeldRows::Cut || picture.Damaged();
  return shown;
}

// The first frame as shown: decoded at the size it is shown when that is read scaled, else cut
// to the rows its data fills when it claims more than the kept size.
QImage ShownFrame(gif::TGIFImage& picture, QSize bound, THeldRows& held) {
  gif::TGIFFrame& frame = picture.FrameAt(0);
  const int width = frame.Item().width, height = frame.Item().height;
  if (!ReadScaled(width, height, bound)) {
    held = gif::CutToHeldRows(frame, kKeptPixels);
    if (held == THeldRows::None) return {};
    frame.FrameBitmap();
    return Rendered(picture);
  }
  const QImage scaled = frame.ScaledImage(FittedSize(width, height, bound));
  const bool transparent = picture.Transparent();
  return AsShown(transparent ? frame.Keyed(scaled) : scaled, transparent);
}

// The first frame at its place on the logical screen when the screen is larger than the frame
// (the rest of the screen see-through), at the size the screen is shown; the frame alone when
// the screen is too large to hold in memory.
QImage OnLogicalScreen(const QImage& frameImage, const gif::TGIFImage& picture,
                       const gif::TGIFFrame& frame, QSize bound) {
  const int width = picture.LogicalWidth(), height = picture.LogicalHeight();
  const QRect place = frame.Rect();
  if (frameImage.isNull() || !QRect(0, 0, width, height).contains(place) ||
      place == QRect(0, 0, width, height))
    return frameImage;
  const QSize size =
      ReadScaled(width, height, bound) ? FittedSize(width, height, bound) : QSize(width, height);
  constexpr std::uint64_t kMostPixels = 4096 * 4096;
  if (std::uint64_t(size.width()) * std::uint64_t(size.height()) > kMostPixels) return frameImage;
  QImage screen(size, QImage::Format_ARGB32);
  if (screen.isNull()) return frameImage;
  screen.fill(Qt::transparent);
  QPainter painter(&screen);
  const double sx = double(size.width()) / width, sy = double(size.height()) / height;
  painter.drawImage(
      QRectF(place.left() * sx, place.top() * sy, place.width() * sx, place.height() * sy),
      frameImage);
  return screen;
}

// Only the first frame is shown; the others are decoded a row at a time to learn whether they
// are damaged, and kept nowhere.
TShownPicture ReadGif(const QByteArray& bytes, QSize bound) {
  gif::TGIFImage picture;
  TShownPicture shown;
  THeldRows held = THeldRows::All;
  try {
    picture.ReadGIF(bytes, false);
    if (picture.FrameCount() == 0) return {};
    shown.image = ShownFrame(picture, bound, held);
    if (held == THeldRows::None) return {};
    // A frame cut to the rows its data holds shows as cut.
    if (held != THeldRows::Cut)
      shown.image = OnLogicalScreen(shown.image, picture, picture.FrameAt(0), bound);
  } catch (const std::exception&) {
    return {};  // not readable at all
  }
  try {
    shown.damaged = held == THeldRows::Cut || picture.Damaged();
  } catch (const std::exception&) {
    shown.damaged = true;  // a later frame that cannot be decoded
  }
  return shown;
}

// The picture of what the device holds from where it stands.
TShownPicture ReadShown(QIODevice& device, bool turned, QSize bound) {
  const TOwnKind kind = device.isOpen() ? OwnKindOf(device.peek(8)) : TOwnKind::None;
  if (kind == TOwnKind::Png) return ReadPng(device.readAll(), bound);
  if (kind == TOwnKind::Gif) return ReadGif(device.readAll(), bound);
  QImageReader reader(&device);
  reader.setAutoTransform(turned);
  const QSize size = reader.size();
  if (ReadScaled(size.width(), size.height(), bound))
    reader.setScaledSize(FittedSize(size.width(), size.height(), bound));
  return {reader.read(), false};
}

}  // namespace

TShownPicture ReadShownPicture(const QString& path, bool turned, QSize bound) {
  QFile file;
  files::OpenForReading(files::FromNative(QFile::encodeName(path).toStdString()), file);
  return ReadShown(file, turned, bound);
}

TShownPicture ShownPictureOf(QByteArray bytes, bool turned, QSize bound) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  return ReadShown(buffer, turned, bound);
}

std::string DamagedPictureNote() {
  return "Рисунок повреждён: показана только его уцелевшая часть."_w;
}

}  // namespace pictures
