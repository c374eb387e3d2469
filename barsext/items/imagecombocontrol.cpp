/*
 * Makes the control high enough for the combo's images, so that 16 pixel images give at least 22,
 * and keeps the inherited height on rotated bars or without images.
 */
#include "barsext/items/imagecombocontrol.h"

#include <algorithm>

#include "bars/controls/itemcontrolparent.h"
#include "barsext/items/imagecombo.h"
#include "barsext/items/listcombovalue.h"

int TbxBarImageComboControl::GetHeight() const {
  const int height = TbxBarComboControl::GetHeight();
  const TImageList* images = static_cast<const TbxBarImageCombo&>(ListCombo()).Images();
  if (!images || Parent().IsRotated()) return height;
  return std::max(height, images->Height() + 6);
}

void TbxBarImageComboControl::DrawValue(TDC& dc, const TRect& rect) const {
  DrawListComboValue(*this, dc, rect);
}
