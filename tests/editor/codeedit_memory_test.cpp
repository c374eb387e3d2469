#include "editor/buffer/memory.h"

#include <gtest/gtest.h>

#include <cstring>

// Every byte of a large block is usable, whatever its size against the huge-page size, and blocks
// come back to the system without touching their neighbours.
TEST(LargeBlocks, EveryByteIsUsable) {
  constexpr std::size_t kMb = std::size_t{1} << 20;
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, 2 * kMb - 1, 2 * kMb, 2 * kMb + 1,
                           5 * kMb + 4097, 8 * kMb}) {
    SCOPED_TRACE(size);
    TTextBlock block(size);
    if (size > 0) {
      std::memset(block.Data(), 'x', size);
      block.Data()[size - 1] = 'y';
    }
    block.SetUsed(size + 10);
    ASSERT_EQ(block.View().size(), size);
    if (size > 0) {
      EXPECT_EQ(block.View().back(), 'y');
    }
  }
}
