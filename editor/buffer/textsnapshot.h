#pragma once
// The text of a line list at one moment, as its save joins the lines, that another thread may
// read while the list goes on changing. Runs of lines that lie one after the other in a loaded
// block, with the breaks between them as the save writes them, stay views into that block, which
// the snapshot keeps alive; so do long lines typed since the load, which the snapshot holds (see
// linetext.h); only the other lines are copied. Taking one costs a walk over the line records and
// a copy of the short lines typed since the load, not a copy of the text.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/buffer/linetext.h"

class TTextBlock;

class TTextSnapshot {
 public:
  // The bytes in all, and each piece in order to put, until put returns false (the result then).
  size_t Size() const { return size_; }
  template <class Put>
  bool ForEachPiece(Put put) const {
    for (const TPiece& piece : pieces_)
      if (!put(piece.own ? std::string_view(own_).substr(piece.from, piece.size)
                         : std::string_view(piece.at, piece.size)))
        return false;
    return true;
  }
  std::string Text() const;
  // The bytes copied into it: lines and the breaks around them.
  size_t CopiedBytes() const { return own_.size(); }

 private:
  friend class TSnapshotBuilder;
  struct TPiece {
    const char* at;  // in a block; unused for an own piece
    size_t from;     // in own_ for an own piece
    size_t size;
    bool own;
  };
  std::vector<std::shared_ptr<const TTextBlock>> blocks_;
  std::vector<linetext::THold> lines_;  // the texts of the held lines
  std::vector<TPiece> pieces_;
  std::string own_;  // the copied lines and the breaks around them
  size_t size_ = 0;
};

// Builds a snapshot line by line: the list walks its records through it.
class TSnapshotBuilder {
 public:
  explicit TSnapshotBuilder(std::vector<std::shared_ptr<const TTextBlock>> blocks);
  // The next line, with the break before it ("" for the first); inBlock when its text is a
  // block's, which never changes.
  void Add(std::string_view lineBreak, std::string_view text, bool inBlock);
  // The same for a line's own text, which the snapshot holds instead of copying it.
  void AddHeld(std::string_view lineBreak, std::string_view text, linetext::THold hold);
  TTextSnapshot Take();

 private:
  // The block holding text, or nullptr.
  const TTextBlock* BlockOf(std::string_view text) const;
  void AddOwn(std::string_view bytes);

  TTextSnapshot snapshot_;
  const char* blockEnd_ = nullptr;  // of the block the last piece lies in, when it does
};
