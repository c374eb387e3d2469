#pragma once
// Memory for many objects of one size made in a burst (a project's files as it loads): slots
// come from blocks whose pages are mapped in one call each, not faulted in one at a time. Freed
// slots are reused; blocks stay for the life of the pool. Safe to use from several threads.
#include <cstddef>
#include <mutex>
#include <vector>

class TSlotPool {
 public:
  TSlotPool(std::size_t slotBytes, std::size_t slotsPerBlock);
  ~TSlotPool();
  TSlotPool(const TSlotPool&) = delete;
  TSlotPool& operator=(const TSlotPool&) = delete;

  // A slot of the pool's size (throws std::bad_alloc when no block can be had).
  void* Allocate();
  void Free(void* slot);

 private:
  struct FreeSlot {
    FreeSlot* next;
  };
  std::size_t slotBytes_, slotsPerBlock_;
  std::mutex mutex_;
  FreeSlot* free_ = nullptr;  // slots freed, reused first
  std::vector<void*> blocks_;
  std::size_t used_ = 0;  // slots handed out from the last block, in turn
};
