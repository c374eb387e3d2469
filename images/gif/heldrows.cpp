#include "images/gif/heldrows.h"

#include <algorithm>
#include <cstdint>

namespace gif {

namespace {

// The most pixels `dataBytes` bytes of codes can give: codes are at least 3 bits wide, and a
// code gives at most one pixel more than the codes read before it, and never more than 4097.
std::uint64_t MostPixels(std::uint64_t dataBytes) {
  const std::uint64_t codes = dataBytes * 8 / 3;
  return codes * std::min<std::uint64_t>(codes + 1, 4097);
}

class Walker {
 public:
  Walker(QByteArray& file, std::uint64_t keepPixels)
      : bytes_(reinterpret_cast<std::uint8_t*>(file.data())),
        size_(std::size_t(file.size())),
        keepPixels_(keepPixels) {}

  pictures::THeldRows Walk() {
    if (size_ < 13) return pictures::THeldRows::All;
    at_ = 13 + TableBytes(bytes_[10]);
    pictures::THeldRows result = pictures::THeldRows::All;
    while (at_ < size_) {
      const std::uint8_t separator = bytes_[at_++];
      if (separator == '!') {
        ++at_;
        SkipSubBlocks();
      } else if (separator == ',') {
        const pictures::THeldRows frame = CutFrame();
        if (frame == pictures::THeldRows::None) return frame;
        if (frame == pictures::THeldRows::Cut) result = frame;
      } else if (separator != 0) {
        break;
      }
    }
    return result;
  }

 private:
  static std::size_t TableBytes(std::uint8_t packed) {
    return packed & 0x80 ? std::size_t(3) << ((packed & 7) + 1) : 0;
  }

  // The bytes of data in the sub-blocks.
  std::uint64_t SkipSubBlocks() {
    std::uint64_t data = 0;
    while (at_ < size_) {
      const std::uint8_t length = bytes_[at_++];
      if (length == 0) break;
      data += std::min<std::size_t>(length, size_ - at_);
      at_ += length;
    }
    return data;
  }

  pictures::THeldRows CutFrame() {
    const std::size_t descriptor = at_;
    if (descriptor + 9 > size_) return pictures::THeldRows::All;
    const std::uint64_t width = Word(descriptor + 4), height = Word(descriptor + 6);
    const std::uint8_t packed = bytes_[descriptor + 8];
    at_ = descriptor + 9 + TableBytes(packed) + 1;
    const std::uint64_t pixels = MostPixels(SkipSubBlocks());
    if (width * height <= keepPixels_ || pixels >= width * height) return pictures::THeldRows::All;
    const std::uint64_t rows = (pixels + width - 1) / width;
    if (rows == 0 || packed & 0x40) return pictures::THeldRows::None;
    bytes_[descriptor + 6] = std::uint8_t(rows);
    bytes_[descriptor + 7] = std::uint8_t(rows >> 8);
    return pictures::THeldRows::Cut;
  }

  std::uint64_t Word(std::size_t at) const { return bytes_[at] | bytes_[at + 1] << 8; }

  std::uint8_t* bytes_;
  std::size_t size_;
  std::uint64_t keepPixels_;
  std::size_t at_ = 0;
};

}  // namespace

pictures::THeldRows CutToHeldRows(QByteArray& file, std::uint64_t keepPixels) {
  return Walker(file, keepPixels).Walk();
}

}  // namespace gif
