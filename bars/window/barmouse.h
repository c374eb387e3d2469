#pragma once
// The mouse over a bar or menu window: a press selects and presses the control under it and
// captures the mouse for controls that need it; a customizing press selects the control and
// starts an item drag once the mouse moves beyond the drag distance; moves select the control
// under the mouse; a release clicks the selected control. It keeps the capture, the pending
// drag, mouse-leave tracking and the window's double-click style. Positions are the window's
// client coordinates.
//
// User code run by the controls may destroy the window and this with it: the handlers test the
// window again before they go on.
#include <QEvent>
#include <QPoint>
#include <QPointer>

class TbxBarItemControl;
class TbxBarItemLink;
class TCustombxBarControl;

class TbxBarMouse {
 public:
  explicit TbxBarMouse(TCustombxBarControl& window) : window_(window) {}

  // The window's base handlers.
  void LeftButtonDown(QPoint p);
  void LeftButtonUp(QPoint p);
  void MouseMove(QPoint p);
  void RightButtonDown(QPoint p);
  void MouseLeave();
  // Hands a mouse event beside the edit field to the editor of an editing window control.
  void ForwardToEditor(TbxBarItemControl* control, QEvent::Type type, QPoint p) const;

  TbxBarItemControl* CapturedControl() const { return capturedControl_.data(); }
  bool CapturedInside() const { return capturedInside_; }
  bool DragPending() const { return dragPending_; }
  QPoint DragStartPoint() const { return dragStartPoint_; }
  // Releases the mouse and forgets the captured control and a pending drag.
  void EndCapture();
  bool IgnoreNextMouseUp() const { return ignoreNextMouseUp_; }
  void SetIgnoreNextMouseUp(bool value) { ignoreNextMouseUp_ = value; }
  // Moves are ignored while customizing and while the cursor stays where it was at the last
  // selection or handled move.
  bool IsMouseMoveIgnored(QPoint p) const;
  void NoteCursorPos();

  // The double-click style: double clicks reach the window unless the effective style is the
  // standard one outside customizing.
  void ApplyDoubleClickStyle();
  bool AcceptsDoubleClicks() const { return doubleClicks_; }

  // Mouse-leave tracking: while on, the mouse leaving the window calls the window's MouseLeave
  // once; ending it calls MouseLeave at once.
  bool IsMouseLeaveTracked() const { return mouseLeaveTracked_; }
  void BeginMouseLeaveTracking() { mouseLeaveTracked_ = true; }
  void EndMouseLeaveTracking();

  void SetSizeAllCursor(bool on);

 private:
  void CustomizingPress(TbxBarItemControl* control, QPoint p);

  TCustombxBarControl& window_;
  QPointer<TbxBarItemControl> capturedControl_;
  bool capturedInside_ = false;
  bool dragPending_ = false;
  QPoint dragStartPoint_;
  const TbxBarItemLink* dragLink_ = nullptr;
  bool ignoreNextMouseUp_ = false;
  QPoint lastMousePos_{-1, -1};
  bool doubleClicks_ = false;
  bool mouseLeaveTracked_ = false;
};
