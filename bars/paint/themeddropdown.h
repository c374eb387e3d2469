#pragma once
// The themed counterparts of the drop-down frame's size grip and close button: the visual-style
// layer's size box and small close button, placed at the grip corner as the classic ones are.
#include "bars/paint/dropdownframe.h"

// The small close button's true size; the size box's true size plus 2 each way.
QSize GetThemeSmallCloseButtonSize();
QSize GetThemeSizeGripSize();
// Drawn into band and returned (flat makes no difference here).
TRect DrawThemeSmallCloseButton(TDC& dc, const TRect& band, bool hot, bool pressed, bool flat,
                                int corner);
TRect DrawThemeSizeGrip(TDC& dc, const TRect& band, int corner);
// A shadow-coloured border and a band that fits both parts.
TbxDropDownParts ThemedDropDownParts();
