/*
 * Hands out equal slots, first from the list of freed ones, then in turn from the last block,
 * under one mutex. It deals in raw memory: constructing and destroying the objects is the caller's
 * work.
 */
#include "platform/slotpool.h"

#include <algorithm>
#include <new>

#include "platform/hugepages.h"

// A slot must hold a FreeSlot link and stay aligned: with an alignment of 16, 20 bytes become 32.
TSlotPool::TSlotPool(std::size_t slotBytes, std::size_t slotsPerBlock)
    : slotBytes_((std::max(slotBytes, sizeof(FreeSlot)) + alignof(std::max_align_t) - 1) /
                 alignof(std::max_align_t) * alignof(std::max_align_t)),
      slotsPerBlock_(slotsPerBlock) {}

TSlotPool::~TSlotPool() {
  for (void* block : blocks_) ::operator delete(block);
}

void* TSlotPool::Allocate() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (FreeSlot* slot = free_) {
    free_ = slot->next;
    return slot;
  }
  if (blocks_.empty() || used_ == slotsPerBlock_) {
    const std::size_t bytes = slotBytes_ * slotsPerBlock_;
    void* block = ::operator new(bytes);
    blocks_.push_back(block);
    PopulatePages(block, bytes);
    used_ = 0;
  }
  return static_cast<char*>(blocks_.back()) + slotBytes_ * used_++;
}

void TSlotPool::Free(void* slot) {
  if (!slot) return;
  std::lock_guard<std::mutex> lock(mutex_);
  free_ = new (slot) FreeSlot{free_};
}
