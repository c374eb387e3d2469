#include "images/picture/shownpicture.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <exception>
#include <memory>

#include "images/gif/gifimage.h"
#include "images/png/pngpicture.h"
#include "platform/wintext.h"

namespace pictures {

namespace {

// This library's picture class for the file's first bytes; null for other kinds.
std::unique_ptr<TGraphic> OwnPictureFor(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return nullptr;
  const QByteArray head = file.read(8);
  if (head == QByteArray("\x89PNG\r\n\x1a\n", 8)) return std::make_unique<png::TPNGPicture>();
  if (head.left(4).toUpper() == "GIF8") return std::make_unique<gif::TGIFImage>();
  return nullptr;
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

}  // namespace

TShownPicture ReadShownPicture(const QString& path, bool turned) {
  std::unique_ptr<TGraphic> picture = OwnPictureFor(path);
  if (!picture) {
    QImageReader reader(path);
    reader.setAutoTransform(turned);
    return {reader.read(), false};
  }
  TShownPicture shown;
  try {
    picture->LoadFromFile(path);
    shown.image = Rendered(*picture);
  } catch (const std::exception&) {
    return {};  // not readable at all
  }
  try {
    shown.damaged = picture->Damaged();
  } catch (const std::exception&) {
    shown.damaged = true;  // a later GIF frame that cannot be decoded
  }
  return shown;
}

std::string DamagedPictureNote() {
  return "Рисунок повреждён: показана только его уцелевшая часть."_w;
}

}  // namespace pictures
