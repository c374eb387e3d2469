#pragma once
// Memory for a burst of writes into fresh pages (a file read whole, a pool of many objects),
// mapped in one call before it is written. A large block takes whole huge pages where the system
// gives them: one fault for 512 pages, where each fresh small page costs a fault of its own.
#include <cstddef>

class TMappedBlock {
 public:
  TMappedBlock() = default;
  // At least bytes (throws std::bad_alloc when the memory cannot be had).
  explicit TMappedBlock(std::size_t bytes);
  ~TMappedBlock();
  TMappedBlock(TMappedBlock&& other) noexcept;
  TMappedBlock& operator=(TMappedBlock&& other) noexcept;

  char* Data() const { return data_; }
  std::size_t Size() const { return size_; }  // the bytes asked for, rounded up to whole pages

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
};
