#pragma once
// Lets the window system fill a top-level window with one opaque colour wherever it shows (X11:
// the window's background pixel, which the server paints on every exposure by itself), so that
// no picture of the program's goes to the server. Elsewhere it does nothing and says so, and the
// window paints itself.

class QColor;
class QWindow;

// Makes the native window when there is none yet, gives it the colour and fills what shows of it
// now. One trip to the server. False where the window system cannot (another platform, a
// visual without true colours).
bool FillByWindowSystem(QWindow& window, const QColor& color);
