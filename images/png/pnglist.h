#pragma once
// The ordered chunks of one PNG picture.
#include <memory>
#include <vector>

#include "images/png/chunk.h"

namespace png {

class TPNGList {
 public:
  explicit TPNGList(TPNGPicture* owner) : owner_(owner) {}

  int Count() const { return int(chunks_.size()); }
  // The chunk at the index; null past the end.
  TChunk* Item(int index) const;
  int IndexOf(const TChunk* chunk) const;
  TChunk* Add(std::unique_ptr<TChunk> chunk);
  TChunk* Insert(int index, std::unique_ptr<TChunk> chunk);
  // Takes the chunk out of the list and frees it.
  void Remove(const TChunk* chunk);
  void Clear() { chunks_.clear(); }

  // The first chunk of the class or a descendant; null when none.
  template <class C>
  C* FindChunk() const {
    for (const auto& chunk : chunks_)
      if (auto* c = dynamic_cast<C*>(chunk.get())) return c;
    return nullptr;
  }

  // Creates an ancillary chunk and puts it in its place: gAMA after IHDR, tRNS after PLTE or
  // before the first IDAT, others before IEND.
  template <class C>
  C* AddAncillary() {
    CheckAncillary(C::kName, FindChunk<C>() != nullptr);
    return static_cast<C*>(InsertAncillary(std::make_unique<C>(owner_)));
  }

 private:
  void CheckAncillary(std::string_view type, bool present) const;
  TChunk* InsertAncillary(std::unique_ptr<TChunk> chunk);
  int IndexOfType(std::string_view type) const;

  TPNGPicture* owner_;
  std::vector<std::unique_ptr<TChunk>> chunks_;
};

}  // namespace png
