/*
 * Serves requests of 2 MiB and more from anonymous mappings aligned to 2 MiB, and smaller ones
 * from operator new. FreeLarge chooses the release by the same size test, so it needs the byte
 * count given to AllocateLarge.
 */
#include "editor/codeedit_memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t RoundUp(std::size_t bytes) { return (bytes + kHugePage - 1) & ~(kHugePage - 1); }

}  // namespace

void* AllocateLarge(std::size_t bytes) {
  if (bytes < kHugePage) return ::operator new(bytes == 0 ? 1 : bytes);
  // Map one huge page more than needed and cut the mapping to a huge-page boundary.
  std::size_t size = RoundUp(bytes);
  void* mapped =
      mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  auto start = reinterpret_cast<std::uintptr_t>(mapped);
  // A mapping starting at 3 MiB is used from 4 MiB: 1 MiB is unmapped in front and 1 MiB behind.
  std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
  if (aligned > start) munmap(mapped, aligned - start);
  std::size_t tail = start + size + kHugePage - (aligned + size);
  if (tail > 0) munmap(reinterpret_cast<void*>(aligned + size), tail);
  madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

void FreeLarge(void* block, std::size_t bytes) {
  if (block == nullptr) return;
  if (bytes < kHugePage)
    ::operator delete(block);
  else
    munmap(block, RoundUp(bytes));
}
