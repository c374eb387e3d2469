#pragma once
// Colours mixed from two colours or from the system colours.
#include "platform/style/color.h"

// Percent1 percent of color1 and the rest of color2, per channel, clamped to 0..255.
TColor BlendColors(TColor color1, TColor color2, int percent1);
// Button face, highlight and window colours mixed by the percentages (which may be negative),
// clamped per channel; the highlight colour itself when the button face is pure black or white.
TColor MixSystemColors(int btnFacePercent, int highlightPercent, int windowPercent);
// The nearest colour the screen shows: the colour itself on true colour.
TColor NearestScreenColor(TColor color);
TColor GetSystemPressedColor();
TColor GetSystemSelectedColor();
// How well text of one colour reads on the other: the ratio of their relative luminances (each
// plus 0.05), from 1 (the same) to 21 (black on white). Colours are RGB values.
double ContrastRatio(TColor color1, TColor color2);

bool IsBtnFaceBlack();
bool IsBtnFaceWhite();
bool IsBtnFaceBlackTextNotWhite();
