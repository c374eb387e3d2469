/*
 * Builds the flat palette by lightening or darkening two system colours channel by channel and
 * mixing the other three, passing each result through NearestScreenColor.
 */
#include "bars/paint/flatcolors.h"
#include "look/colormix.h"
#include "platform/core/muldiv.h"
#include "platform/style/syscolors.h"

TbxFlatColors FlatColors() {
  auto channels = [](TColor color, auto&& channel) {
    const TColor c = ColorToRGB(color);
    return NearestScreenColor(
        RGB(channel(GetRValue(c)), channel(GetGValue(c)), channel(GetBValue(c))));
  };
  TbxFlatColors colors;
  // Moves each channel 16% of the way to white: 192 becomes 192 + MulDiv(63, 16, 100) = 202.
  colors.Toolbars = channels(clBtnFace, [](int c) { return c + MulDiv(255 - c, 16, 100); });
  colors.Shadow = channels(clBtnShadow, [](int c) { return MulDiv(c, 8, 10); });
  colors.Light1 = NearestScreenColor(MixSystemColors(11, 9, 73));
  colors.Light2 = NearestScreenColor(MixSystemColors(14, 44, 40));
  colors.Selection = NearestScreenColor(MixSystemColors(-2, 30, 72));
  return colors;
}
