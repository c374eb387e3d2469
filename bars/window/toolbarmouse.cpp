// The mouse on the toolbar window's frame: the hit code of a press decides whether it goes to
// the items, drags the bar, sizes a floating bar by one edge, presses the close button or opens
// the mark. Presses are tracked in the window's own mouse events: Qt keeps the mouse with the
// pressed widget until the release.
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QWindow>

#include "bars/controls/itemcontrol.h"
#include "bars/customize/toolbarspopup.h"
#include "bars/dock/dockcontrol.h"
#include "bars/dock/docking.h"
#include "bars/model/bar.h"
#include "bars/model/manager.h"
#include "bars/paint/painter.h"
#include "bars/shadow/barshadow.h"
#include "bars/window/barchain.h"
#include "bars/window/floatingresize.h"
#include "bars/window/toolbarcontrol.h"
#include "bars/window/toolbarframevalues.h"
#include "platform/style/sysmetrics.h"

namespace {

TRect ScreenBounds(const QWidget& widget) {
  return TRect::FromQRect(QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()));
}

bool IsEdge(TbxHitCode hit) {
  return hit == htLeft || hit == htRight || hit == htTop || hit == htBottom;
}

Qt::CursorShape EdgeCursor(TbxHitCode hit) {
  return hit == htLeft || hit == htRight ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}

}  // namespace

// Gathers what ToolbarHitCode needs to know about p. Everything is in window coordinates except
// the item lookup, which works in client coordinates, hence the shift by ClientOrigin.
TToolbarHitFacts TbxBarControl::HitFacts(QPoint p) const {
  const TToolbarFrame frame = FrameParts();
  const TToolbarFrameMetrics metrics = FrameMetrics(DockingStyle());
  TToolbarHitFacts f;
  f.Floating = DockingStyle() == dsNone;
  f.Window = frame.Window();
  f.Client = frame.Client();
  f.FrameWidth = metrics.FrameWidth;
  f.FrameHeight = metrics.FrameHeight;
  f.CornerReach = metrics.FrameHeight + metrics.SmallCaptionHeight;
  f.Customizing = IsCustomizing();
  if (f.Client.Contains(p))
    if (const TbxBarItemControl* control = ItemAtPoint(p - ClientOrigin()))
      f.OnClickableControl = f.Customizing || control->GetEnabled();
  f.OnMark = GetMarkRect().Contains(p);
  f.OnMDIButton = MDIButtonAt(p) >= 0;
  f.HasCloseButton = f.Floating && HasCloseButton();
  f.CloseButton = frame.CloseButton();
  f.SizeGripShown = SizeGripShown();
  f.SizeGrip = frame.SizeGrip();
  return f;
}

void TbxBarControl::mousePressEvent(QMouseEvent* event) {
  if (Locked()) return;
  // A pressed floating bar comes to the top, without activation, its shadow with it.
  if (isWindow() && !Active()) {
    raise();
    Shadow().Restack();
  }
  if (event->button() == Qt::LeftButton) {
    const QPoint p = event->position().toPoint();
    hitCode_ = HitTest(p);
    if (FramePress(event)) return;
  }
  TCustombxBarControl::mousePressEvent(event);
}

// Returns true when the frame has taken the press, which keeps it from the items. Closing and edge
// sizing only record their state here; FrameMove follows it and FrameRelease ends it.
bool TbxBarControl::FramePress(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (hitCode_ == htClient && MDIPress(p)) return true;
  if (hitCode_ == htClose) {
    HideAll();
    if (!BarManager().HideFloatingBarsWhenInactive() && GetParentForm())
      GetParentForm()->activateWindow();
    // The bar is not closed yet: FrameRelease does that if the mouse comes up over the close
    // button, so sliding off it first cancels.
    closePressed_ = true;
    SetCloseButtonState(2);
    return true;
  }
  if (DockingStyle() == dsNone && IsEdge(hitCode_)) {
    HideAll();
    resizeEdge_ = hitCode_;
    resizeStart_ = event->globalPosition().toPoint();
    resizeBounds_ = ScreenBounds(*this);
    return true;
  }
  // On a docked bar ToolbarHitCode gives htBottomRight for the size grip alone. The press is taken
  // even when there is no form window to size.
  if (hitCode_ == htBottomRight && DockingStyle() != dsNone) {
    // A status bar's size grip sizes the form.
    if (QWindow* form = GetParentForm() ? GetParentForm()->windowHandle() : nullptr)
      form->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
    return true;
  }
  if (hitCode_ == htCaption) {
    HideAll();
    StartDrag(p, event->globalPosition().toPoint());
    return true;
  }
  if (GetMarkRect().Contains(p) && !IsCustomizing() && !Mouse().IgnoreNextMouseUp()) {
    SetMarkState(MarkState() == 2 ? 1 : 2);
    return true;
  }
  return false;
}

// The menu rules run first and can end the press by returning false. A control's code may destroy
// this window on the way, so self and IsBarControlAlive are both tested before the window is used
// again.
void TbxBarControl::LeftButtonDown(QPoint p, TShiftState shift) {
  const QPointer<TbxBarControl> self(this);
  try {
    if (!Mouse().IgnoreNextMouseUp() && !ClickInMenuMode(p)) return;
    if (self && IsBarControlAlive(this)) TCustombxBarControl::LeftButtonDown(p, shift);
  } catch (...) {
    // A control's code failed: menu mode ends on the way out.
    if (self && IsBarControlAlive(this)) HideAll();
    throw;
  }
}

// Decides what a press does to menu mode before the control gets it. False means the press ends
// here: it closed the menu, or the window is gone.
bool TbxBarControl::ClickInMenuMode(QPoint p) {
  TbxBarItemControl* control = ItemAtPoint(p);
  const bool customizing = IsCustomizing();
  // Outside customizing a disabled control counts as empty space, so pressing it ends menu mode.
  if (control && !customizing && !control->GetEnabled()) control = nullptr;
  const QPointer<TbxBarControl> self(this);
  // The press that follows operates the control; selecting it only selects.
  const QScopedValueRollback pressing(mousePressing_, true);
  if (!control) {
    if (Active()) HideAll();
  } else if (customizing) {
    if (!Active()) EnterMenuMode(control);
  } else if (!Active()) {
    EnterMenuMode(control);
  } else if (control != SelectedControl() ||
             (control->IsWindowControl() && !control->IsEditing())) {
    // The selection moves to another control, or to a window control not being edited; the flag
    // starts afresh so that this press is not taken for a second one on the same item.
    clickedIntoMenu_ = false;
    SelectItemControl(control);
  } else if (!control->IsWindowControl() && clickedIntoMenu_) {
    // The first press on an item enters menu mode and sets clickedIntoMenu_ further down; the
    // second finds the same item selected and the flag set, so it leaves menu mode.
    LeaveMenuMode();
    return false;
  }
  if (!self || !IsBarControlAlive(this)) return false;
  if (control && Active() && !customizing && !control->IsWindowControl()) clickedIntoMenu_ = true;
  return true;
}

void TbxBarControl::mouseMoveEvent(QMouseEvent* event) {
  if (Locked()) return;
  if (FrameMove(event)) return;
  TCustombxBarControl::mouseMoveEvent(event);
  const QPoint p = event->position().toPoint();
  // State 2 is left alone, so moving the mouse does not undo what a press on the mark has set.
  if (!Active() && !IsCustomizing() && Painter().ShowsToolbarMark() && MarkState() != 2)
    SetMarkState(GetMarkRect().Contains(p) ? 1 : 0);
}

// A running operation has first claim on the move: sizing, then the close button, then a pressed
// MDI button. With none of them under way, the cursor and the hover state are updated, and the
// false result lets the items see the move.
bool TbxBarControl::FrameMove(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (resizeEdge_ != htNowhere) {
    ResizeTo(event->globalPosition().toPoint());
    return true;
  }
  if (closePressed_) {
    SetCloseButtonState(GetCloseButtonRect().Contains(p) ? 2 : 1);
    return true;
  }
  if (MDIMove(p)) return true;
  const TbxHitCode hit = HitTest(p);
  if (DockingStyle() == dsNone && IsEdge(hit))
    setCursor(EdgeCursor(hit));
  else
    Mouse().SetSizeAllCursor(!dragging_ && bar_.NotDocking != 0x1F && GetGripRect().Contains(p));
  if (Painter().HotTracksCaptionMark() && DockingStyle() == dsNone && HasCloseButton())
    SetCloseButtonState(GetCloseButtonRect().Contains(p) ? 1 : 0);
  return false;
}

void TbxBarControl::mouseReleaseEvent(QMouseEvent* event) {
  if (Locked()) return;
  if (event->button() == Qt::LeftButton && FrameRelease(event)) return;
  TCustombxBarControl::mouseReleaseEvent(event);
}

bool TbxBarControl::FrameRelease(QMouseEvent* event) {
  if (resizeEdge_ != htNowhere) {
    resizeEdge_ = htNowhere;
    UpdateBarPosition();
    return true;
  }
  if (MDIRelease(event->position().toPoint())) return true;
  if (!closePressed_) return false;
  closePressed_ = false;
  const bool onButton = GetCloseButtonRect().Contains(event->position().toPoint());
  SetCloseButtonState(0);
  if (onButton) CloseByButton();
  return true;
}

void TbxBarControl::mouseDoubleClickEvent(QMouseEvent* event) {
  if (Locked()) return;
  const QPoint p = event->position().toPoint();
  // Qt sends this event in place of the second press, so the hit code is worked out again and the
  // mark is toggled here too; otherwise the second of two quick presses would not reach the mark.
  hitCode_ = HitTest(p);
  if (event->button() == Qt::LeftButton) {
    if (hitCode_ == htCaption) {
      ToggleDocking();
      return;
    }
    if (GetMarkRect().Contains(p) && !IsCustomizing()) {
      SetMarkState(MarkState() == 2 ? 1 : 2);
      return;
    }
  }
  TCustombxBarControl::mouseDoubleClickEvent(event);
}

void TbxBarControl::RightButtonDown(QPoint p, TShiftState shift) {
  HideAll();
  // HideAll and the base handler may take the window away, so it is checked after each of them.
  if (!IsBarControlAlive(this)) return;
  TCustombxBarControl::RightButtonDown(p, shift);
  if (IsBarControlAlive(this) && !IsCustomizing())
    ShowToolbarsPopup(BarManager(), mapToGlobal(p + ClientOrigin()));
}

void TbxBarControl::MouseLeave() {
  // In menu mode the base handling is skipped and the selected control is only repainted.
  if (!Active()) {
    TCustombxBarControl::MouseLeave();
    return;
  }
  if (TbxBarItemControl* selected = SelectedControl()) RepaintControl(*selected);
}

void TbxBarControl::leaveEvent(QEvent* event) {
  TCustombxBarControl::leaveEvent(event);
  if (!Active()) SetCloseButtonState(0);
  // A pressed button keeps its state, so that MDIMove can make it hot again if the mouse returns
  // before the release.
  if (mdiPressed_ < 0) SetMDIButtonState(-1, -1);
}

void TbxBarControl::SetCloseButtonState(int state) {
  if (state == closeButtonState_) return;
  closeButtonState_ = state;
  update(GetCaptionRect().ToQRect());
}

void TbxBarControl::CloseByButton() {
  // Taken as locals so that nothing after SetVisible(false) reads this window's members.
  TbxBar& bar = bar_;
  TbxBarManager& manager = BarManager();
  bar.SetVisible(false);
  if (manager.Events.OnBarClose) manager.Events.OnBarClose(manager, bar);
}

// Adds the whole distance since the press to the bounds at the press, so snapping errors do not
// build up from move to move: a right edge at 300, pressed at x 298 and dragged to 318, is
// proposed at 320.
void TbxBarControl::ResizeTo(QPoint globalPos) {
  const QPoint d = globalPos - resizeStart_;
  TRect proposed = resizeBounds_;
  switch (resizeEdge_) {
    case htLeft:
      proposed.Left += d.x();
      break;
    case htRight:
      proposed.Right += d.x();
      break;
    case htTop:
      proposed.Top += d.y();
      break;
    default:
      proposed.Bottom += d.y();
  }
  const TRect current = ScreenBounds(*this);
  // The two callbacks let the snap ask for the floating layout's size at a given width or height.
  // The result is then kept on the work area of the monitor under the mouse.
  const TRect snapped = SnapFloatingResize(
      proposed, current, resizeEdge_, NonClientSize(dsNone),
      [this](int w) { return GetSizeForWidth(dsNone, w); },
      [this](int h) { return GetSizeForHeight(dsNone, h); });
  setGeometry(
      KeepFloatingOnWorkArea(snapped, TRect::FromQRect(sysmetrics::MonitorWorkArea(globalPos)))
          .ToQRect());
  CalcLayout();
  update();
}

// A floating bar goes to its DockedDockControl, or by DockedDockingStyle() if that is null; a
// docked bar keeps the initial dsNone and null, and so floats.
void TbxBarControl::ToggleDocking() {
  TbxBar& bar = bar_;
  TbxBarDockingStyle style = dsNone;
  TbxDockControl* docked = nullptr;
  if (DockingStyle() == dsNone) {
    docked = bar.DockedDockControl;
    style = docked ? docked->DockingStyle() : bar.DockedDockingStyle();
  }
  if (!DoDocking(*this, style, docked ? docked : BarManager().Docks().EdgeDock(style))) return;
  UpdateBarPosition();
  // The dock changes between hiding and showing, and from here on only locals are used, not the
  // window's members.
  bar.SetVisible(false);
  if (docked)
    bar.SetDockControl(docked);
  else
    bar.SetDockingStyle(style);
  bar.SetVisible(true);
}
