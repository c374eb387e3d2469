/*
 * Holds the settings of static and progress items and tells their links what a change costs.
 * Settings that can alter the size lead to a new layout, those that alter just the look to a
 * repaint. While the item is loading the values are stored without notice to the links.
 */
#include "barsext/items/staticitem.h"

#include <algorithm>

int StaticBorderWidth(TbxBarStaticBorderStyle style) {
  // Indexed by the enum's value, so a new border style needs its entry here in the same place.
  static const int kWidths[] = {0, 1, 1, 2, 2};
  return kWidths[style];
}

void TbxBarStatic::Relayout() {
  if (!IsLoading()) RelayoutLinks();
}

void TbxBarStatic::SetAlignment(TAlignment value) {
  if (value == alignment_) return;
  alignment_ = value;
  if (!IsLoading()) RepaintLinks();
}

void TbxBarStatic::SetBorderStyle(TbxBarStaticBorderStyle value) {
  if (value == borderStyle_) return;
  borderStyle_ = value;
  if (width_ != 0 && height_ != 0) {
    if (!IsLoading()) RepaintLinks();
  } else {
    Relayout();
  }
}

void TbxBarStatic::SetShowCaption(bool value) {
  if (value == showCaption_) return;
  showCaption_ = value;
  Relayout();
}

void TbxBarStatic::SetSize(int& field, int value) {
  // Clamping comes before the comparison, so setting -5 over 0 counts as no change and causes no
  // layout.
  value = std::max(value, 0);
  if (value == field) return;
  field = value;
  Relayout();
}

TbxBarProgressItem::TbxBarProgressItem(QObject* owner) : TbxBarStatic(owner) {
  SetBorderStyle(sbsLowered);
}

void TbxBarProgressItem::ProgressChanged() {
  if (!IsLoading()) NotifyControls(&TbxBarItemControl::Repaint);
}

void TbxBarProgressItem::SetColor(TColor value) {
  if (value == color_) return;
  color_ = value;
  ProgressChanged();
}

void TbxBarProgressItem::SetSmooth(bool value) {
  if (value == smooth_) return;
  smooth_ = value;
  ProgressChanged();
}

void TbxBarProgressItem::SetMin(int value) {
  min_ = value;
  // Raising Min above Max pulls Max along: from 0..100 at 20, SetMin(150) gives 150..150 and
  // position 150. The limits must be in order before SetPosition runs, as std::clamp is undefined
  // for a low bound above the high one.
  max_ = std::max(max_, min_);
  SetPosition(position_);
}

void TbxBarProgressItem::SetMax(int value) {
  max_ = value;
  min_ = std::min(min_, max_);
  SetPosition(position_);
}

void TbxBarProgressItem::SetPosition(int value) {
  value = std::clamp(value, min_, max_);
  if (value == position_) return;
  position_ = value;
  ProgressChanged();
}
