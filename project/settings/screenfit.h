#pragma once
// Where a window goes back on the desktop: its stored place while its title bar can still be
// reached on one of the screens, else centred on the primary screen. Rectangles are the frame's
// top-left with the client area's size, as the window placement stores them.
#include <QRect>
#include <vector>

// The stored placement when the strip of its title bar lies within one of the available screen
// areas (the whole strip's height, and at least a grip's width or the whole window's); otherwise
// the stored size, cut down to leave room for the frame on the primary area, centred on that
// area.
QRect FitOnScreens(const QRect& stored, const std::vector<QRect>& availableAreas,
                   const QRect& primaryArea);
