#pragma once
// The mouse half of the bar hooks: while a menu chain is open, a button pressed outside the
// chain closes it, and so does a left button released outside the chain away from an item
// control (unless the chain is a popup menu opened at a point, whose opening click is still
// being released). The press goes on to its widget; a right or middle release outside the
// chain and away from item controls is swallowed.
//
// Menu windows are popups: Qt hands them every button event while they are open, wherever the
// pointer is. Such an event counts for the widget under the pointer; a press there that closes
// the chain is handed on to that widget once, by the hook (Qt's own replay, which only some
// window systems grant, is switched off).
class QMouseEvent;
class QWidget;

class TMouseHook {
 public:
  // True when the event is swallowed.
  bool MouseEvent(QWidget& receiver, const QMouseEvent& event);

 private:
  // Closing the chain may send mouse events back through the hook.
  bool reentered_ = false;
};
