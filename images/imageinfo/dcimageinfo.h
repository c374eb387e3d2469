#pragma once
// Kind, pixel size, colour depth and byte size of a picture file, from its header bytes.
#include <QString>
#include <cstdint>

namespace imageinfo {

enum ImageKind : std::uint8_t { ikNone, ikGIF, ikJPEG, ikPNG, ikBMP, ikPCX, ikTIFF };

class TDCImageInfo {
 public:
  // Never throws; an unreadable or unrecognised file leaves the kind and sizes 0.
  void ReadFromFile(const QString& fileName);
  // Kind, width, height and bits become 0 (the file size stays).
  void Clear();

  std::int32_t ImageWidth = 0;
  std::int32_t ImageHeight = 0;
  std::int32_t ImageBits = 0;
  std::uint8_t ImageKind = ikNone;
  std::int64_t FileSize = 0;
};

}  // namespace imageinfo
