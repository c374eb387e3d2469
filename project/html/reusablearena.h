#pragma once
// Bump allocation from blocks that stay mapped when the arena is rewound, so that many small
// objects are made without one heap call each and a second pass reuses the memory of the first.
// Deallocation does nothing; Rewind forgets everything at once.
#include <cstddef>
#include <memory>
#include <memory_resource>
#include <vector>

class TReusableArena : public std::pmr::memory_resource {
 public:
  // The objects made in the arena must have been destroyed.
  void Rewind();

 private:
  struct TBlock {
    std::unique_ptr<std::byte[]> data;
    std::size_t size;
  };
  // Blocks double from the first size up to the largest, so that a small page takes little.
  static constexpr std::size_t kFirstBlockSize = 4 << 10;
  static constexpr std::size_t kLargestBlockSize = 1 << 20;

  void* do_allocate(std::size_t bytes, std::size_t alignment) override;
  void do_deallocate(void*, std::size_t, std::size_t) override {}
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
    return this == &other;
  }

  std::vector<TBlock> FBlocks;
  std::size_t FCurrent = 0;  // the block being filled
  std::size_t FUsed = 0;     // bytes used of it
};
