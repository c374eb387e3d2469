/*
 * Hands out aligned pieces of the current block and moves on to the next block when a request does
 * not fit.
 */
#include "project/html/reusablearena.h"

#include <algorithm>
#include <cstdint>

void TReusableArena::Rewind() {
  FCurrent = 0;
  FUsed = 0;
}

void* TReusableArena::do_allocate(std::size_t bytes, std::size_t alignment) {
  for (;; ++FCurrent, FUsed = 0) {
    if (FCurrent == FBlocks.size()) {
      const std::size_t usual =
          FBlocks.empty() ? kFirstBlockSize
                          : std::min(kLargestBlockSize, FBlocks.back().size * 2);
      // Counts the padding too, so a new block fits the request and the loop ends.
      const std::size_t size = std::max(usual, bytes + alignment);
      FBlocks.push_back({std::make_unique_for_overwrite<std::byte[]>(size), size});
    }
    const TBlock& block = FBlocks[FCurrent];
    const auto base = reinterpret_cast<std::uintptr_t>(block.data.get());
    // Rounds the address, not the offset, up to the alignment, a power of two.
    const std::size_t start = ((base + FUsed + alignment - 1) & ~(alignment - 1)) - base;
    if (start + bytes <= block.size) {
      FUsed = start + bytes;
      return block.data.get() + start;
    }
  }
}
