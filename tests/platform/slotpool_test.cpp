#include "platform/memory/slotpool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

// Slots across several blocks are distinct, aligned and writable whole; a freed slot is reused.
TEST(SlotPool, SlotsAreDistinctAlignedAndReused) {
  constexpr std::size_t kSlot = 40, kPerBlock = 3;
  TSlotPool pool(kSlot, kPerBlock);
  std::vector<void*> slots;
  for (int i = 0; i < 10; ++i) {
    void* slot = pool.Allocate();
    std::memset(slot, i, kSlot);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(slot) % alignof(std::max_align_t), 0u);
    slots.push_back(slot);
  }
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(static_cast<unsigned char*>(slots[std::size_t(i)])[kSlot - 1], i);
  EXPECT_EQ(std::set<void*>(slots.begin(), slots.end()).size(), slots.size());
  pool.Free(slots[4]);
  pool.Free(slots[7]);
  pool.Free(nullptr);
  const std::set<void*> reused = {pool.Allocate(), pool.Allocate()};
  EXPECT_EQ(reused, (std::set<void*>{slots[4], slots[7]}));
}

// A reserved run of slots comes whole; the slots left in the block before it are not lost.
TEST(SlotPool, ReserveKeepsTheRestOfTheLastBlock) {
  constexpr std::size_t kSlot = 40, kPerBlock = 3, kRun = 1000;
  TSlotPool pool(kSlot, kPerBlock);
  auto* first = static_cast<char*>(pool.Allocate());
  pool.Reserve(kRun);
  std::set<void*> run;
  for (std::size_t i = 0; i < kRun; ++i) {
    void* slot = pool.Allocate();
    std::memset(slot, 1, kSlot);
    run.insert(slot);
  }
  EXPECT_EQ(run.size(), kRun);
  const std::size_t stride = 48;  // the slot size rounded up to the alignment
  EXPECT_TRUE(run.count(first + stride) && run.count(first + 2 * stride));
  EXPECT_FALSE(run.count(first));
}
