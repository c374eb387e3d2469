#pragma once
// The "&" letters of what a window shows at once.
#include <QWidget>

// Each letter marked with "&" among the visible buttons, captions, group titles and tab titles of
// window is marked once, so that Alt and the letter reaches one control; a caption that marks one
// has a control to reach.
void ExpectAccessLettersOnce(const QWidget& window);
