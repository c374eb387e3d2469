#pragma once
// What the bar hooks do for popup-menu links: a right-button release over a control, the
// context-menu key (on its release) or Shift+F10 open the linked menu of the control's form, and
// the focused control's linked menus take short cuts first. Qt's own context-menu event (sent on
// the press by some window systems, and for the menu key) is swallowed for controls that have a
// link, so that the menu opens once.
#include "platform/keys/keycodes.h"
#include "platform/keys/shortcut.h"

class QContextMenuEvent;
class QMouseEvent;
class QWidget;

namespace popuplinks {

// True when a linked menu answered; a right release over a linked control is always taken, so
// that a refused menu is not asked again for the control's parents.
bool MouseRelease(QWidget& receiver, const QMouseEvent& event);
bool ContextMenuKey(QWidget& focused, TKeyCode key, TShiftState shift, bool down);
bool ShortCut(QWidget& focused, TShortCut shortCut);
// True when the event is to be swallowed.
bool SwallowsContextMenu(QWidget& receiver);

}  // namespace popuplinks
