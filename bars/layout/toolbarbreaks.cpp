/*
 * Stores each wrapping in narrowing order and finds one by binary search; Use sets the first
 * extent to try, and Add moves it down.
 */
#include "bars/layout/toolbarbreaks.h"

#include <algorithm>

void TToolbarBreaks::Use(TToolbarBreaksKey key) {
  if (key == key_ && !steps_.empty()) return;
  key_ = std::move(key);
  steps_.clear();
  reach_.clear();
  next_ = key_.Full;
}

std::optional<TToolbarBreaks::TStep> TToolbarBreaks::Reaching(int length) const {
  const auto found = std::lower_bound(reach_.begin(), reach_.end(), length);
  if (found == reach_.end()) return std::nullopt;
  return steps_[found - reach_.begin()];
}

void TToolbarBreaks::Add(TBarSize size, int sameFrom) {
  const int extent = *next_;
  const int across = size.Along(key_.ByHeight);
  // The running maximum keeps reach_ sorted for lower_bound even if a narrower wrapping reaches
  // less across.
  reach_.push_back(reach_.empty() ? across : std::max(reach_.back(), across));
  steps_.push_back({extent, size});
  if (extent <= key_.Least || sameFrom <= key_.Least)
    next_.reset();
  else
    next_ = sameFrom - 1;
}
