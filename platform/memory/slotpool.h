#pragma once
// Memory for many objects of one size made in a burst (a project's files as it loads): slots
// come from blocks mapped in one call each (see TMappedBlock), not faulted in a page at a time.
// Freed slots are reused; blocks stay for the life of the pool. Safe to use from several threads.
#include <cstddef>
#include <mutex>
#include <vector>

#include "platform/memory/mappedblock.h"

class TSlotPool {
 public:
  TSlotPool(std::size_t slotBytes, std::size_t slotsPerBlock);
  TSlotPool(const TSlotPool&) = delete;
  TSlotPool& operator=(const TSlotPool&) = delete;

  // A slot of the pool's size (throws std::bad_alloc when no block can be had).
  void* Allocate();
  void Free(void* slot);
  // Makes room for count more slots in one block, for a burst whose size is known before it
  // starts: a large one then fills huge pages.
  void Reserve(std::size_t count);

 private:
  struct FreeSlot {
    FreeSlot* next;
  };
  // Slots left without a new block.
  std::size_t Available() const { return freeCount_ + slotsInBlock_ - used_; }
  void PushFree(void* slot);
  void AddBlock(std::size_t slots);

  std::size_t slotBytes_, slotsPerBlock_;
  std::mutex mutex_;
  FreeSlot* free_ = nullptr;  // slots freed, reused first
  std::size_t freeCount_ = 0;
  std::vector<TMappedBlock> blocks_;
  std::size_t slotsInBlock_ = 0;  // slots of the last block
  std::size_t used_ = 0;          // slots handed out from the last block, in turn
};
