/*
 * Holds a picture as one QImage, with the format it was read in remembered for saving; loading and
 * resizing end by notifying through Changed.
 */
#include "images/picture/qtpicture.h"

#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <stdexcept>

namespace pictures {

void TQtPicture::LoadFromStream(QIODevice& stream) {
  QImageReader reader(&stream);
  QImage image = reader.read();
  // Thrown before either member is assigned, so a failed load keeps the previous picture.
  if (image.isNull()) throw std::runtime_error(reader.errorString().toStdString());
  format_ = reader.format();
  image_ = std::move(image);
  Changed();
}

void TQtPicture::SaveToStream(QIODevice& stream) {
  QImageWriter writer(&stream, format_.isEmpty() ? QByteArray("png") : format_);
  if (!writer.write(image_)) throw std::runtime_error(writer.errorString().toStdString());
}

void TQtPicture::Draw(QPainter& painter, const QRect& rect) {
  if (!image_.isNull()) painter.drawImage(rect, image_);
}

void TQtPicture::SetWidth(int width) {
  // The canvas is cropped or extended at the right; the pixels are not scaled.
  image_ = image_.copy(0, 0, width, image_.height());
  Changed();
}

void TQtPicture::SetHeight(int height) {
  image_ = image_.copy(0, 0, image_.width(), height);
  Changed();
}

}  // namespace pictures
