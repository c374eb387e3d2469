#pragma once
// Sizing and placing a floating toolbar. An edge drag snaps the window to the size the bar takes
// for the new client width or height, so it grows and shrinks by whole line breaks; corners do
// not size. A floating window never goes above -15 and one lying wholly outside the monitor's
// work area is pushed back to touch it. Pure; the window asks its layout for the sizes.
#include <functional>

#include "bars/layout/geometry.h"
#include "bars/window/toolbarhittest.h"

inline constexpr int kFloatingTopLimit = -15;

// The client size for a client width (or height).
using TClientSizeFor = std::function<TBarSize(int)>;

// The window rectangle for `proposed` while `edge` is dragged; `current` is the window's bounds
// now and `nonClient` its size beyond the client area.
TRect SnapFloatingResize(const TRect& proposed, const TRect& current, TbxHitCode edge,
                         TBarSize nonClient, const TClientSizeFor& sizeForWidth,
                         const TClientSizeFor& sizeForHeight);

// The floating window's rectangle kept on the work area and below the top limit.
TRect KeepFloatingOnWorkArea(const TRect& window, const TRect& workArea);
