#pragma once
// The classic size-grip glyph: three ridges pointing to the bottom-right, mirrored towards the
// corner of a drop-down window where the grip sits (0 top-left, 1 top-right, 2 bottom-left,
// 3 bottom-right).
#include <QImage>
#include <QSize>

QImage ClassicSizeGrip(QSize size, int corner);
