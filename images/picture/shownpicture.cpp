#include "images/picture/shownpicture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <exception>
#include <memory>

#include "images/gif/gifimage.h"
#include "images/gif/heldrows.h"
#include "images/png/heldrows.h"
#include "images/png/pngpicture.h"
#include "platform/wintext.h"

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
               picture.Transparent() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  if (image.isNull()) return image;
  image.fill(Qt::transparent);
  QPainter painter(&image);
  picture.Draw(painter, image.rect());
  return image;
}

// Pictures up to this size are read as their headers say, damaged or not (64 MB of pixels).
constexpr std::uint64_t kKeptPixels = 4096 * 4096;

// Reads the file's bytes with this library's classes. A larger header that claims more rows than
// the data can hold is cut to those rows first, so that a tiny damaged file never costs the
// memory and time of the size it claims.
TShownPicture ReadOwnPicture(QByteArray bytes, TOwnKind kind) {
  const THeldRows held = kind == TOwnKind::Png ? png::CutToHeldRows(bytes, kKeptPixels)
                                               : gif::CutToHeldRows(bytes, kKeptPixels);
  if (held == THeldRows::None) return {};
  std::unique_ptr<TGraphic> picture;
  if (kind == TOwnKind::Png)
    picture = std::make_unique<png::TPNGPicture>();
  else
    picture = std::make_unique<gif::TGIFImage>();
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  TShownPicture shown;
  try {
    picture->LoadFromStream(buffer);
    shown.image = Rendered(*picture);
  } catch (const std::exception&) {
    return {};  // not readable at all
  }
  try {
    shown.damaged = held == THeldRows::Cut || picture->Damaged();
  } catch (const std::exception&) {
    shown.damaged = true;  // a later GIF frame that cannot be decoded
  }
  return shown;
}

}  // namespace

TShownPicture ReadShownPicture(const QString& path, bool turned) {
  QFile file(path);
  const TOwnKind kind = file.open(QIODevice::ReadOnly) ? OwnKindOf(file.peek(8)) : TOwnKind::None;
  if (kind != TOwnKind::None) return ReadOwnPicture(file.readAll(), kind);
  QImageReader reader(path);
  reader.setAutoTransform(turned);
  return {reader.read(), false};
}

std::string DamagedPictureNote() {
  return "Рисунок повреждён: показана только его уцелевшая часть."_w;
}

}  // namespace pictures
