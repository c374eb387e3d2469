#pragma once
// Where a flat combo's list opens, over the available areas of the screens: below the combo,
// above it when it passes the bottom of the screen holding the combo, then kept inside that
// screen. GripCorner tells which corner of the list carries the size grip:
// bit 1 set: the grip bar lies at the bottom (the list opened below the combo);
// bit 0 set: the size grip sits at the right end of the bar.
#include <functional>
#include <vector>

#include "look/rect.h"

// The screen area holding most of `rect` (the first screen when none holds any of it).
TRect ScreenHolding(const TRect& rect, const std::vector<TRect>& screens);

// `combo` in screen coordinates; the list's rectangle.
TRect PlacePopup(const TRect& combo, int width, int height, const std::vector<TRect>& screens);

// Corner codes 0 to 3: top-left, top-right, bottom-left, bottom-right.
int GripCorner(const TRect& combo, const TRect& list, const std::vector<TRect>& screens);

// The available areas of the screens; tests replace them (an empty function restores them).
std::vector<TRect> AvailableScreens();
void SetScreenSource(std::function<std::vector<TRect>()> source);
