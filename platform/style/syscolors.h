#pragma once
// The system colours: each index the program uses stands for one role of the application's Qt
// palette. An index that the table does not know gives one fixed colour (black).
#include <QPalette>

#include "platform/style/color.h"

// The RGB value of the system colour `index` (COLOR_...) in the application palette.
TColor GetSysColor(int index);
// Whether the table knows `index`.
bool IsKnownSysColor(int index);
// A palette whose roles give the classic grey desktop colours through the table: what tests and
// the program's own numbers assume.
QPalette ClassicPalette();
