#include "images/png/crc.h"

#include <zlib.h>

namespace png {

// zlib's crc32 is the same CRC; its register is kept complemented. zlib answers a null buffer
// with the initial value, so empty data leaves the register alone.
std::uint32_t UpdateCrc(std::uint32_t crc, const std::uint8_t* data, std::size_t size) {
  if (size == 0) return crc;
  return ~static_cast<std::uint32_t>(crc32_z(~crc, data, size));
}

std::uint32_t Crc(const std::uint8_t* data, std::size_t size) {
  return ~UpdateCrc(0xFFFFFFFFu, data, size);
}

}  // namespace png
