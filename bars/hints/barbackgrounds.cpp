/*
 * Stores the background pictures and has the manager's look refreshed for the bar picture.
 */
#include "bars/hints/barbackgrounds.h"

#include "bars/model/manager.h"

void TbxBarBackgrounds::SetBar(const QImage& value) {
  // Only clearing an already empty picture skips the refresh.
  const bool repaint = !bar_.isNull() || !value.isNull();
  bar_ = value;
  if (repaint) manager_.Look().StyleChanged();
}

void TbxBarBackgrounds::Assign(const TbxBarBackgrounds& source) {
  SetBar(source.bar_);
  subMenu_ = source.subMenu_;
}
