// Loads the input as a bitmap file, then runs the DIB helpers on what came and on the raw bytes.
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "images/twain/bmpfile.h"
#include "images/twain/drawdib.h"
#include "platform/twain/scanframes.h"

namespace {

void Exercise(twain::HDIB dib) {
  twain::TWAIN_DibBitsPerPixel(dib);
  twain::TWAIN_DibPixelWidth(dib);
  twain::TWAIN_DibPixelHeight(dib);
  twain::TWAIN_DibPaletteSize(dib);
  QByteArray copy = dib->bytes;
  twain::BitmapFileOfDib(copy);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QTemporaryDir dir;
  static const QString path = dir.filePath("probe.bmp");
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
  file.write(bytes);
  file.close();
  if (twain::HDIB dib = twain::TWAIN_LoadBitmapFileAsDib(path)) {
    Exercise(dib);
    twain::TWAIN_FreeDib(dib);
  }
  twain::TDib raw{bytes};
  Exercise(&raw);
  // The first bytes choose a frame's shape; the rest are its lines.
  if (size >= 4) {
    twain::TScanFrame frame{twain::TFrameKind(data[0] % 5), data[1] % 2 ? 8 : (data[1] % 4 ? 16 : 1),
                            data[2], data[3], bytes.mid(4)};
    twain::DibOfFrames({frame});
  }
  return 0;
}
