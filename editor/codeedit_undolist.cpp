/*
 * Keeps changes as a list with the newest at the back and the oldest dropped from the front once
 * the limit is passed. Changes recorded while a block is open share one ChangeNumber; outside a
 * block each gets its own. The unmodified state is remembered as the number of the item then on
 * top, with 0 for an empty list, so it is recognised again when that item is back on top.
 */
#include "editor/codeedit_undolist.h"

#include <algorithm>
#include <utility>

void TCodeEditUndoList::RecordChange(TUndoReason reason, const TBufferCoord& start,
                                     const TBufferCoord& end, std::string_view text,
                                     TCodeSelectionMode selMode) {
  // While suspended a change is dropped, not queued; Resume does not bring it back.
  if (suspendCount_ > 0) return;
  auto item = std::make_unique<TCodeEditUndoItem>();
  item->Reason = reason;
  item->SelMode = selMode;
  item->StartPos = start;
  item->EndPos = end;
  item->Text = text;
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
  // A nested open stores the same number again, because RecordChange does not advance nextNumber_
  // inside a block.
  blockNumber_ = nextNumber_;
}

void TCodeEditUndoList::CloseBlock() {
  if (blockDepth_ == 0) return;
  if (--blockDepth_ > 0) return;
  std::uint32_t closed = blockNumber_;
  blockNumber_ = 0;
  AdvanceNextNumber();
  // Announces the block as a whole, and only if its item is on top; an empty block stays silent.
  if (!items_.empty() && items_.back()->ChangeNumber == closed && OnItemAdded) OnItemAdded();
}

void TCodeEditUndoList::AppendItem(std::unique_ptr<TCodeEditUndoItem> item) {
  if (!item) return;
  // Read before the move, which leaves item null.
  bool groupBreak = item->Reason == urGroupBreak;
  items_.push_back(std::move(item));
  Trim();
  if (!groupBreak && OnItemAdded) OnItemAdded();
}

const TCodeEditUndoItem* TCodeEditUndoList::TopItem() const {
  return items_.empty() ? nullptr : items_.back().get();
}

// Ownership passes to the caller. The unmodified number is left alone, so taking the items above
// it makes IsAtUnmodifiedPoint true again.
std::unique_ptr<TCodeEditUndoItem> TCodeEditUndoList::TakeTopItem() {
  if (items_.empty()) return nullptr;
  std::unique_ptr<TCodeEditUndoItem> item = std::move(items_.back());
  items_.pop_back();
  return item;
}

TUndoReason TCodeEditUndoList::TopReason() const {
  return items_.empty() ? urNone : items_.back()->Reason;
}

void TCodeEditUndoList::AddGroupSeparator() {
  if (TopReason() != urGroupBreak) RecordChange(urGroupBreak, {}, {}, {}, smNormal);
}

// The text keeps its state: modified stays modified with nothing left to undo.
void TCodeEditUndoList::ClearItems() {
  // Must come before the clear, since the test looks at the top item.
  unmodifiedNumber_ = IsAtUnmodifiedPoint() ? 0 : kNoUnmodifiedPoint;
  items_.clear();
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

// Marking ties the state to the top item. Unmarking away from that point changes nothing, so undo
// can still lead back to it.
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
  // Assigning to itself would empty the source before it is copied.
  if (&source == this) return;
  ClearItems();
  for (const auto& item : source.items_)
    items_.push_back(std::make_unique<TCodeEditUndoItem>(*item));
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
  // 0 must stay free: it means "no open block" in blockNumber_ and "empty list" in
  // unmodifiedNumber_.
  if (++nextNumber_ == 0 || nextNumber_ == kNoUnmodifiedPoint) nextNumber_ = 1;
}

void TCodeEditUndoList::Trim() {
  if (static_cast<int>(items_.size()) <= limit_) return;
  itemsDropped_ = true;
  while (static_cast<int>(items_.size()) > limit_) items_.pop_front();
  // The unmodified state lay in or below the dropped items: undoing can no longer reach it, so
  // an emptied list must not report it.
  bool kept = std::any_of(items_.begin(), items_.end(), [this](const auto& item) {
    return item->ChangeNumber == unmodifiedNumber_;
  });
  // A point at 0, the empty list, is lost with the first dropped item too, as no numbered item
  // matches it.
  if (!kept) unmodifiedNumber_ = kNoUnmodifiedPoint;
}
