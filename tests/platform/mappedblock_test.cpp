#include "platform/memory/mappedblock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <utility>

// Small and huge-page sized blocks are whole pages, writable to their end; a move hands the
// memory over.
TEST(MappedBlock, GivesWholePagesAndMovesThem) {
  const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
  for (const std::size_t bytes :
       {std::size_t{1}, page + 1, std::size_t{300} << 10, std::size_t{5} << 20}) {
    TMappedBlock block(bytes);
    ASSERT_NE(block.Data(), nullptr);
    EXPECT_GE(block.Size(), bytes);
    EXPECT_EQ(block.Size() % page, 0u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.Data()) % page, 0u);
    std::memset(block.Data(), 0x5A, block.Size());
    TMappedBlock moved(std::move(block));
    EXPECT_EQ(block.Data(), nullptr);
    EXPECT_EQ(block.Size(), 0u);
    EXPECT_EQ(moved.Data()[moved.Size() - 1], 0x5A);
    TMappedBlock other(1);
    other = std::move(moved);
    EXPECT_EQ(other.Data()[0], 0x5A);
  }
}
