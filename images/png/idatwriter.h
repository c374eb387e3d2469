#pragma once
// Filters, deflates and cuts the image into IDAT chunks.
#include <cstdint>
#include <functional>

#include "images/png/keyplane.h"

class QIODevice;

namespace png {

class TChunkIHDR;

struct IdatSettings {
  std::uint8_t filterSet = 31;       // bit n allows filter n
  int compressionLevel = 7;          // deflate level 0..9
  std::uint32_t idatLimit = 65535;   // bytes of every IDAT chunk but the last
  std::uint8_t interlaceMethod = 0;  // 0 none, 1 Adam7
};

// Called with the percentage of rows written.
using RowProgress = std::function<void(int percent)>;

// `key`: the tRNS colour of a 16-bit grey or RGB image, written as it is (null for others).
void WriteImageData(QIODevice& stream, const TChunkIHDR& header, const IdatSettings& settings,
                    const SampleKey* key, const RowProgress& progress);

// The filter for a raw row of n bytes (d = filter distance, prior = previous raw row of the pass);
// the filtered row is left in candidates[filter] (the raw row for None). One filter allowed is
// that one; of several, None for palette indexes and samples below 8 bits (indexOrPacked) where
// it is allowed, else the one whose bytes, taken as signed, sum to the least distance from 0.
int ChooseFilter(std::uint8_t filterSet, bool indexOrPacked, const std::uint8_t* raw,
                 const std::uint8_t* prior, std::size_t n, std::size_t d,
                 std::uint8_t* const candidates[5]);

}  // namespace png
