#pragma once
// Pictures shared by the look-and-feel painters, drawn anew on first use: the indicator images
// (kind 1 arrow, 2 edit, 3 insert, 4 multi-dot, 5 multi-arrow; transparent around the glyph) and
// the two pin bitmaps (0 pinned, 1 unpinned), 16 by 16, transparent around the pin.
#include <QImage>

inline constexpr int kIndicatorKinds = 5;

// A null image for kind 0 or an unknown kind.
const QImage& IndicatorImage(int kind);
const QImage& PinBitmap(int index);
