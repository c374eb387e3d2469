/*
 * Asks the kernel through madvise for huge pages under big blocks, or for pages faulted in ahead
 * of use, and fills large strings in such memory.
 */
#include "platform/hugepages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace {
constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
}  // namespace

void AdviseHugePages(void* block, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  // Only the whole huge pages inside the block.
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  // Start rounds up and end rounds down: a block from 1 MiB to 5 MiB gives 2 MiB to 4 MiB, one
  // huge page.
  const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t last = (start + bytes) & ~(kHugePage - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
  (void)block;
  (void)bytes;
#endif
}

void PopulatePages(void* block, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  // Only the whole pages inside the block; a system without the advice faults them as they come.
  const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t first = (start + page - 1) & ~(page - 1);
  const std::uintptr_t last = (start + bytes) & ~(page - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#else
  (void)block;
  (void)bytes;
#endif
}

// The callback writes into the block and returns the final length, at most capacity.
std::string LargeString(std::size_t capacity, const std::function<std::size_t(char*)>& fill) {
  std::string s;
#ifdef __cpp_lib_string_resize_and_overwrite
  s.resize_and_overwrite(capacity, [&](char* block, std::size_t bytes) {
    AdviseHugePages(block, bytes);
    return fill(block);
  });
#else
  // Reserve only allocates; the first resize writes zeros, so the advice has to come between them.
  s.reserve(capacity);
  AdviseHugePages(s.data(), capacity);
  s.resize(capacity);
  s.resize(fill(s.data()));
#endif
  return s;
}
