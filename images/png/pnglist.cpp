/*
 * Owns the picture's chunks in order, finds them by pointer or type, and puts ancillary ones where
 * PNG's chunk order wants them. CheckAncillary should pass before InsertAncillary, which counts on
 * IHDR and IEND being there. Returned pointers do not own; they last until the chunk is removed.
 */
#include "images/png/pnglist.h"

#include "images/png/pngerrors.h"

namespace png {

TChunk* TPNGList::Item(int index) const {
  return index >= 0 && index < Count() ? chunks_[std::size_t(index)].get() : nullptr;
}

int TPNGList::IndexOf(const TChunk* chunk) const {
  for (int i = 0; i < Count(); ++i)
    if (chunks_[std::size_t(i)].get() == chunk) return i;
  return -1;
}

TChunk* TPNGList::Add(std::unique_ptr<TChunk> chunk) {
  chunks_.push_back(std::move(chunk));
  return chunks_.back().get();
}

TChunk* TPNGList::Insert(int index, std::unique_ptr<TChunk> chunk) {
  // Taken before the move, which leaves the parameter empty.
  TChunk* added = chunk.get();
  chunks_.insert(chunks_.begin() + index, std::move(chunk));
  return added;
}

void TPNGList::Remove(const TChunk* chunk) {
  const int index = IndexOf(chunk);
  // Erasing also destroys the chunk; a pointer not in the list changes nothing.
  if (index >= 0) chunks_.erase(chunks_.begin() + index);
}

int TPNGList::IndexOfType(std::string_view type) const {
  for (int i = 0; i < Count(); ++i)
    if (chunks_[std::size_t(i)]->ChunkName() == type) return i;
  return -1;
}

void TPNGList::CheckAncillary(std::string_view type, bool present) const {
  const bool critical = type == "IHDR" || type == "IDAT" || type == "PLTE" || type == "IEND";
  const bool single = type == "gAMA" || type == "tRNS";
  // The flag matters only for gAMA and tRNS; other ancillary types may repeat.
  if (critical || (single && present)) RaisePNGError<EPngError>(msg::kExistentCriticalChunk);
  if (IndexOfType("IHDR") < 0 || IndexOfType("IEND") < 0)
    RaisePNGError<EPngError>(msg::kImageInvalidForAdding);
}

TChunk* TPNGList::InsertAncillary(std::unique_ptr<TChunk> chunk) {
  const std::string_view type = chunk->ChunkName();
  if (type == "gAMA") return Insert(IndexOfType("IHDR") + 1, std::move(chunk));
  if (type == "tRNS") {
    // PNG wants tRNS after PLTE and before IDAT: in IHDR, PLTE, IDAT, IEND it goes to index 2.
    // Without a palette it takes IDAT's place and pushes it back.
    if (const int plte = IndexOfType("PLTE"); plte >= 0) return Insert(plte + 1, std::move(chunk));
    if (const int idat = IndexOfType("IDAT"); idat >= 0) return Insert(idat, std::move(chunk));
    return Insert(IndexOfType("IHDR") + 1, std::move(chunk));
  }
  return Insert(IndexOfType("IEND"), std::move(chunk));
}

}  // namespace png
