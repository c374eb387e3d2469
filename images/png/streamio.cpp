/*
 * Reads and writes big-endian integers and byte blocks on a QIODevice. ReadSome reports a short
 * read through its count, and the helpers built on it turn that into false or an
 * EPngUnexpectedEnd.
 */
#include "images/png/streamio.h"

#include <QIODevice>
#include <algorithm>

#include "images/png/pngerrors.h"

namespace png {

// The casts come before the shifts because a byte of 128 or more shifted by 24 would overflow an
// int.
std::uint32_t GetBE32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

std::uint16_t GetBE16(const std::uint8_t* p) { return std::uint16_t(p[0] << 8 | p[1]); }

void PutBE32(std::uint8_t* p, std::uint32_t v) {
  p[0] = std::uint8_t(v >> 24);
  p[1] = std::uint8_t(v >> 16);
  p[2] = std::uint8_t(v >> 8);
  p[3] = std::uint8_t(v);
}

void PutBE16(std::uint8_t* p, std::uint16_t v) {
  p[0] = std::uint8_t(v >> 8);
  p[1] = std::uint8_t(v);
}

// Loops because a device may deliver fewer bytes than asked; stops at the end or on an error.
std::int64_t ReadSome(QIODevice& stream, void* data, std::int64_t size) {
  std::int64_t done = 0;
  while (done < size) {
    const qint64 n = stream.read(static_cast<char*>(data) + done, size - done);
    if (n <= 0) break;
    done += n;
  }
  return done;
}

bool ReadBE32(QIODevice& stream, std::uint32_t& value) {
  std::uint8_t b[4];
  if (ReadSome(stream, b, 4) != 4) return false;
  value = GetBE32(b);
  return true;
}

void WriteBE32(QIODevice& stream, std::uint32_t value) {
  std::uint8_t b[4];
  PutBE32(b, value);
  WriteAll(stream, b, 4);
}

void WriteAll(QIODevice& stream, const void* data, std::int64_t size) {
  if (size > 0) stream.write(static_cast<const char*>(data), size);
}

// A sequential device has no known size, so there only the 31-bit limit is checked.
void CheckChunkLength(QIODevice& stream, std::uint32_t length) {
  const bool beyondEnd = !stream.isSequential() && length > stream.size() - stream.pos();
  if (length > 0x7FFFFFFFu || beyondEnd) RaisePNGError<EPngUnexpectedEnd>(msg::kUnexpectedEnd);
}

// Grows in steps of 1 MiB, so a huge stated size on a short stream fails before the full amount is
// allocated.
std::vector<std::uint8_t> ReadExactly(QIODevice& stream, std::uint32_t size) {
  constexpr std::uint32_t kStep = 1 << 20;
  std::vector<std::uint8_t> data;
  while (data.size() < size) {
    const std::size_t have = data.size();
    const std::size_t want = std::min<std::size_t>(kStep, size - have);
    data.resize(have + want);
    const std::int64_t got = ReadSome(stream, data.data() + have, std::int64_t(want));
    if (got != std::int64_t(want)) RaisePNGError<EPngUnexpectedEnd>(msg::kUnexpectedEnd);
  }
  return data;
}

// Seeks where the device allows it, after checking the remaining size; a sequential device is read
// and discarded in 4096-byte pieces.
void SkipBytes(QIODevice& stream, std::int64_t size) {
  if (!stream.isSequential()) {
    if (size > stream.size() - stream.pos() || !stream.seek(stream.pos() + size))
      RaisePNGError<EPngUnexpectedEnd>(msg::kUnexpectedEnd);
    return;
  }
  char buffer[4096];
  while (size > 0) {
    const std::int64_t n = ReadSome(stream, buffer, std::min<std::int64_t>(size, sizeof buffer));
    if (n <= 0) RaisePNGError<EPngUnexpectedEnd>(msg::kUnexpectedEnd);
    size -= n;
  }
}

}  // namespace png
