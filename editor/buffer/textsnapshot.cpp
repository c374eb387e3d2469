/*
 * Joins a list's lines into pieces that are either views into memory the snapshot keeps alive or
 * ranges of its own string. The builder is handed the blocks first, then the lines in text order;
 * a line that follows the previous one in its block, break included, only lengthens the last
 * piece. blockEnd_ is set just while the last piece is such a run.
 */
#include "editor/buffer/textsnapshot.h"

#include <cstring>

#include "editor/buffer/memory.h"

std::string TTextSnapshot::Text() const {
  std::string text;
  text.reserve(size_);
  ForEachPiece([&text](std::string_view piece) {
    text += piece;
    return true;
  });
  return text;
}

TSnapshotBuilder::TSnapshotBuilder(std::vector<std::shared_ptr<const TTextBlock>> blocks) {
  snapshot_.blocks_ = std::move(blocks);
}

const TTextBlock* TSnapshotBuilder::BlockOf(std::string_view text) const {
  for (const auto& block : snapshot_.blocks_) {
    const std::string_view bytes = block->View();
    if (text.data() >= bytes.data() && text.data() + text.size() <= bytes.data() + bytes.size())
      return block.get();
  }
  return nullptr;
}

void TSnapshotBuilder::AddOwn(std::string_view bytes) {
  if (bytes.empty()) return;
  auto& pieces = snapshot_.pieces_;
  // Neighbouring copies share one piece. It stores an offset, since own_ may move its bytes as it
  // grows.
  if (pieces.empty() || !pieces.back().own)
    pieces.push_back({nullptr, snapshot_.own_.size(), 0, true});
  snapshot_.own_ += bytes;
  pieces.back().size += bytes.size();
  blockEnd_ = nullptr;
}

void TSnapshotBuilder::Add(std::string_view lineBreak, std::string_view text, bool inBlock) {
  snapshot_.size_ += lineBreak.size() + text.size();
  auto& pieces = snapshot_.pieces_;
  // The line goes on the block's run when the break and the line follow it there.
  if (blockEnd_ && (inBlock || text.empty())) {
    TTextSnapshot::TPiece& run = pieces.back();
    const char* end = run.at + run.size;
    // The room left in the block is checked first, so that memcmp never reads past its end.
    const bool breakFollows = static_cast<size_t>(blockEnd_ - end) >= lineBreak.size() &&
                              std::memcmp(end, lineBreak.data(), lineBreak.size()) == 0;
    // A run "ab" followed in the block by CR LF and "cd" grows from 2 to 6 bytes.
    if (breakFollows && (text.empty() || text.data() == end + lineBreak.size())) {
      run.size += lineBreak.size() + text.size();
      return;
    }
  }
  const TTextBlock* block = inBlock && !text.empty() ? BlockOf(text) : nullptr;
  if (!block) {
    AddOwn(lineBreak);
    AddOwn(text);
    return;
  }
  AddOwn(lineBreak);
  pieces.push_back({text.data(), 0, text.size(), false});
  blockEnd_ = block->View().data() + block->View().size();
}

void TSnapshotBuilder::AddHeld(std::string_view lineBreak, std::string_view text,
                               linetext::THold hold) {
  snapshot_.size_ += lineBreak.size() + text.size();
  AddOwn(lineBreak);
  snapshot_.pieces_.push_back({text.data(), 0, text.size(), false});
  snapshot_.lines_.push_back(std::move(hold));
  // Held text lies outside the blocks, so no later line may lengthen this piece.
  blockEnd_ = nullptr;
}

TTextSnapshot TSnapshotBuilder::Take() { return std::move(snapshot_); }
