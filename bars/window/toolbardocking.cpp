// The toolbar window in its dock and between docks: switching between docked and floating,
// what the dock's row layout and the drag ask of it, and where it stores its place in the bar.
#include "bars/dock/bardrag.h"
#include "bars/dock/dockcontrol.h"
#include "bars/model/bar.h"
#include "bars/model/links.h"
#include "bars/model/manager.h"
#include "bars/window/barchain.h"
#include "bars/window/floatingowner.h"
#include "bars/window/toolbarcontrol.h"

// Moves the window to a dock, or to floating when `dock` is null, by reparenting it.
// `recreateLock_` stays raised until return, so IsRecreating() tells callers that a hide or show
// in between belongs to the move.
void TbxBarControl::SetDockingState(TbxBarDockingStyle style, TbxDockControl* dock) {
  if (BarManager().IsDestroying()) return;
  ++recreateLock_;
  const auto unlock = qScopeGuard([this] { --recreateLock_; });
  const bool wasVisible = isVisible();
  // Outside a drag the old dock is left first, because LeaveDock finds it through DockControl(),
  // which the next line replaces. During a drag the dock's rows are not touched here.
  if (!dragging_) LeaveDock();
  SetDockControl(dock);
  SetDockingStyle(style);
  if (dock)
    setParent(dock, Qt::Widget);
  else
    setParent(GetParentForm(), kFloatingFlags);
  if (dock && !dragging_) EnterDock();
  UpdateAlphaBlend();
  // QWidget::setParent hides the widget, so the visibility read at the start is restored here.
  if (wasVisible) show();
  RecalcFrame();
}

void TbxBarControl::showEvent(QShowEvent* event) {
  TCustombxBarControl::showEvent(event);
  KeepAboveOwnerOnceShown(*this);
}

// Needs a dock already set, as the pointer is not tested. The stored place counts from the dock's
// client origin: with an origin of (2, 2), a left of 30 and a top of 0 give (32, 2) in the dock,
// then mapped to the screen.
void TbxBarControl::EnterDock() {
  TbxDockControl* dock = DockControl();
  const QPoint place = dock->ClientOrigin() + QPoint(bar_.DockedLeft(), bar_.DockedTop());
  dock->InsertBar(*this, dock->mapToGlobal(place), true);
}

// Does nothing when there is no dock or its rows do not hold this window, so callers need not
// check.
void TbxBarControl::LeaveDock() {
  int row = 0, col = 0;
  if (TbxDockControl* dock = DockControl(); dock && dock->FindBar(*this, row, col))
    dock->RemoveBar(*this, true);
}

void TbxBarControl::Detach() {
  // The place is stored first: UpdateBarPosition returns at once for a hidden window, and the row
  // can be found only while the dock still lists it.
  UpdateBarPosition();
  hide();
  LeaveDock();
  SetItemLinks(nullptr);
  // Out of the manager's windows until the deferred delete: its bar may go first.
  RemoveBarControl(this);
}

void TbxBarControl::SetDockingStyle(TbxBarDockingStyle value) {
  // The flag described the fit in the old style; SetDockedBounds sets it again for a dock.
  if (value != DockingStyle()) truncated_ = false;
  TCustombxBarControl::SetDockingStyle(value);
}

void TbxBarControl::SetDragging(bool value) {
  if (value == dragging_) return;
  ++recreateLock_;
  const auto unlock = qScopeGuard([this] { --recreateLock_; });
  dragging_ = value;
  Mouse().SetSizeAllCursor(value);
  UpdateAlphaBlend();
  // The flag is already cleared here, since UpdateBarPosition stores nothing while a drag runs.
  if (!value) UpdateBarPosition();
  UpdateLayout();
}

void TbxBarControl::BeginUpdate() {
  // Calls nest: only the outermost pair switches painting. After two BeginUpdate calls the first
  // EndUpdate leaves the count at 1 and returns, and the second lays the bar out once.
  if (updateLock_++ == 0) setUpdatesEnabled(false);
}

void TbxBarControl::EndUpdate() {
  if (--updateLock_ > 0) return;
  setUpdatesEnabled(true);
  UpdateLayout();
}

void TbxBarControl::StartDrag(QPoint windowPoint, QPoint globalPoint) {
  // The press point and size are kept before the drag starts, because GetGrabPoint reads them.
  grabX_ = windowPoint.x();
  grabY_ = windowPoint.y();
  grabWidth_ = std::max(width(), 1);
  grabHeight_ = std::max(height(), 1);
  TbxBarDrag::DragBar(*this, globalPoint);
}

TBarPoint TbxBarControl::GetGrabPoint(TbxBarDockingStyle style) {
  TToolbarDrag grab;
  const TbxBarDrag* drag = TbxBarDrag::Running(BarManager());
  // In the docked style where this window's drag began, the drag's own grab point and dock offset
  // are used. Any other style gets the press point together with the window size at that moment.
  if (drag && &drag->Window() == this && style != dsNone && style == drag->StartStyle()) {
    grab.Active = true;
    grab.StartStyle = drag->StartStyle();
    grab.GrabX = drag->GrabPoint().x();
    grab.GrabY = drag->GrabPoint().y();
    grab.DockOffsetX = drag->DockOffset().x();
    grab.DockOffsetY = drag->DockOffset().y();
  } else {
    grab.GrabX = grabX_;
    grab.GrabY = grabY_;
    grab.GrabWidth = grabWidth_;
    grab.GrabHeight = grabHeight_;
  }
  TToolbarLayout layout = MakeLayout();
  const TBarPoint point = layout.GetGrabPoint(style, grab);
  // The layout was asked about `style`, which may differ from the current one, so the window's own
  // layout is computed again.
  CalcLayout();
  return point;
}

void TbxBarControl::ResetTruncation() {
  truncated_ = false;
  ShowAllLinks();
}

void TbxBarControl::SetDockedBounds(const TRect& bounds, bool truncated) {
  truncated_ = truncated;
  setGeometry(bounds.ToQRect());
  CalcLayout();
  update();
}

// A floating window takes its size from its items, while a docked one keeps the size its dock gave
// it and only has its items laid out anew.
void TbxBarControl::RecalcFrame() {
  if (DockingStyle() == dsNone)
    FitFloatingSize();
  else
    CalcLayout();
  update();
}

void TbxBarControl::UpdateBarPosition() {
  if (isHidden() || dragging_ || BarManager().IsDestroying()) return;
  TbxDockControl* dock = DockControl();
  // The bar learns where its window lies: a bar dock control, or an edge dock or none by style.
  if (dock && !dock->IsEdgeDock()) {
    if (bar_.DockControl() != dock) bar_.SetDockControl(dock);
  } else if (bar_.DockControl()) {
    // The window is floating or at an edge dock, so the bar's link to a bar dock control is
    // dropped and the style alone tells where it lies.
    bar_.SetDockingStyle(DockingStyle());
    bar_.SetDockControl(nullptr);
  } else if (bar_.DockingStyle() != DockingStyle()) {
    bar_.SetDockingStyle(DockingStyle());
  }
  if (!dock) {
    // The position is that of the whole window, but the size is that of the client area, without
    // frame and caption.
    const TRect client = ClientRect();
    bar_.FloatLeft = x();
    bar_.FloatTop = y();
    bar_.FloatClientWidth = client.Width();
    bar_.FloatClientHeight = client.Height();
    return;
  }
  bar_.SetDockedDockingStyle(DockingStyle());
  // Null stands for an edge dock, which the docking style just stored identifies.
  bar_.DockedDockControl = dock->IsEdgeDock() ? nullptr : dock;
  int row = 0, col = 0;
  if (dock->FindBar(*this, row, col)) {
    bar_.SetRow(row);
    bar_.OneOnRow = dock->ColumnCount(row) == 1;
  }
  // Client coordinates of the dock, the form from which EnterDock rebuilds the place.
  const QPoint place = dock->ClientPosOf(*this);
  bar_.SetDockedLeft(place.x());
  bar_.SetDockedTop(place.y());
}

// The dock's row layout.

int TbxBarControl::MinLength() const {
  // Length runs along the dock: height on a vertical dock, width on a horizontal one.
  TToolbarLayout layout = MakeLayout();
  return IsVertical() ? layout.GetMinHeight(DockingStyle()) : layout.GetMinWidth(DockingStyle());
}

int TbxBarControl::FullLength() const {
  TToolbarLayout layout = MakeLayout();
  return IsVertical() ? layout.GetFullHeight(DockingStyle()) : layout.GetFullWidth(DockingStyle());
}

// The thickness at a given length: for 300 on a horizontal dock, the height the items need at a
// width of 300.
int TbxBarControl::AcrossFor(int length) const {
  TToolbarLayout layout = MakeLayout();
  return IsVertical() ? layout.GetSizeForHeight(DockingStyle(), length).Width
                      : layout.GetSizeForWidth(DockingStyle(), length).Height;
}

int TbxBarControl::FullAcross() const { return AcrossFor(FullLength()); }

bool TbxBarControl::Wraps() const { return DockingStyle() == dsNone || bar_.MultiLine(); }
bool TbxBarControl::WholeRow() const { return bar_.WholeRow(); }
bool TbxBarControl::UseRestSpace() const { return bar_.UseRestSpace; }

TBarSize TbxBarControl::DockClientSize(TbxBarDockingStyle style) const {
  TbxDockControl* dock =
      style == DockingStyle() ? DockControl() : BarManager().Docks().EdgeDock(style);
  if (!dock) return {};
  const QRect client = dock->ClientRect();
  return {client.width(), client.height()};
}
