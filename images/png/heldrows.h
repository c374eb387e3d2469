#pragma once
// Cutting a PNG file's header to the rows its image data can hold at zlib's largest ratio.
#include <QByteArray>
#include <cstdint>

#include "images/picture/heldrows.h"

namespace png {

// The most bytes `compressedBytes` bytes of zlib data can inflate to.
std::uint64_t MostInflatedBytes(std::uint64_t compressedBytes);

// The file is cut (its IHDR height and CRC rewritten) only when it claims more than `keepPixels`
// pixels and cannot hold every row; a file that is not a PNG with a header stays and gives All,
// for the reader to judge.
pictures::THeldRows CutToHeldRows(QByteArray& file, std::uint64_t keepPixels);

}  // namespace png
