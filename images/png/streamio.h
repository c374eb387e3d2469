#pragma once
// Big-endian numbers and bounded reads on a byte stream.
#include <cstdint>
#include <vector>

class QIODevice;

namespace png {

std::uint32_t GetBE32(const std::uint8_t* p);
std::uint16_t GetBE16(const std::uint8_t* p);
void PutBE32(std::uint8_t* p, std::uint32_t v);
void PutBE16(std::uint8_t* p, std::uint16_t v);

// Reads up to `size` bytes; the number read.
std::int64_t ReadSome(QIODevice& stream, void* data, std::int64_t size);
// Reads a 4-byte big-endian number; false when fewer bytes were there.
bool ReadBE32(QIODevice& stream, std::uint32_t& value);
void WriteBE32(QIODevice& stream, std::uint32_t value);
void WriteAll(QIODevice& stream, const void* data, std::int64_t size);

// Throws EPngUnexpectedEnd for a chunk length above 2^31 - 1 or beyond the stream's end.
void CheckChunkLength(QIODevice& stream, std::uint32_t length);
// Reads exactly `size` bytes, allocating only what arrives; EPngUnexpectedEnd when short.
std::vector<std::uint8_t> ReadExactly(QIODevice& stream, std::uint32_t size);
// Moves forward by `size` bytes; EPngUnexpectedEnd when the stream ends first.
void SkipBytes(QIODevice& stream, std::int64_t size);

}  // namespace png
