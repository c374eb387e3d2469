#pragma once
// The container and list items of a menu, shown as their entries in place: Expand asks each
// shown container link's item for its entries (inserted after the link, which then leaves the
// collection unless the item keeps it, as the in-place sub item does); Collapse puts the links
// back where they were and frees the entries. The recent position the entries reached goes back
// to their link.
#include <vector>

class TbxBarItemLink;
class TbxBarItemLinks;

class TMenuContainers {
 public:
  void Expand(TbxBarItemLinks& links);
  void Collapse(TbxBarItemLinks& links);
  bool Expanded() const { return !expanded_.empty(); }
  // True while links are being expanded or put back.
  bool Busy() const { return busy_; }

 private:
  struct TExpanded {
    TbxBarItemLink* Link;
    int Index;
    bool TakenOut;
  };
  std::vector<TExpanded> expanded_;
  bool busy_ = false;
};
