#pragma once
// The check boxes of a flat combo's list: the system's one from the drawing kit, or one of the
// 14 styles of the check-box strip (18-pixel cells, four per style: unchecked, checked and two
// unused; the bottom-left pixel is the transparent colour).
#include <QImage>

#include "look/dc.h"

const QImage& CheckBoxStrip();
int CheckBoxStyleCount();
// The system check box's size, and the strip's.
int SystemCheckSize();
int CustomCheckSize();

// Style 0: the system check box; n > 0: the strip's style n, its transparent colour shown as
// `background`.
void PaintItemCheckBox(TDC& dc, const TRect& square, int style, bool checked, TColor background);
