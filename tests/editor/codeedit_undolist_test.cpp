#include "editor/buffer/undolist.h"

#include <gtest/gtest.h>

namespace {

void Record(TCodeEditUndoList& list, TUndoReason reason = urInsert) {
  list.RecordChange(reason, {1, 1}, {2, 1}, "x", smNormal);
}

std::vector<std::uint32_t> Numbers(TCodeEditUndoList& list) {
  std::vector<std::uint32_t> numbers;
  while (list.HasItems()) numbers.insert(numbers.begin(), list.TakeTopItem()->ChangeNumber);
  return numbers;
}

}  // namespace

TEST(UndoList, ChangeNumbersAndBlocks) {
  TCodeEditUndoList list;
  int added = 0;
  list.OnItemAdded = [&added] { ++added; };
  Record(list);
  Record(list);
  list.OpenBlock();
  Record(list);
  list.OpenBlock();  // nested blocks share the outer number
  Record(list);
  list.CloseBlock();
  Record(list);
  list.CloseBlock();
  list.CloseBlock();  // without an open block: nothing
  Record(list);
  // Four items inside the block, plus one more notice when it closed over its own items.
  EXPECT_EQ(added, 7);
  EXPECT_EQ(list.NextNumber(), 5u);
  EXPECT_EQ(Numbers(list), (std::vector<std::uint32_t>{1, 2, 3, 3, 3, 4}));
  // An empty block still uses up a number, and tells nobody.
  list.OpenBlock();
  list.CloseBlock();
  EXPECT_EQ(list.NextNumber(), 6u);
  EXPECT_EQ(added, 7);
}

TEST(UndoList, TopItemSeparatorsAndSuspend) {
  TCodeEditUndoList list;
  int added = 0;
  list.OnItemAdded = [&added] { ++added; };
  EXPECT_EQ(list.TopReason(), urNone);
  EXPECT_EQ(list.TopReason(), 20);
  EXPECT_EQ(list.TopItem(), nullptr);
  list.RecordChange(urDeleteSel, {3, 2}, {1, 2}, "gone", smColumn);
  const TCodeEditUndoItem* top = list.TopItem();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->Reason, urDeleteSel);
  EXPECT_EQ(top->SelMode, smColumn);
  EXPECT_EQ(top->StartPos, (TBufferCoord{3, 2}));
  EXPECT_EQ(top->EndPos, (TBufferCoord{1, 2}));
  EXPECT_EQ(top->Text, "gone");
  list.AddGroupSeparator();
  list.AddGroupSeparator();
  EXPECT_EQ(list.GetItemCount(), 2);
  EXPECT_EQ(list.TopReason(), urGroupBreak);
  EXPECT_EQ(added, 1);  // a separator tells nobody
  list.Suspend();
  Record(list);
  list.Resume();
  list.Resume();  // never below zero
  EXPECT_EQ(list.GetItemCount(), 2);
  EXPECT_EQ(list.NextNumber(), 3u);
  list.AppendItem(nullptr);
  EXPECT_EQ(list.GetItemCount(), 2);
  Record(list);
  EXPECT_EQ(list.TopItem()->ChangeNumber, 3u);
}

TEST(UndoList, LimitDropsTheOldest) {
  TCodeEditUndoList list;
  list.SetLimit(2);
  for (int i = 0; i < 3; ++i) Record(list);
  EXPECT_TRUE(list.ItemsDropped());
  EXPECT_EQ(Numbers(list), (std::vector<std::uint32_t>{2, 3}));
  for (int i = 0; i < 5; ++i) Record(list);
  list.SetLimit(-1);
  EXPECT_EQ(list.Limit(), 0);
  EXPECT_FALSE(list.HasItems());
  list.ClearItems();
  EXPECT_FALSE(list.ItemsDropped());
  Record(list);  // a limit of 0 drops every item at once
  EXPECT_FALSE(list.HasItems());
  EXPECT_TRUE(list.ItemsDropped());
}

// The limit counts commands: one change number, or a marker pair with all between, is one.
TEST(UndoList, LimitKeepsOrDropsWholeCommands) {
  TCodeEditUndoList list;
  list.SetLimit(2);
  list.OpenBlock();
  for (int i = 0; i < 300; ++i) Record(list);
  list.CloseBlock();
  EXPECT_EQ(list.GetItemCount(), 300);
  EXPECT_EQ(list.CommandCount(), 1);
  Record(list, urPasteBegin);
  Record(list);
  list.AddGroupSeparator();
  Record(list);
  Record(list, urPasteEnd);
  EXPECT_EQ(list.CommandCount(), 2);
  EXPECT_FALSE(list.ItemsDropped());
  Record(list);  // a third command: the 300-item block goes, all of it
  EXPECT_EQ(list.CommandCount(), 2);
  EXPECT_EQ(list.GetItemCount(), 6);
  EXPECT_EQ(list.TopReason(), urInsert);
  Record(list);  // and then the marker pair with everything inside it
  EXPECT_EQ(list.GetItemCount(), 2);
  list.TakeTopItem();
  EXPECT_EQ(list.CommandCount(), 1);
}

TEST(UndoList, UnmodifiedPoint) {
  TCodeEditUndoList list;
  EXPECT_TRUE(list.IsAtUnmodifiedPoint());
  list.SetUnmodifiedPoint(true);
  Record(list);
  EXPECT_FALSE(list.IsAtUnmodifiedPoint());
  list.TakeTopItem();
  EXPECT_TRUE(list.IsAtUnmodifiedPoint());
  // Saved after two steps; undoing one step leaves the saved state.
  Record(list);
  Record(list);
  list.SetUnmodifiedPoint(true);
  EXPECT_TRUE(list.IsAtUnmodifiedPoint());
  auto item = list.TakeTopItem();
  EXPECT_FALSE(list.IsAtUnmodifiedPoint());
  list.AppendItem(std::move(item));  // redo
  EXPECT_TRUE(list.IsAtUnmodifiedPoint());
  // Declared modified at the point: undoing back to it no longer counts.
  list.SetUnmodifiedPoint(false);
  EXPECT_FALSE(list.IsAtUnmodifiedPoint());
  Record(list);
  list.TakeTopItem();
  EXPECT_FALSE(list.IsAtUnmodifiedPoint());
}

TEST(UndoList, DroppedItemsNeverLeadBackToUnmodified) {
  // Saved with an empty list; once the oldest change is dropped, undoing everything that is left
  // does not restore the saved text.
  TCodeEditUndoList list;
  list.SetLimit(2);
  list.SetUnmodifiedPoint(true);
  for (int i = 0; i < 3; ++i) Record(list);
  while (list.HasItems()) list.TakeTopItem();
  EXPECT_FALSE(list.IsAtUnmodifiedPoint());
  // The same with a limit of 0: no item is kept at all.
  TCodeEditUndoList none;
  none.SetLimit(0);
  none.SetUnmodifiedPoint(true);
  Record(none);
  EXPECT_FALSE(none.IsAtUnmodifiedPoint());
  // Saved on a step that is still kept: undoing back to it is still unmodified.
  TCodeEditUndoList kept;
  kept.SetLimit(3);
  Record(kept);
  Record(kept);
  kept.SetUnmodifiedPoint(true);
  Record(kept);
  Record(kept);  // drops step 1
  kept.TakeTopItem();
  kept.TakeTopItem();
  EXPECT_TRUE(kept.IsAtUnmodifiedPoint());
  kept.TakeTopItem();
  EXPECT_FALSE(kept.IsAtUnmodifiedPoint());
  // Saved right after a block that is then dropped: the block goes whole, and undoing every
  // later step still reaches the saved state.
  TCodeEditUndoList block;
  block.SetLimit(2);
  block.OpenBlock();
  for (int i = 0; i < 3; ++i) Record(block);
  block.CloseBlock();
  block.SetUnmodifiedPoint(true);
  Record(block);
  Record(block);
  EXPECT_TRUE(block.ItemsDropped());
  EXPECT_EQ(block.GetItemCount(), 2);
  block.TakeTopItem();
  EXPECT_FALSE(block.IsAtUnmodifiedPoint());
  block.TakeTopItem();
  EXPECT_TRUE(block.IsAtUnmodifiedPoint());
  // Lowering the limit below the saved step drops it too.
  kept.SetUnmodifiedPoint(true);
  Record(kept);
  Record(kept);
  kept.SetLimit(1);
  kept.TakeTopItem();
  EXPECT_FALSE(kept.IsAtUnmodifiedPoint());
}

TEST(UndoList, AssignCopiesItemsButNotTheUnmodifiedPoint) {
  TCodeEditUndoList source;
  source.SetLimit(5);
  Record(source, urPaste);
  source.OpenBlock();
  Record(source);
  source.SetRedoing(true);
  TCodeEditUndoList copy;
  copy.SetUnmodifiedPoint(true);
  copy.Assign(source);
  EXPECT_EQ(copy.GetItemCount(), 2);
  EXPECT_EQ(copy.Limit(), 5);
  EXPECT_EQ(copy.BlockNumber(), 2u);
  EXPECT_TRUE(copy.Redoing());
  EXPECT_EQ(copy.UnmodifiedNumber(), 0u);
  copy.CloseBlock();
  EXPECT_EQ(copy.NextNumber(), 3u);
  EXPECT_EQ(copy.TakeTopItem()->ChangeNumber, 2u);
  EXPECT_EQ(copy.TopReason(), urPaste);
  EXPECT_EQ(source.GetItemCount(), 2);
}

// Suspending nests: each Suspend needs its own Resume, and a Resume too many must not leave the
// list unable to suspend again.
TEST(WholeUndoList, SuspendCountsNestedCallsAndAnExtraResume) {
  TCodeEditUndoList list;
  list.Suspend();
  list.Suspend();
  list.Resume();
  Record(list);
  EXPECT_EQ(list.GetItemCount(), 0);  // one Suspend still open
  list.Resume();
  Record(list);
  EXPECT_EQ(list.GetItemCount(), 1);
  list.Resume();  // one too many
  list.Suspend();
  Record(list);
  EXPECT_EQ(list.GetItemCount(), 1);
  list.Resume();
  Record(list);
  EXPECT_EQ(list.GetItemCount(), 2);
}
