/*
 * Hands out equal slots under one mutex, freed ones first, then the next of the last block. The
 * free list lives inside the free slots themselves, so a slot is at least a pointer in size.
 */
#include "platform/memory/slotpool.h"

#include <algorithm>
#include <new>

TSlotPool::TSlotPool(std::size_t slotBytes, std::size_t slotsPerBlock)
    : slotBytes_((std::max(slotBytes, sizeof(FreeSlot)) + alignof(std::max_align_t) - 1) /
                 alignof(std::max_align_t) * alignof(std::max_align_t)),
      slotsPerBlock_(slotsPerBlock) {}

void TSlotPool::PushFree(void* slot) {
  free_ = new (slot) FreeSlot{free_};
  ++freeCount_;
}

void TSlotPool::AddBlock(std::size_t slots) {
  // The rest of the last block is taken before the new one.
  while (used_ < slotsInBlock_) PushFree(blocks_.back().Data() + slotBytes_ * used_++);
  // Should the mapping throw, used_ already equals slotsInBlock_, so the pool stays consistent.
  blocks_.emplace_back(slotBytes_ * slots);
  slotsInBlock_ = blocks_.back().Size() / slotBytes_;
  used_ = 0;
}

void* TSlotPool::Allocate() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (FreeSlot* slot = free_) {
    free_ = slot->next;
    --freeCount_;
    return slot;
  }
  if (used_ == slotsInBlock_) AddBlock(slotsPerBlock_);
  return blocks_.back().Data() + slotBytes_ * used_++;
}

void TSlotPool::Free(void* slot) {
  if (!slot) return;
  std::lock_guard<std::mutex> lock(mutex_);
  PushFree(slot);
}

void TSlotPool::Reserve(std::size_t count) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Slots still available count towards the request: for 100 with 30 left, the block is made for
  // 70, or slotsPerBlock_ if larger.
  if (count > Available()) AddBlock(std::max(count - Available(), slotsPerBlock_));
}
