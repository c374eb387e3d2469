#pragma once
// The value of a string-list combo drawn as its entries are: the entry the control shows (the
// editor's entry while it is focused), through the item's DrawItem, on the edit colours.
#include "bars/controls/combolistcontrol.h"

void DrawListComboValue(const TbxBarComboControl& control, TDC& dc, const TRect& rect);
