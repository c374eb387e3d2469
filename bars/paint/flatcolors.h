#pragma once
// The colours of the flat style, made from the system colours each time they are asked for.
#include "platform/style/color.h"

struct TbxFlatColors {
  TColor Toolbars, Shadow, Light1, Light2, Selection;
};

TbxFlatColors FlatColors();
inline TColor GetFlatToolbarsColor() { return FlatColors().Toolbars; }
inline TColor GetFlatSelectionColor() { return FlatColors().Selection; }
