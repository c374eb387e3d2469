/*
 * Gets its zeroed blocks from calloc, which clears them without a separate pass here, and copies
 * by building a fresh block and moving it into place.
 */
#include "images/png/zeroedbytes.h"

#include <cstdlib>
#include <cstring>

#include "images/png/pngerrors.h"
#include "platform/memory/hugepages.h"

namespace png {

void ZeroedBytes::Free::operator()(std::uint8_t* p) const { std::free(p); }

// A size of 0 still asks for one byte, so a null result means failure alone.
ZeroedBytes::ZeroedBytes(std::size_t size)
    : bytes_(static_cast<std::uint8_t*>(std::calloc(size ? size : 1, 1))), size_(size) {
  if (!bytes_) RaisePNGError<EPNGOutMemory>(msg::kOutOfResources);
  AdviseHugePages(bytes_.get(), size);
}

ZeroedBytes::ZeroedBytes(const ZeroedBytes& other) : ZeroedBytes(other.size_) {
  if (size_) std::memcpy(bytes_.get(), other.bytes_.get(), size_);
}

ZeroedBytes& ZeroedBytes::operator=(const ZeroedBytes& other) {
  if (this != &other) *this = ZeroedBytes(other);
  return *this;
}

}  // namespace png
