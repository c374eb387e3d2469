/*
 * Advises the kernel about large blocks through madvise, and builds strings whose memory gets that
 * advice before it is written. Both kinds of advice pass through one helper that trims a block to
 * the whole pages inside it. The results of madvise are not checked, so a refused advice changes
 * only the speed.
 */
#include "platform/memory/hugepages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

// Gives the advice for the whole pages of `page` bytes inside the block.
void AdviseWholePages(void* block, std::size_t bytes, std::uintptr_t page, int advice) {
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  // The start is rounded up and the end down, so memory beside the block is not touched; the masks
  // need a power of two. With 2 MiB pages, a block from 3 to 7 MiB gives 4 to 6 MiB, and one
  // without a whole page gives nothing.
  const std::uintptr_t first = (start + page - 1) & ~(page - 1);
  const std::uintptr_t last = (start + bytes) & ~(page - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, advice);
}

}  // namespace

void AdviseHugePages(void* block, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  AdviseWholePages(block, bytes, kHugePage, MADV_HUGEPAGE);
#else
  (void)block;
  (void)bytes;
#endif
}

void PopulatePages(void* block, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  // A system without the advice faults the pages as they come.
  AdviseWholePages(block, bytes, std::uintptr_t(sysconf(_SC_PAGESIZE)), MADV_POPULATE_WRITE);
#else
  (void)block;
  (void)bytes;
#endif
}

void PopulateFreshPages(void* block, std::size_t bytes) {
  if (bytes == 0) return;
  const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
  // mincore takes only an address on a page boundary, hence the rounding down.
  const std::uintptr_t middle = (reinterpret_cast<std::uintptr_t>(block) + bytes / 2) & ~(page - 1);
  unsigned char mapped = 0;
  if (mincore(reinterpret_cast<void*>(middle), page, &mapped) == 0 && (mapped & 1)) return;
  PopulatePages(block, bytes);
}

std::string LargeString(std::size_t capacity, const std::function<std::size_t(char*)>& fill) {
  std::string s;
#ifdef __cpp_lib_string_resize_and_overwrite
  s.resize_and_overwrite(capacity, [&](char* block, std::size_t bytes) {
    AdviseHugePages(block, bytes);
    return fill(block);
  });
#else
  s.reserve(capacity);
  // The advice has to stand between reserve and resize, as resize writes zeros and so touches the
  // pages first.
  AdviseHugePages(s.data(), capacity);
  s.resize(capacity);
  s.resize(fill(s.data()));
#endif
  return s;
}

std::string OrdinaryString(std::size_t capacity, const std::function<std::size_t(char*)>& fill) {
  std::string s;
#ifdef __cpp_lib_string_resize_and_overwrite
  s.resize_and_overwrite(capacity, [&](char* block, std::size_t) { return fill(block); });
#else
  s.resize(capacity);
  s.resize(fill(s.data()));
#endif
  return s;
}

std::string TextCopy(std::string_view text) {
  // Under 2 MiB no whole huge page fits, so the advice would have no effect.
  if (text.size() < kHugePage) return std::string(text);
  return LargeString(text.size(), [&](char* block) {
    std::memcpy(block, text.data(), text.size());
    return text.size();
  });
}
