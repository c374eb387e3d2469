#pragma once
// The wrappings a toolbar goes through as its extent along the lines narrows from the full one,
// kept from one resize step to the next while the bar's sizes stay the same. Resizing across the
// lines looks the wanted length up here instead of narrowing from the full extent every time.
#include <optional>
#include <vector>

#include "bars/layout/geometry.h"
#include "bars/model/types.h"

// What the wrappings depend on; any change makes them be found again.
struct TToolbarBreaksKey {
  TbxBarDockingStyle Style = dsNone;
  bool ByHeight = false;
  bool ShowMark = false;
  int SeparatorSize = 0;
  int Least = 0;  // the least extent along the lines
  int Full = 0;   // the full extent along the lines
  TBarSize Minimum;
  TBarSize CloseArea;
  std::vector<TBarSize> Sizes;
  std::vector<bool> Separators;
  friend bool operator==(const TToolbarBreaksKey&, const TToolbarBreaksKey&) = default;
};

class TToolbarBreaks {
 public:
  struct TStep {
    int Extent = 0;  // along the lines
    TBarSize Size;
  };

  // Starts over unless the wrappings already found were made for `key`.
  void Use(TToolbarBreaksKey key);
  const TToolbarBreaksKey& Key() const { return key_; }
  // The first wrapping found, narrowing, that reaches `length` across the lines.
  std::optional<TStep> Reaching(int length) const;
  // The extent of the next wrapping to find; none when the narrowest was found.
  std::optional<int> NextExtent() const { return next_; }
  // Records the wrapping at NextExtent(); `sameFrom` is the least extent that wraps alike.
  void Add(TBarSize size, int sameFrom);
  const TStep& Last() const { return steps_.back(); }

 private:
  TToolbarBreaksKey key_;
  std::vector<TStep> steps_;
  std::vector<int> reach_;  // the most reached across the lines up to each step
  std::optional<int> next_;
};
