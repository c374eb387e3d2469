#pragma once
// The undo list: a bounded stack of elementary text changes. Change numbers group the items of
// one user action; the list also remembers the point at which the text was last unmodified.
// Its limit counts commands: the items of one change number, or everything between an opening
// marker and its partner, are kept or dropped together.
// Every editor owns two: the undo list and the redo list.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "editor/buffer/types.h"

enum TUndoReason : std::uint8_t {
  urInsert = 0,
  urPaste = 1,
  urDragMove = 2,
  urDeleteSelReversed = 3,
  urDeleteSel = 4,
  urLineBreak = 5,
  urIndent = 6,
  urUnindent = 7,
  urDeleteBefore = 8,
  urDeleteAfter = 9,
  urCompletionBegin = 10,
  urCompletionEnd = 11,
  urPasteBegin = 12,
  urPasteEnd = 13,
  urGroupBegin14 = 14,
  urGroupEnd15 = 15,
  urGroupBegin16 = 16,
  urGroupEnd17 = 17,
  urCaret = 18,
  urSelection = 19,
  urNone = 20,        // the top reason of an empty list; never stored
  urGroupBreak = 21,  // stops grouping of equal consecutive items
  urDeleteAll = 22,
};

struct TCodeEditUndoItem {
  TUndoReason Reason = urNone;
  TCodeSelectionMode SelMode = smNormal;
  TBufferCoord StartPos;
  TBufferCoord EndPos;
  std::string Text;  // what undoing puts back
  // For a text of lines: the break each of them had after it, one byte per line break in Text,
  // as 1 + TLineBreakStyle (0: the text's own style); empty when unknown.
  std::string Breaks;
  std::uint32_t ChangeNumber = 0;
  // Kept by the list holding the item: whether a command begins with it, and how many marker
  // pairs are open after it.
  bool StartsCommand = false;
  int MarkerDepth = 0;
};

// Marker pairs (10, 11), (12, 13), (14, 15), (16, 17) enclose one command of many steps.
inline bool IsOpeningMarker(TUndoReason r) {
  return r == urCompletionBegin || r == urPasteBegin || r == urGroupBegin14 || r == urGroupBegin16;
}
inline bool IsClosingMarker(TUndoReason r) {
  return r == urCompletionEnd || r == urPasteEnd || r == urGroupEnd15 || r == urGroupEnd17;
}

class TCodeEditUndoList {
 public:
  // UnmodifiedNumber when no state of the list is the unmodified one; no change number takes it.
  static constexpr std::uint32_t kNoUnmodifiedPoint = 0xFFFFFFFF;

  TCodeEditUndoList() = default;
  TCodeEditUndoList(const TCodeEditUndoList&) = delete;
  TCodeEditUndoList& operator=(const TCodeEditUndoList&) = delete;

  // Pushes an item numbered by the open block or as a step of its own; nothing while suspended.
  void RecordChange(TUndoReason reason, const TBufferCoord& start, const TBufferCoord& end,
                    std::string_view text, TCodeSelectionMode selMode,
                    std::string_view breaks = {});
  void OpenBlock();
  void CloseBlock();
  // Pushes an existing item; nullptr is ignored.
  void AppendItem(std::unique_ptr<TCodeEditUndoItem> item);
  const TCodeEditUndoItem* TopItem() const;
  std::unique_ptr<TCodeEditUndoItem> TakeTopItem();
  TUndoReason TopReason() const;
  void AddGroupSeparator();
  void ClearItems();
  bool HasItems() const { return !items_.empty(); }
  int GetItemCount() const { return static_cast<int>(items_.size()); }
  int CommandCount() const { return commands_; }
  void Suspend() { ++suspendCount_; }
  void Resume();
  int Limit() const { return limit_; }
  void SetLimit(int limit);
  // true: the current state is the unmodified one; false: the text is declared modified.
  void SetUnmodifiedPoint(bool unmodified);
  bool IsAtUnmodifiedPoint() const;
  // Copies items and state, but not the unmodified point or OnItemAdded.
  void Assign(const TCodeEditUndoList& source);

  std::uint32_t BlockNumber() const { return blockNumber_; }
  void SetBlockNumber(std::uint32_t number) { blockNumber_ = number; }
  bool Redoing() const { return redoing_; }
  void SetRedoing(bool redoing) { redoing_ = redoing; }
  bool ItemsDropped() const { return itemsDropped_; }
  std::uint32_t NextNumber() const { return nextNumber_; }
  std::uint32_t UnmodifiedNumber() const { return unmodifiedNumber_; }

  // An item other than a group break arrived, or a block closed over a finished step.
  std::function<void()> OnItemAdded;

 private:
  void AdvanceNextNumber();
  void Trim();

  std::uint32_t blockNumber_ = 0;
  int blockDepth_ = 0;
  bool itemsDropped_ = false;
  std::deque<std::unique_ptr<TCodeEditUndoItem>> items_;  // oldest first
  int commands_ = 0;
  int suspendCount_ = 0;
  int limit_ = 1024;
  std::uint32_t nextNumber_ = 1;
  std::uint32_t unmodifiedNumber_ = 0;  // 0: the empty list is the unmodified state
  bool redoing_ = false;
};
