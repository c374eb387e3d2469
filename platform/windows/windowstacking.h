#pragma once
// Puts top-level windows directly below another one in the stacking order, where the window
// system lets a program do that (X11: below the other window's frame when the window manager
// frames it, so that what the manager raises over that window covers them too); elsewhere it does
// nothing and the windows keep the order the window system gives them.
#include <vector>

class QWindow;

// One trip to the server for all of them (and one per frame level to find the frame); none to
// wait for when the window manager frames none of them.
void StackWindowsUnder(const std::vector<QWindow*>& windows, QWindow& above);
