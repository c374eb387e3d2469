#pragma once
// Puts a top-level window directly below another one in the stacking order, where the window
// system lets a program do that (X11 windows that the window manager does not frame); elsewhere
// it does nothing and the windows keep the order the window system gives them.
class QWindow;

void StackWindowUnder(QWindow& window, QWindow& above);
