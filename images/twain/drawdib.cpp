#include "images/twain/drawdib.h"

#include "images/twain/bmpfile.h"

namespace twain {

void DrawDibOnImage(HDIB dib, QImage& picture) {
  picture = QImage();
  if (!dib) return;
  QByteArray bytes = dib->bytes;
  const QByteArray file = BitmapFileOfDib(bytes);
  if (!file.isEmpty()) picture = QImage::fromData(file, "BMP").convertToFormat(QImage::Format_RGB32);
}

}  // namespace twain
