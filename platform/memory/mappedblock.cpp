#include "platform/memory/mappedblock.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <new>
#include <utility>

#include "platform/memory/hugepages.h"

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// From here on one huge page costs less than the small pages it stands for, one fault each.
constexpr std::size_t kHugeFrom = kHugePage / 8;

std::size_t RoundUp(std::size_t bytes, std::size_t unit) {
  return (bytes + unit - 1) / unit * unit;
}

// size bytes at an address that is a multiple of align (a multiple of the page size).
char* MapAligned(std::size_t size, std::size_t align) {
  const std::size_t mapped = size + align - std::size_t(sysconf(_SC_PAGESIZE));
  void* block = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) throw std::bad_alloc();
  char* const start = static_cast<char*>(block);
  char* const data =
      reinterpret_cast<char*>(RoundUp(reinterpret_cast<std::uintptr_t>(start), align));
  if (data > start) munmap(start, std::size_t(data - start));
  if (start + mapped > data + size) munmap(data + size, std::size_t(start + mapped - data - size));
  return data;
}

}  // namespace

TMappedBlock::TMappedBlock(std::size_t bytes) {
  const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
  const bool huge = bytes >= kHugeFrom;
  size_ = RoundUp(bytes == 0 ? 1 : bytes, huge ? kHugePage : page);
  data_ = MapAligned(size_, huge ? kHugePage : page);
  if (huge) AdviseHugePages(data_, size_);
  PopulatePages(data_, size_);
}

TMappedBlock::~TMappedBlock() {
  if (data_) munmap(data_, size_);
}

TMappedBlock::TMappedBlock(TMappedBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

TMappedBlock& TMappedBlock::operator=(TMappedBlock&& other) noexcept {
  std::swap(data_, other.data_);
  std::swap(size_, other.size_);
  return *this;
}
