#pragma once
// Where the foreground window stands on the X11 screen, frame included.
#include <QRect>

namespace capture {

// Whether the program talks to an X server (not on Qt's offscreen or Wayland platforms).
bool OnX11();

// The rectangle of the top-level window of _NET_ACTIVE_WINDOW, else of the input focus; empty
// when there is none or the program does not run on X11.
QRect ForegroundWindowRect();

}  // namespace capture
