/*
 * Converts seven bytes of chunk data to separate date and time fields and back, the year as a
 * big-endian 16-bit number.
 */
#include "images/png/chunktime.h"

#include "images/png/pngerrors.h"
#include "images/png/streamio.h"

namespace png {

void TChunktIME::AssignChunk(const TChunk& source) {
  const auto* from = &CompatibleSource<TChunktIME>(source);
  TChunk::AssignChunk(source);
  year = from->year;
  month = from->month;
  day = from->day;
  hour = from->hour;
  minute = from->minute;
  second = from->second;
}

bool TChunktIME::ReadChunk(QIODevice& stream, std::string_view type, std::uint32_t size) {
  TChunk::ReadChunk(stream, type, size);
  // Data of another length is accepted but leaves the fields as they were.
  if (size == 7) {
    const std::uint8_t* d = Data();
    year = GetBE16(d);
    month = d[2];
    day = d[3];
    hour = d[4];
    minute = d[5];
    second = d[6];
  }
  return true;
}

bool TChunktIME::WriteChunk(QIODevice& stream) {
  // The size is set first, so that the pointer taken next covers all seven bytes.
  SetDataSize(7);
  std::uint8_t* d = Data();
  PutBE16(d, year);
  d[2] = month;
  d[3] = day;
  d[4] = hour;
  d[5] = minute;
  d[6] = second;
  WriteFramed(stream);
  return true;
}

}  // namespace png
