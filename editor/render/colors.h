#pragma once
// The editor's colour drawing helpers over the program's colour values (platform/style/color.h).
#include "platform/style/color.h"

class QPainter;
class QRect;

// Fills rect with a stepped gradient from start to end (steps clamped to 2..256), in bands along
// x when horizontal, else along y; the last band has exactly the end colour.
void PaintGradientSteps(QPainter& painter, TColor start, TColor end, bool horizontal,
                        const QRect& rect, int steps);
