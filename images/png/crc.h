#pragma once
// The CRC-32 of PNG chunks (reflected polynomial 0xEDB88320).
#include <cstddef>
#include <cstdint>

namespace png {

// Continues a CRC register (start with 0xFFFFFFFF, complement the final value).
std::uint32_t UpdateCrc(std::uint32_t crc, const std::uint8_t* data, std::size_t size);
// The finished CRC of one buffer.
std::uint32_t Crc(const std::uint8_t* data, std::size_t size);

}  // namespace png
