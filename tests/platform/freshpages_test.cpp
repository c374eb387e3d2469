#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/memory/hugepages.h"

namespace {

// How many pages of the block are in memory.
std::size_t PagesInMemory(void* block, std::size_t bytes, std::size_t page) {
  std::vector<unsigned char> pages((bytes + page - 1) / page);
  if (mincore(block, bytes, pages.data()) != 0) return 0;
  return static_cast<std::size_t>(
      std::count_if(pages.begin(), pages.end(), [](unsigned char p) { return (p & 1) != 0; }));
}

}  // namespace

// Memory shared as a window's backing store is, with its first page written already: all its
// pages come in one call, the written one keeps its bytes and the others read zero.
TEST(PopulateFreshPages, MapsAFreshSharedBlockAndKeepsWhatItHolds) {
  const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE)), bytes = 40 * page;
  const int fd = memfd_create("store", 0);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, static_cast<off_t>(bytes)), 0);
  void* mapping = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  close(fd);
  ASSERT_NE(mapping, MAP_FAILED);
  auto* block = static_cast<unsigned char*>(mapping);
  auto written = [](std::size_t i) { return static_cast<unsigned char>(i * 7 + 1); };
  for (std::size_t i = 0; i < page; ++i) block[i] = written(i);
  EXPECT_EQ(PagesInMemory(block, bytes, page), 1u);

  PopulateFreshPages(block, bytes);
  EXPECT_EQ(PagesInMemory(block, bytes, page), bytes / page);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < page; ++i) kept += block[i] == written(i);
  EXPECT_EQ(kept, page);
  EXPECT_TRUE(std::all_of(block + page, block + bytes, [](unsigned char b) { return b == 0; }));
  munmap(mapping, bytes);
}
