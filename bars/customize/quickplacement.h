#pragma once
// Where the quick-customization window goes for a toolbar's mark: beside the mark of a bar
// docked left or right, below it otherwise, kept in the work area by flipping to the mark's
// other side at the right or bottom edge.
#include <QPoint>
#include <QSize>

#include "bars/model/types.h"
#include "look/rect.h"

// `mark` and `workArea` in screen coordinates; `belowLeft`: a floating owner's window hangs
// from the mark's bottom-left corner (the painter's wish).
QPoint QuickControlPlace(const TRect& mark, QSize size, TbxBarDockingStyle ownerStyle,
                         bool belowLeft, const TRect& workArea);
