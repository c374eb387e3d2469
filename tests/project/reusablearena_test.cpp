/*
 * Checks that the arena hands out aligned pieces that do not overlap, over many small requests and
 * one of 3 MiB, and that it starts again at the same memory after Rewind.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "project/html/reusablearena.h"

namespace {

TEST(ReusableArena, AlignedSeparateAllocationsAndReuseAfterRewind) {
  TReusableArena arena;
  struct Piece {
    char* at;
    std::size_t size;
  };
  std::vector<Piece> pieces;
  for (std::size_t i = 0; i < 2000; ++i) {
    // Every seventh piece has 3000 bytes, the others 1 to 40; alignments cycle from 1 to 64.
    const std::size_t size = i % 7 == 0 ? 3000 : 1 + i % 40;
    const std::size_t alignment = std::size_t{1} << (i % 7);
    char* at = static_cast<char*>(arena.allocate(size, alignment));
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(at) % alignment, 0u);
    // Neighbouring pieces get different bytes, so an overlap shows up below.
    std::memset(at, static_cast<int>(i), size);
    pieces.push_back({at, size});
  }
  char* large = static_cast<char*>(arena.allocate(3 << 20, 16));
  std::memset(large, 0x5A, 3 << 20);
  // Nothing written later overlapped an earlier piece.
  for (std::size_t i = 0; i < pieces.size(); ++i)
    for (std::size_t k = 0; k < pieces[i].size; ++k)
      ASSERT_EQ(pieces[i].at[k], static_cast<char>(i)) << i;

  arena.Rewind();
  EXPECT_EQ(arena.allocate(pieces[0].size, 1), pieces[0].at);
}

}  // namespace
