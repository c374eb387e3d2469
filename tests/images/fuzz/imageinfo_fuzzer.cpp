// Probes the header of a file holding the input.
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "images/imageinfo/dcimageinfo.h"

// The path is made once per process and the file is truncated for each input, so a short input
// keeps no tail of a longer one before it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QTemporaryDir dir;
  static const QString path = dir.filePath("probe");
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
  file.write(reinterpret_cast<const char*>(data), qint64(size));
  file.close();
  imageinfo::TDCImageInfo info;
  info.ReadFromFile(path);
  return 0;
}
