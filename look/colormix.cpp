/*
 * Mixes colours by percentage and measures the contrast between two of them. Shifts 0, 8 and 16
 * pick red, green and blue; each mixed channel is clamped to a byte before it is shifted back, so
 * it cannot spill into its neighbour. System colours are read anew on each call.
 */
#include "look/colormix.h"

#include <algorithm>
#include <cmath>

#include "platform/core/muldiv.h"
#include "platform/style/syscolors.h"

namespace {

int Channel(TColor c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

}  // namespace

// percent1 is the share of color1: channels 200 and 100 at 25 percent give 50 + 75 = 125.
TColor BlendColors(TColor color1, TColor color2, int percent1) {
  TColor c1 = ColorToRGB(color1), c2 = ColorToRGB(color2);
  TColor result = 0;
  for (int shift : {0, 8, 16}) {
    int c =
        MulDiv(Channel(c2, shift), 100 - percent1, 100) + MulDiv(Channel(c1, shift), percent1, 100);
    result |= static_cast<TColor>(std::clamp(c, 0, 255)) << shift;
  }
  return NearestScreenColor(result);
}

TColor MixSystemColors(int btnFacePercent, int highlightPercent, int windowPercent) {
  TColor face = GetSysColor(COLOR_BTNFACE), highlight = GetSysColor(COLOR_HIGHLIGHT),
         window = GetSysColor(COLOR_WINDOW);
  // A pure black or white face is not mixed; the plain highlight colour is used.
  if (face == clBlack || face == clWhite) return highlight;
  TColor result = 0;
  for (int shift : {0, 8, 16}) {
    int c = MulDiv(Channel(face, shift), btnFacePercent, 100) +
            MulDiv(Channel(highlight, shift), highlightPercent, 100) +
            MulDiv(Channel(window, shift), windowPercent, 100);
    result |= static_cast<TColor>(std::clamp(c, 0, 255)) << shift;
  }
  return result;
}

TColor NearestScreenColor(TColor color) { return color; }

TColor GetSystemPressedColor() { return NearestScreenColor(MixSystemColors(14, 44, 40)); }
// The face has a negative share, so channels of 200, 0 and 0 give -4, which the clamp lifts to 0.
TColor GetSystemSelectedColor() { return NearestScreenColor(MixSystemColors(-2, 30, 72)); }

namespace {

// Undoes the sRGB curve, then weights the channels; the weights sum to 1, so black gives 0 and
// white 1.
double RelativeLuminance(TColor color) {
  const auto linear = [](int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(GetRValue(color)) + 0.7152 * linear(GetGValue(color)) +
         0.0722 * linear(GetBValue(color));
}

}  // namespace

// The order of the colours does not matter: equal ones give 1, black and white 1.05 / 0.05 = 21.
// System colour constants must be resolved by the caller, as ColorToRGB is not applied here.
double ContrastRatio(TColor color1, TColor color2) {
  const double l1 = RelativeLuminance(color1), l2 = RelativeLuminance(color2);
  return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
}

bool IsBtnFaceBlack() { return GetSysColor(COLOR_BTNFACE) == clBlack; }
bool IsBtnFaceWhite() { return GetSysColor(COLOR_BTNFACE) == clWhite; }
// Black with yellow text gives true, black with pure white text false.
bool IsBtnFaceBlackTextNotWhite() {
  return IsBtnFaceBlack() && GetSysColor(COLOR_BTNTEXT) != clWhite;
}
