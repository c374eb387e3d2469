#pragma once
// Puts top-level windows directly below another one in the stacking order, where the window
// system lets a program do that (X11 windows that the window manager does not frame); elsewhere
// it does nothing and the windows keep the order the window system gives them.
#include <vector>

class QWindow;

// One trip to the server for all of them; none when the window manager frames none of them.
void StackWindowsUnder(const std::vector<QWindow*>& windows, QWindow& above);
