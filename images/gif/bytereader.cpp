/*
 * Reads bytes, little-endian words and length-prefixed sub-blocks from memory, moving one shared
 * position forward and raising an error before a read would pass the end.
 */
#include "images/gif/bytereader.h"

#include <cstring>

#include "images/gif/gifmessages.h"

namespace gif {

std::uint8_t ByteReader::Byte() {
  if (AtEnd()) RaiseGIFError(msg::kStreamReadError);
  return data_[pos_++];
}

int ByteReader::Word() {
  // The low byte is read in its own statement because the operands of | have no fixed order.
  const int low = Byte();
  return low | Byte() << 8;
}

void ByteReader::Read(void* out, std::size_t count) {
  if (count > Left()) RaiseGIFError(msg::kStreamReadError);
  std::memcpy(out, data_ + pos_, count);
  pos_ += count;
}

std::vector<std::string> ByteReader::SubBlocks() {
  std::vector<std::string> blocks;
  for (std::uint8_t length = Byte(); length != 0; length = Byte()) {
    std::string block(length, '\0');
    Read(block.data(), length);
    blocks.push_back(std::move(block));
  }
  return blocks;
}

}  // namespace gif
