/*
 * Runs the mouse drag of a toolbar between floating and docked places. DragBar makes the one
 * running drag, and Start grabs mouse and keyboard for a capture window and filters the
 * application's events. Mouse moves go through CursorMoved to MoveDraggedBar, which asks FindDock
 * for the target and moves, docks or floats the bar. A floating bar docks from the docking timer,
 * not directly from a move. End undoes the grabs and the filter and schedules the object's
 * deletion, on every way out.
 */
#include "bars/dock/bardrag.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "bars/dock/dockablebar.h"
#include "bars/dock/dockcontrol.h"
#include "bars/dock/docking.h"
#include "bars/model/bar.h"
#include "bars/model/manager.h"
#include "platform/time/timerfactory.h"

namespace {

// One mouse, one drag.
TbxBarDrag* running = nullptr;

// One bit per docking style, floating included; a bar that forbids them all cannot be dragged.
constexpr unsigned kAllStyles =
    (1u << dsNone) | (1u << dsLeft) | (1u << dsTop) | (1u << dsRight) | (1u << dsBottom);

// The window's update bracket, closed on the way out.
class TUpdateBracket {
 public:
  explicit TUpdateBracket(TbxDockableBar& window) : window_(window) { window_.BeginUpdate(); }
  ~TUpdateBracket() { window_.EndUpdate(); }

 private:
  TbxDockableBar& window_;
};

// The left button is down as the window system last told: a press handed on after its release
// (a quick tap that closed a menu) starts no drag, and a release that went elsewhere ends one.
bool ButtonHeld() { return QGuiApplication::mouseButtons() & Qt::LeftButton; }

// It and its parents up to its window are shown and enabled.
bool CanFocus(const QWidget& widget) { return widget.isVisible() && widget.isEnabled(); }

// Another child of the dock's grandparent lies over the dock's parent at the point.
bool Covered(const TbxDockControl& dock, QPoint point) {
  QWidget* parent = dock.parentWidget();
  QWidget* grand = parent ? parent->parentWidget() : nullptr;
  if (!grand) return false;
  // childAt gives the deepest widget, so the loop climbs to the grandparent's direct child. With
  // no child at the point the result is null, which counts as covered.
  QWidget* child = grand->childAt(grand->mapFromGlobal(point));
  while (child && child->parentWidget() != grand) child = child->parentWidget();
  return child != parent;
}

TbxDockControl* DockAt(TbxDockableBar& window, TbxBarDockingStyle style, QPoint point) {
  // The first dock that passes every test wins, so the order of DockControls decides between
  // overlapping zones.
  for (TbxDockControl* dock : window.Bar().BarManager().Docks().DockControls)
    if (dock->DockingStyle() == style && CanFocus(*dock) && DoDocking(window, style, dock) &&
        dock->GetDockingZoneRect().contains(point) && !Covered(*dock, point))
      return dock;
  return nullptr;
}

}  // namespace

TbxBarDrag::TbxBarDrag(TbxDockableBar& window, QWidget& captureWindow, QPoint cursor)
    : window_(window),
      manager_(window.Bar().BarManager()),
      captureWindow_(captureWindow),
      cursor_(cursor) {}

TbxBarDrag::~TbxBarDrag() = default;

TbxBarDrag* TbxBarDrag::Running(const TbxBarManager& manager) {
  return running && &running->manager_ == &manager ? running : nullptr;
}

void TbxBarDrag::DragBar(TbxDockableBar& window, QPoint cursor) {
  if ((window.Bar().NotDocking & kAllStyles) == kAllStyles || running || !ButtonHeld()) return;
  QWidget* capture = window.Bar().BarManager().GetDragCaptureWindow();
  if (!capture) return;
  auto* drag = new TbxBarDrag(window, *capture, cursor);
  try {
    drag->Start();
  } catch (...) {
    // Takes back whatever Start had done before it threw, and clears `running` so that a later
    // drag can begin.
    drag->End();
    throw;
  }
}

void TbxBarDrag::Start() {
  // Set first, because docking code called from here on may look the drag up through Running.
  running = this;
  startStyle_ = window_.DockingStyle();
  window_.SetDragging(true);
  if (TbxDockControl* dock = window_.DockControl()) {
    // The cursor moved by the dock offset maps back to the bar's own row.
    const QPoint place = window_.Window().mapToGlobal(QPoint(0, 0));
    int row = 0, col = 0;
    dock->FindBar(window_, row, col);
    // Asked before RemoveBar, which changes the row's count.
    const bool oneOnRow = dock->ColumnCount(row) == 1;
    dock->RemoveBar(window_, false);
    QPoint insert = cursor_;
    dock->GetInsertPoint(row, oneOnRow, insert);
    // The offset lies across the dock. In a horizontal dock with the cursor at y 12 and an insert
    // point at y 20 it is 8, and later moves pass the cursor's y plus 8.
    if (dock->Vertical())
      dockOffset_.setX(insert.x() - cursor_.x());
    else
      dockOffset_.setY(insert.y() - cursor_.y());
    {
      TUpdateBracket bracket(window_);
      dock->InsertBarAt(window_, row, oneOnRow, place, false);
    }
    grabPoint_ = cursor_ - place;
  }
  dockingTimer_ = Timers().CreateTimer([this] { DockingTimerFired(); });
  captureWindow_.grabMouse();
  captureWindow_.grabKeyboard();
  // Installed on the application, so the filter also sees events of other widgets and can notice
  // that the drag has to end.
  qApp->installEventFilter(this);
}

void TbxBarDrag::End() {
  // End can be reached again, for example from a handler it triggers; the second call does
  // nothing.
  if (ended_) return;
  ended_ = true;
  qApp->removeEventFilter(this);
  dockingTimer_.reset();
  // Released only if still held, so a grab that another widget has taken since is left to it.
  if (QWidget::mouseGrabber() == &captureWindow_) captureWindow_.releaseMouse();
  if (QWidget::keyboardGrabber() == &captureWindow_) captureWindow_.releaseKeyboard();
  struct TForget {
    TbxBarDrag* drag;
    // Runs even if the calls below throw. The deletion is deferred because End is called from this
    // object's own event filter and timer.
    ~TForget() {
      running = nullptr;
      drag->deleteLater();
    }
  } forget{this};
  window_.SetDragging(false);
  if (TbxDockControl* dock = window_.DockControl()) dock->UpdateColPositions();
}

TbxBarDockingStyle TbxBarDrag::FindDock(TbxDockableBar& window, QPoint point,
                                        TbxDockControl*& dock) {
  dock = nullptr;
  TbxBarDrag* drag = Running(window.Bar().BarManager());
  // Holding Ctrl keeps the bar floating over any dock.
  if (drag && drag->ctrlHeld_) return dsNone;
  // `point` already includes the dock offset, so the second try is the bare cursor. Without a
  // running drag there is no offset and one try is enough.
  for (const QPoint p : {point, point - (drag ? drag->dockOffset_ : QPoint())}) {
    // Where zones overlap at a corner, the left and right docks win over top and bottom.
    for (const TbxBarDockingStyle style : {dsLeft, dsRight, dsTop, dsBottom})
      if ((dock = DockAt(window, style, p))) return style;
    if (!drag) break;
  }
  return dsNone;
}

void TbxBarDrag::MoveDraggedBar(QPoint point) {
  TbxDockControl* dock = nullptr;
  TbxBarDockingStyle style = FindDock(window_, point, dock);
  if (!DoDocking(window_, style, dock)) return;
  // A floating bar that reaches a dock stays floating for now and the timer is started. The
  // timer's own call has `timerMode_` set, skips this and docks.
  if (!timerMode_ && window_.DockingStyle() == dsNone && style != dsNone) {
    dockingTimer_->Start(manager_.Options.WaitForDockingTime());
    style = dsNone;
    dock = nullptr;
  }
  // A floating bar follows the real cursor, so the offset added by the callers is taken off again.
  if (style == dsNone) point -= dockOffset_;
  QWidget& widget = window_.Window();
  // Same place as before: the bar is just moved, without the hide and show of a change of state.
  if (style == window_.DockingStyle() && dock == window_.DockControl()) {
    if (dock) {
      dock->MoveBar(window_, point);
    } else {
      const TBarPoint grab = window_.GetGrabPoint(dsNone);
      widget.move(point - QPoint(grab.X, grab.Y));
    }
    return;
  }
  // Hidden until the new state and geometry are set, so the steps between are not seen.
  widget.hide();
  if (TbxDockControl* old = window_.DockControl()) {
    // Leaves the old dock before SetDockingState names the new one.
    old->RemoveBar(window_, true);
    window_.ResetTruncation();
  }
  {
    TUpdateBracket bracket(window_);
    window_.SetDockingState(style, dock);
    if (dock) {
      dock->InsertBar(window_, point, true);
    } else {
      const TBarPoint grab = window_.GetGrabPoint(dsNone);
      const TBarSize size = window_.GetSizeForStyle(dsNone);
      widget.setGeometry(point.x() - grab.X, point.y() - grab.Y, size.Width, size.Height);
    }
  }
  widget.show();
}

void TbxBarDrag::DockingTimerFired() {
  dockingTimer_->Stop();
  timerMode_ = true;
  try {
    MoveDraggedBar(cursor_ + dockOffset_);
  } catch (...) {
    // Reset on failure too, or later moves would dock without waiting.
    timerMode_ = false;
    End();
    throw;
  }
  timerMode_ = false;
}

void TbxBarDrag::CursorMoved(QPoint cursor) {
  cursor_ = cursor;
  if (cursor == lastPos_) return;
  MoveDraggedBar(cursor + dockOffset_);
  // Set after the move succeeded; a repeated event at the same position is then ignored.
  lastPos_ = cursor;
}

bool TbxBarDrag::eventFilter(QObject* watched, QEvent* event) {
  if (ended_) return false;
  // Ends the drag when the grab is lost, the left button is up or the application is no longer
  // active. A release event is let through to the switch, which ends the drag and consumes it.
  if (QWidget::mouseGrabber() != &captureWindow_ ||
      (!ButtonHeld() && event->type() != QEvent::MouseButtonRelease) ||
      (event->type() == QEvent::ApplicationStateChange &&
       qApp->applicationState() != Qt::ApplicationActive)) {
    End();
    return false;
  }
  // Events for other widgets were needed for the checks above alone and go on untouched.
  if (watched != &captureWindow_) return false;
  try {
    switch (event->type()) {
      case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        ctrlHeld_ = mouse->modifiers().testFlag(Qt::ControlModifier);
        CursorMoved(mouse->globalPosition().toPoint());
        return true;
      }
      case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) End();
        return true;
      case QEvent::MouseButtonDblClick: {
        // The second press of a double click: the window answers it itself.
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Ends first, so the grabs are gone when the bar's window gets the click. The object is
        // still valid afterwards, as its deletion is deferred.
        End();
        QWidget& widget = window_.Window();
        const QPointF global = mouse->globalPosition();
        // Local coordinates are worked out anew, since the event was aimed at the capture window.
        QMouseEvent click(QEvent::MouseButtonDblClick, widget.mapFromGlobal(global), global,
                          mouse->button(), mouse->buttons(), mouse->modifiers());
        QCoreApplication::sendEvent(&widget, &click);
        return true;
      }
      case QEvent::MouseButtonPress:
        // Presses of further buttons are swallowed during the drag.
        return true;
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
          End();
        } else if (key->key() == Qt::Key_Control) {
          ctrlHeld_ = event->type() == QEvent::KeyPress;
          // Makes the last position differ from the cursor, so that pressing or releasing Ctrl
          // takes effect without a mouse move.
          lastPos_ = {-1, -1};
          CursorMoved(cursor_);
        }
        return true;
      }
      default:
        return false;
    }
  } catch (...) {
    // No failure may leave the mouse and keyboard grabbed.
    End();
    throw;
  }
}
