#pragma once
// Bounded reading of a GIF stream held in memory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gif {

class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool AtEnd() const { return pos_ >= size_; }
  std::size_t Left() const { return size_ - pos_; }
  void SkipToEnd() { pos_ = size_; }
  // "Stream read error" when the stream ends first.
  std::uint8_t Byte();
  int Word();
  void Read(void* out, std::size_t count);
  const std::uint8_t* Here() const { return data_ + pos_; }
  void Skip(std::size_t count) { pos_ += count; }
  // Reads sub-blocks up to their terminator, one string each.
  std::vector<std::string> SubBlocks();

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

}  // namespace gif
