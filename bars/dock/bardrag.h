#pragma once
// Moving a toolbar with the mouse: the bar follows the cursor within its dock, jumps into
// another dock's zone, or floats outside every zone. A floating bar docks only after the
// cursor rests over a dock for the manager's WaitForDockingTime; Ctrl held keeps it floating;
// the manager's OnDocking may veto a style. The drag holds the mouse and keyboard grab on the
// manager's capture window (its owner form), so the bar can turn from docked child to floating
// window and back while dragged. It ends on the button's release, on Escape (the bar stays where
// the last move put it) or when the grab is lost. The second press of a double click ends it and
// reaches the window as a double click. A handler that throws ends it first: no grab and no drag
// stay behind.
#include <QObject>
#include <QPoint>
#include <memory>

#include "bars/model/types.h"

class PlatformTimer;
class QWidget;
class TbxBar;
class TbxBarManager;
class TbxDockControl;
class TbxDockableBar;

class TbxBarDrag : public QObject {
  Q_OBJECT

 public:
  // Starts dragging the window, the left button held with the cursor at `cursor` (screen), and
  // returns; the drag runs on the capture window's events. Nothing when the bar refuses all
  // five docking styles or a drag of its manager runs.
  static void DragBar(TbxDockableBar& window, QPoint cursor);
  // The drag of the manager's bars, nullptr when none runs.
  static TbxBarDrag* Running(const TbxBarManager& manager);

  // The docking style and dock at a screen point (dsNone and no dock: floating); the running
  // drag adds the Ctrl key and its dock offset.
  static TbxBarDockingStyle FindDock(TbxDockableBar& window, QPoint point, TbxDockControl*& dock);

  TbxDockableBar& Window() const { return window_; }
  TbxBarDockingStyle StartStyle() const { return startStyle_; }
  // Added to the cursor to find the docking place: maps a docked bar's cursor to its own row.
  QPoint DockOffset() const { return dockOffset_; }
  // The cursor's offset in the window when a docked bar started.
  QPoint GrabPoint() const { return grabPoint_; }
  bool TimerMode() const { return timerMode_; }
  bool CtrlHeld() const { return ctrlHeld_; }

  // Moves the bar to a screen point (the cursor plus the dock offset).
  void MoveDraggedBar(QPoint point);
  // Stops the docking timer, releases the grab, ends the window's dragging; idempotent.
  void End();

  ~TbxBarDrag() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TbxBarDrag(TbxDockableBar& window, QWidget& captureWindow, QPoint cursor);
  void Start();
  void CursorMoved(QPoint cursor);
  void DockingTimerFired();
  void Float(QPoint point);

  TbxDockableBar& window_;
  TbxBarManager& manager_;
  QWidget& captureWindow_;
  TbxBarDockingStyle startStyle_ = dsNone;
  QPoint dockOffset_;
  QPoint grabPoint_;
  QPoint cursor_;
  QPoint lastPos_{-1, -1};
  bool timerMode_ = false;
  bool ctrlHeld_ = false;
  bool ended_ = false;
  std::unique_ptr<PlatformTimer> dockingTimer_;
};
