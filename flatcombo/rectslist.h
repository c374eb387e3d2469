#pragma once
// Where each row of a flat combo's list painted its check box, by row; rows never painted read
// the empty rectangle.
#include <vector>

#include "look/rect.h"

class TbxfRectsList {
 public:
  int Count() const { return static_cast<int>(rects_.size()); }
  void StoreRect(int index, const TRect& rect);
  TRect FetchRect(int index) const;
  void Clear() { rects_.clear(); }

 private:
  std::vector<TRect> rects_;
};
