/*
 * Keeps changes as a stack whose items are grouped into commands by change number and marker
 * depth. RecordChange builds an item and AppendItem decides whether it starts a command, counts
 * it, trims the oldest commands beyond the limit and notifies. An open block lends its number to
 * the items recorded until CloseBlock. The unmodified state is remembered as the change number on
 * top at that moment, with 0 standing for the empty list.
 */
#include "editor/buffer/undolist.h"

#include <algorithm>
#include <utility>

void TCodeEditUndoList::RecordChange(TUndoReason reason, const TBufferCoord& start,
                                     const TBufferCoord& end, std::string_view text,
                                     TCodeSelectionMode selMode, std::string_view breaks) {
  if (suspendCount_ > 0) return;
  auto item = std::make_unique<TCodeEditUndoItem>();
  item->Reason = reason;
  item->SelMode = selMode;
  item->StartPos = start;
  item->EndPos = end;
  item->Text = text;
  item->Breaks = breaks;
  if (blockNumber_ != 0) {
    item->ChangeNumber = blockNumber_;
  } else {
    item->ChangeNumber = nextNumber_;
    AdvanceNextNumber();
  }
  AppendItem(std::move(item));
}

void TCodeEditUndoList::OpenBlock() {
  ++blockDepth_;
  // nextNumber_ moves on only at the outermost close, so a nested block gets the same number
  // unless a separator has used up numbers in between.
  blockNumber_ = nextNumber_;
}

void TCodeEditUndoList::CloseBlock() {
  if (blockDepth_ == 0) return;
  if (--blockDepth_ > 0) return;
  std::uint32_t closed = blockNumber_;
  blockNumber_ = 0;
  AdvanceNextNumber();
  // A block that recorded nothing leaves another number on top and stays silent.
  if (!items_.empty() && items_.back()->ChangeNumber == closed && OnItemAdded) OnItemAdded();
}

void TCodeEditUndoList::AppendItem(std::unique_ptr<TCodeEditUndoItem> item) {
  if (!item) return;
  bool groupBreak = item->Reason == urGroupBreak;
  const TCodeEditUndoItem* top = TopItem();
  // A group break is looked through: the item below it tells the open marker depth and the number
  // to compare with.
  if (top && top->Reason == urGroupBreak && items_.size() > 1)
    top = items_[items_.size() - 2].get();
  int depth = top ? top->MarkerDepth : 0;
  // With number 4 on top and no marker open, another 4 joins that command while a 5 starts one.
  // Inside an open pair nothing starts a command, whatever its number; an opening marker outside
  // one does even when the number repeats.
  item->StartsCommand =
      !groupBreak && depth == 0 && !IsClosingMarker(item->Reason) &&
      (!top || top->ChangeNumber != item->ChangeNumber || IsOpeningMarker(item->Reason));
  if (IsOpeningMarker(item->Reason)) ++depth;
  if (IsClosingMarker(item->Reason) && depth > 0) --depth;
  // The depth after the item: urPasteBegin stores 1, an insert inside it 1, urPasteEnd 0.
  item->MarkerDepth = depth;
  if (item->StartsCommand) ++commands_;
  items_.push_back(std::move(item));
  // With a limit of 0 the new item itself is dropped here.
  Trim();
  if (!groupBreak && OnItemAdded) OnItemAdded();
}

const TCodeEditUndoItem* TCodeEditUndoList::TopItem() const {
  return items_.empty() ? nullptr : items_.back().get();
}

std::unique_ptr<TCodeEditUndoItem> TCodeEditUndoList::TakeTopItem() {
  if (items_.empty()) return nullptr;
  std::unique_ptr<TCodeEditUndoItem> item = std::move(items_.back());
  items_.pop_back();
  // commands_ must equal the number of stored items with StartsCommand set, as Trim relies on it.
  if (item->StartsCommand) --commands_;
  return item;
}

TUndoReason TCodeEditUndoList::TopReason() const {
  return items_.empty() ? urNone : items_.back()->Reason;
}

// A break is never part of a change: it takes a number of its own, also inside a block, so that
// no step reversing the block's number runs over it.
void TCodeEditUndoList::AddGroupSeparator() {
  if (TopReason() == urGroupBreak) return;
  const std::uint32_t block = blockNumber_;
  blockNumber_ = 0;
  // In block 5 with nextNumber_ still 5 the break would share the block's number; advancing first
  // gives it 6.
  if (nextNumber_ == block) AdvanceNextNumber();
  RecordChange(urGroupBreak, {}, {}, {}, smNormal);
  blockNumber_ = block;
}

// The text keeps its state: modified stays modified with nothing left to undo.
void TCodeEditUndoList::ClearItems() {
  unmodifiedNumber_ = IsAtUnmodifiedPoint() ? 0 : kNoUnmodifiedPoint;
  items_.clear();
  commands_ = 0;
  itemsDropped_ = false;
}

void TCodeEditUndoList::Resume() {
  if (suspendCount_ > 0) --suspendCount_;
}

void TCodeEditUndoList::SetLimit(int limit) {
  limit = std::max(limit, 0);
  if (limit == limit_) return;
  limit_ = limit;
  Trim();
}

void TCodeEditUndoList::SetUnmodifiedPoint(bool unmodified) {
  if (unmodified)
    unmodifiedNumber_ = items_.empty() ? 0 : items_.back()->ChangeNumber;
  else if (IsAtUnmodifiedPoint())
    unmodifiedNumber_ = kNoUnmodifiedPoint;
}

bool TCodeEditUndoList::IsAtUnmodifiedPoint() const {
  if (items_.empty()) return unmodifiedNumber_ == 0;
  return items_.back()->ChangeNumber == unmodifiedNumber_;
}

void TCodeEditUndoList::Assign(const TCodeEditUndoList& source) {
  if (&source == this) return;
  ClearItems();
  // Items have a single owner, so each is cloned; the clones bring their StartsCommand flags,
  // which lets commands_ be copied as it is.
  for (const auto& item : source.items_)
    items_.push_back(std::make_unique<TCodeEditUndoItem>(*item));
  commands_ = source.commands_;
  blockNumber_ = source.blockNumber_;
  blockDepth_ = source.blockDepth_;
  itemsDropped_ = source.itemsDropped_;
  suspendCount_ = source.suspendCount_;
  limit_ = source.limit_;
  nextNumber_ = source.nextNumber_;
  redoing_ = source.redoing_;
}

// Numbers skip 0 and the value that marks "no unmodified point".
void TCodeEditUndoList::AdvanceNextNumber() {
  if (++nextNumber_ == 0 || nextNumber_ == kNoUnmodifiedPoint) nextNumber_ = 1;
}

// Drops the oldest commands whole. The state after the last dropped command is where undoing
// everything left ends: the unmodified point survives when it was that state.
void TCodeEditUndoList::Trim() {
  if (commands_ <= limit_) return;
  itemsDropped_ = true;
  std::uint32_t lastDropped = 0;
  while (commands_ > limit_ && !items_.empty()) {
    // Takes the front item and whatever follows up to the next command start. With a limit of 2,
    // the numbers 1, 1, 2, 3 lose both 1s.
    do {
      lastDropped = items_.front()->ChangeNumber;
      if (items_.front()->StartsCommand) --commands_;
      items_.pop_front();
    } while (!items_.empty() && !items_.front()->StartsCommand);
  }
  bool kept = std::any_of(items_.begin(), items_.end(), [this](const auto& item) {
    return item->ChangeNumber == unmodifiedNumber_;
  });
  // If the unmodified number was 1 and 1 was dropped last, it becomes 0, the empty list. An older
  // state can no longer be reached by undoing.
  if (!kept) unmodifiedNumber_ = unmodifiedNumber_ == lastDropped ? 0 : kNoUnmodifiedPoint;
}
