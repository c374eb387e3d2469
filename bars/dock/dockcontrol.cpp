/*
 * Keeps docked toolbar windows in rows of columns, lets a layout engine place them, and fits the
 * dock widget to the result. The engine works on copies, so SyncLayout first pulls the client
 * size, the drag state and the windows' geometry into it. An inserted window becomes a column with
 * a wanted start along its row; UpdateLayout then arranges the rows, hands bounds back to the
 * windows and resizes the dock, and that resize can bring control back through resizeEvent. Screen
 * points are turned into client coordinates, inside the sunken border, before the engine sees
 * them.
 */
#include "bars/dock/dockcontrol.h"

#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "bars/customize/toolbarspopup.h"
#include "bars/dock/bardrag.h"
#include "bars/dock/dockablebar.h"
#include "bars/hints/barbackgrounds.h"
#include "bars/model/bar.h"
#include "bars/model/lockupdate.h"
#include "bars/model/manager.h"
#include "bars/paint/backgroundfill.h"
#include "bars/paint/painter.h"
#include "bars/window/barchain.h"
#include "bars/window/barcontrol.h"
#include "bars/window/managerview.h"
#include "look/dc.h"
#include "platform/style/color.h"

namespace {

// The downcast holds because InsertBarAt is where columns get their Bar, and it stores the address
// of a TbxDockableBar. A column filled with another kind of TDockedBar would break it.
TbxDockableBar* WindowOf(const TDockColumn& col) {
  return static_cast<TbxDockableBar*>(const_cast<TDockedBar*>(col.Bar));
}

// Splits a point by the dock's direction: (30, 5) is 30 along and 5 across in a horizontal dock,
// and 5 along and 30 across in a vertical one.
int Along(QPoint p, bool vertical) { return vertical ? p.y() : p.x(); }
int Across(QPoint p, bool vertical) { return vertical ? p.x() : p.y(); }

}  // namespace

TbxDockControl::TbxDockControl(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  resize(0, 0);
}

TbxDockControl::TbxDockControl(QWidget* form, TbxBarDockingStyle style, TbxBarManager* manager)
    : TbxDockControl(form) {
  layout_ = TDockLayout(style);
  edgeDock_ = true;
  SetBarManager(manager);
  // SetBarManager only adds the dock to the general list, so the slot for its style is filled
  // here; SetBarManager empties it again when the dock leaves the manager.
  if (manager) manager->Docks().EdgeDocks[style] = this;
}

TbxDockControl::~TbxDockControl() {
  // The docked windows are children: they go now, out of the rows already.
  std::vector<QWidget*> windows;
  // The widgets are collected before any is deleted, because a docked window that goes calls
  // RemoveBar, which would change the rows during the loop. With the rows cleared first, that call
  // finds nothing to erase.
  for (TDockRow& row : layout_.Rows)
    for (TDockColumn& col : row) windows.push_back(&WindowOf(col)->Window());
  layout_.Rows.clear();
  qDeleteAll(windows);
  // Windows left for a deferred delete go with it too, no longer calling on a dock half gone.
  for (auto* window : findChildren<TCustombxBarControl*>(Qt::FindDirectChildrenOnly))
    if (window->DockControl() == this) window->SetDockControl(nullptr);
  // Comes after the windows are deleted, so they still find the manager while they go; it then
  // takes the dock out of the manager's lists and out of the bars that name it as their dock.
  SetBarManager(nullptr);
}

void TbxDockControl::SetBarManager(TbxBarManager* manager) {
  if (manager_ == manager) return;
  if (manager_) {
    std::erase(manager_->Docks().DockControls, this);
    for (TbxDockControl*& edge : manager_->Docks().EdgeDocks)
      if (edge == this) edge = nullptr;
    // Bars remember the dock they were last docked in. Those that name this one are reset, or they
    // would keep a pointer to a dock the manager no longer knows.
    for (int i = 0; i < manager_->Bars().Count(); ++i)
      if (TbxBar* bar = manager_->Bars().Items(i); bar->DockedDockControl == this)
        bar->DockedDockControl = nullptr;
  }
  // Without this, the end of the old manager would later clear the pointer to the new one.
  disconnect(managerGone_);
  manager_ = manager;
  managerView_ = manager ? std::make_unique<TbxManagerView>(*manager) : nullptr;
  if (manager_) {
    manager_->Docks().DockControls.push_back(this);
    // The destroyed signal comes from the QObject destructor, when the manager's own members are
    // already gone. The handler therefore only drops the pointers and does not go through
    // SetBarManager, which would call into the manager.
    managerGone_ = connect(manager_, &QObject::destroyed, this, [this] {
      manager_ = nullptr;
      managerView_.reset();
    });
  }
  UpdateAppearance();
}

void TbxDockControl::SetBackgroundBitmap(const QImage& value) {
  backgroundBitmap_ = value;
  UpdateAppearance();
  RepaintBarControls();
}

void TbxDockControl::SetDockingStyle(TbxBarDockingStyle style) {
  // A new engine is built for the style and the rows move into it, so the windows stay docked in
  // their order. The remaining inputs are filled by the next SyncLayout; no layout runs here.
  TDockLayout layout(style);
  layout.Rows = std::move(layout_.Rows);
  layout_ = std::move(layout);
}

QRect TbxDockControl::ClientRect() const {
  // A sunken border takes one pixel on each side: a dock of 200 by 30 has a client area of 198 by
  // 28 starting at (1, 1).
  return GetSunkenBorder() ? rect().adjusted(1, 1, -1, -1) : rect();
}

QPoint TbxDockControl::ToClient(QPoint screenPoint) const {
  return mapFromGlobal(screenPoint) - ClientOrigin();
}

bool TbxDockControl::LayoutLocked() const {
  return !manager_ || manager_->IsDestroying() || manager_->Bars().Loading;
}

// Must run before the engine is asked about places or sizes, since windows move and drags start
// without telling it. It is const because queries need it too, which is why layout_ is mutable.
// The columns' wanted starts (Pos) are left alone.
void TbxDockControl::SyncLayout() const {
  const QRect client = ClientRect();
  layout_.ClientSize = {client.width(), client.height()};
  layout_.Dragging = manager_ && TbxBarDrag::Running(*manager_);
  layout_.SunkenBorder = GetSunkenBorder();
  for (TDockRow& row : layout_.Rows)
    for (TDockColumn& col : row) {
      TbxDockableBar* window = WindowOf(col);
      // Window geometry is in widget coordinates, the engine counts from the client corner: with a
      // sunken border a window at (1, 1) gets bounds starting at (0, 0).
      col.Bounds = TRect::FromQRect(window->Window().geometry().translated(-client.topLeft()));
      col.StoredPos = Vertical() ? window->Bar().DockedTop() : window->Bar().DockedLeft();
      col.Dragged = window->IsDragging();
    }
}

int TbxDockControl::ColumnCount(int row) const {
  return row >= 0 && row < RowCount() ? static_cast<int>(layout_.Rows[row].size()) : 0;
}

TbxDockableBar* TbxDockControl::BarAt(int row, int col) const {
  return col >= 0 && col < ColumnCount(row) ? WindowOf(layout_.Rows[row][col]) : nullptr;
}

bool TbxDockControl::FindBar(const TbxDockableBar& window, int& row, int& col) const {
  for (row = 0; row < RowCount(); ++row)
    for (col = 0; col < ColumnCount(row); ++col)
      if (layout_.Rows[row][col].Bar == &window) return true;
  // The loops count in the caller's variables, so a failed search has to reset them; -1 is out of
  // range for BarAt and ColumnPos, which then answer null and 0.
  row = col = -1;
  return false;
}

int TbxDockControl::ColumnPos(int row, int col) const {
  return col >= 0 && col < ColumnCount(row) ? layout_.Rows[row][col].Pos : 0;
}

QPoint TbxDockControl::ClientPosOf(const TbxDockableBar& window) {
  return const_cast<TbxDockableBar&>(window).Window().pos() - ClientOrigin();
}

void TbxDockControl::InsertBar(TbxDockableBar& window, QPoint screenPoint, bool doLayout) {
  if (!manager_) return;
  // Only the starting value: GetRowAtPoint takes newRow by reference and may change it for the
  // point. A window that is being recreated keeps the bar's stored choice.
  bool newRow = window.Bar().OneOnRow;
  const int row = window.IsRecreating() ? window.Bar().Row() : GetRowAtPoint(screenPoint, newRow);
  InsertBarAt(window, row, newRow, screenPoint, doLayout);
}

void TbxDockControl::InsertBarAt(TbxDockableBar& window, int row, bool newRow, QPoint screenPoint,
                                 bool doLayout) {
  if (!manager_) return;
  SyncLayout();
  const bool recreating = window.IsRecreating();
  const bool loading = manager_->Bars().Loading;
  if (window.Bar().WholeRow()) newRow = true;
  bool emptyRow = false;
  if (recreating) {
    // The bar's stored row, whatever order the windows come in: the rows before it wait empty
    // for their bars. A damaged row number makes no more rows than the manager has bars.
    row = std::clamp(row, 0, manager_->Bars().Count());
    // A bar stored on row 2 that arrives first in an empty dock makes three rows and goes into the
    // last; rows 0 and 1 stay empty until their bars come.
    if (row >= RowCount()) layout_.Rows.resize(row + 1);
    emptyRow = layout_.Rows[row].empty();
  } else {
    // A new row may go behind the last one, an existing row may not. In an empty dock both limits
    // give 0, and the next test turns that into a new row.
    row = std::clamp(row, 0, std::max(0, newRow ? RowCount() : RowCount() - 1));
  }
  if (row >= RowCount()) newRow = true;
  // A bar that wants the whole row shares it with no other, so the window gets a new row at this
  // index and the row found there moves one further.
  if (!newRow && !emptyRow)
    for (const TDockColumn& col : layout_.Rows[row])
      if (col.Bar != &window && col.Bar->WholeRow()) newRow = true;
  TDockColumn column;
  column.Bar = &window;
  // Tested before newRow, so a bar that is alone on its row fills the row waiting for it instead
  // of inserting another and shifting the stored numbers of the rest.
  if (emptyRow) {
    layout_.Rows[row].push_back(column);
  } else if (newRow) {
    layout_.Rows.insert(layout_.Rows.begin() + row, TDockRow{column});
  } else {
    // Takes the point as it came in: GetColIndexAtPoint subtracts the grab point itself during a
    // drag, so the correction below must stay after this call.
    const int index = GetColIndexAtPoint(row, screenPoint);
    layout_.Rows[row].insert(layout_.Rows[row].begin() + index, column);
  }
  if (!recreating)
    if (TbxBarDrag* drag = TbxBarDrag::Running(*manager_)) {
      // In a drag the point is the cursor plus the dock offset; taking off both the offset and the
      // grab point leaves the window's corner. A point at x 310 with offset 10 and grab 20 gives
      // 280.
      const TBarPoint grab = window.GetGrabPoint(DockingStyle());
      screenPoint -= drag->DockOffset() + QPoint(grab.X, grab.Y);
    }
  QPoint place = ToClient(screenPoint);
  if (Vertical())
    place.setY(std::max(0, place.y()));
  else
    place.setX(std::max(0, place.x()));
  ColumnOf(window)->Pos = Along(place, Vertical());
  if (!doLayout) return;
  // The engine reads bounds from the widget, so the window is put at its place before the layout
  // runs. A dragged window is not moved here.
  if (!window.IsDragging()) window.Window().move(place + ClientOrigin());
  UpdateLayout();
  // The layout may have shifted the window, so the wanted start becomes the place it really got.
  // While the manager loads no rows are laid out, and the start from the point is kept.
  if (!loading)
    if (TDockColumn* col = ColumnOf(window)) col->Pos = Along(ClientPosOf(window), Vertical());
}

TDockColumn* TbxDockControl::ColumnOf(const TbxDockableBar& window) {
  for (TDockRow& row : layout_.Rows)
    for (TDockColumn& col : row)
      if (col.Bar == &window) return &col;
  return nullptr;
}

void TbxDockControl::RemoveBar(TbxDockableBar& window, bool doLayout) {
  for (auto row = layout_.Rows.begin(); row != layout_.Rows.end(); ++row) {
    const auto col = std::find_if(row->begin(), row->end(),
                                  [&](const TDockColumn& c) { return c.Bar == &window; });
    if (col == row->end()) continue;
    row->erase(col);
    // Only the row this window leaves empty goes; rows still waiting for their bars remain. The
    // erase invalidates the row iterator, so the loop must end right after.
    if (row->empty()) layout_.Rows.erase(row);
    break;
  }
  if (doLayout) UpdateLayout();
}

void TbxDockControl::MoveBar(TbxDockableBar& window, QPoint screenPoint) {
  // Removed without a layout so that the rows settle once, after the insert. The target row is
  // then judged without the window: if it was alone on one of three rows, the point is matched
  // against the two that remain.
  RemoveBar(window, false);
  InsertBar(window, screenPoint, true);
  if (HasBackground()) RepaintBarControls();
}

void TbxDockControl::UpdateColPositions() {
  for (TDockRow& row : layout_.Rows)
    for (TDockColumn& col : row) col.Pos = Along(ClientPosOf(*WindowOf(col)), Vertical());
}

int TbxDockControl::GetRowAtPoint(QPoint screenPoint, bool& newRow) const {
  SyncLayout();
  return layout_.GetRowAtPoint(Across(ToClient(screenPoint), Vertical()), newRow);
}

int TbxDockControl::GetColIndexAtPoint(int row, QPoint screenPoint) const {
  if (!manager_) return 0;
  SyncLayout();
  // During a drag the window's leading edge decides the column, not the cursor somewhere inside
  // it. A window being recreated has no such hold, so its point is used as given.
  if (TbxBarDrag* drag = TbxBarDrag::Running(*manager_); drag && !drag->Window().IsRecreating()) {
    const TBarPoint grab = drag->Window().GetGrabPoint(DockingStyle());
    screenPoint -= QPoint(grab.X, grab.Y);
  }
  return layout_.GetColIndexAtPoint(row, Along(ToClient(screenPoint), Vertical()));
}

QRect TbxDockControl::GetRowRect(int row) const {
  if (row < 0 || row >= RowCount()) return {};
  SyncLayout();
  int start = 0, end = 0;
  layout_.GetRowSpan(row, start, end);
  const QSize client = ClientRect().size();
  return Vertical() ? QRect(start, 0, end - start, client.height())
                    : QRect(0, start, client.width(), end - start);
}

void TbxDockControl::GetInsertPoint(int row, bool newRow, QPoint& screenPoint) const {
  SyncLayout();
  const int across = layout_.GetInsertPoint(row, newRow);
  const QPoint origin = mapToGlobal(ClientOrigin());
  if (Vertical())
    screenPoint.setX(origin.x() + across);
  else
    screenPoint.setY(origin.y() + across);
}

QRect TbxDockControl::GetDockingZoneRect() const {
  const int z = TDockLayout::kZoneWidth;
  const QRect r(mapToGlobal(QPoint(0, 0)), size());
  return Vertical() ? r.adjusted(-z, 0, z, 0) : r.adjusted(-z, -z, z, z);
}

void TbxDockControl::UpdateLayout() {
  if (!manager_ || manager_->IsDestroying()) return;
  if (manager_->LockUpdate()) return;
  // Rows come first because the dock's size follows from where they end up.
  LayoutRows();
  UpdateDockSize();
}

void TbxDockControl::LayoutRows() {
  if (LayoutLocked() || laying_) return;
  // SetDockedBounds and ResetTruncation run window code that may ask for a layout again;
  // LayoutRows then returns at once instead of changing the rows under these loops.
  laying_ = true;
  raise();
  // Has to precede the engine's pass, or windows truncated last time would be measured without
  // their hidden links and never grow back.
  for (TDockRow& row : layout_.Rows)
    for (TDockColumn& col : row) WindowOf(col)->ResetTruncation();
  SyncLayout();
  layout_.PainterReservesMark = false;
  layout_.LayoutRows();
  const QPoint origin = ClientOrigin();
  for (TDockRow& row : layout_.Rows)
    for (TDockColumn& col : row)
      WindowOf(col)->SetDockedBounds(TRect::FromQRect(col.Bounds.ToQRect().translated(origin)),
                                     col.Truncated);
  laying_ = false;
  backgroundCache_ = {};
  update();
}

void TbxDockControl::UpdateDockSize() {
  if (!manager_) return;
  SyncLayout();
  int size = GetDockSize();
  // The border adds a pixel on both sides, so rows of 26 need 28. An empty dock stays at 0 and
  // shows no border.
  if (size > 0 && GetSunkenBorder()) size += 2;
  QRect bounds = geometry();
  switch (DockingStyle()) {
    case dsLeft:
      bounds.setWidth(size);
      break;
    case dsRight:
      // Moves the left edge and leaves the right one: a dock at 300 that grows from 26 to 52
      // starts at 274 and still ends at 326. The bottom dock does the same with its top.
      bounds.setLeft(bounds.left() + bounds.width() - size);
      break;
    case dsBottom:
      bounds.setTop(bounds.top() + bounds.height() - size);
      break;
    default:
      bounds.setHeight(size);
      break;
  }
  // Ends the recursion: setGeometry can lead through resizeEvent back to UpdateLayout and here,
  // and the repeated pass stops once the size no longer changes.
  if (bounds == geometry()) return;
  setGeometry(bounds);
  if (QWidget* parent = parentWidget(); parent && parent->layout()) {
    // Activating the parent's layout at once lets the neighbouring widgets take up the new size
    // now rather than at a later layout request.
    parent->layout()->invalidate();
    parent->layout()->activate();
  }
  LeaveMenuModeOnResize();
}

void TbxDockControl::LeaveMenuModeOnResize() {
  TCustombxBarControl* active = ActiveBarControl();
  if (!active || !active->IsToolbar() || QWidget::mouseGrabber() == active) return;
  // A bar dock control only ends menu mode of a toolbar in a bar dock control.
  const auto* dock = qobject_cast<const TbxDockControl*>(active->parentWidget());
  if (!IsEdgeDock() && !(dock && !dock->IsEdgeDock())) return;
  active->HideAll();
}

void TbxDockControl::RecreateBars() {
  // The frames are renewed before the layout, which reads the window sizes with the frame
  // included.
  for (TDockRow& row : layout_.Rows)
    for (TDockColumn& col : row) WindowOf(col)->RecalcFrame();
  UpdateLayout();
  update();
}

void TbxDockControl::RepaintBarControls() {
  for (TDockRow& row : layout_.Rows)
    for (TDockColumn& col : row) WindowOf(col)->Window().update();
}

void TbxDockControl::UpdateAppearance() {
  backgroundCache_ = {};
  update();
}

void TbxDockControl::UpdateColor() {
  UpdateAppearance();
  RepaintBarControls();
}

bool TbxDockControl::CanDock(const TbxDockableBar&) const { return allowDocking_; }

int TbxDockControl::GetDockSize() const {
  SyncLayout();
  return layout_.GetDockSize();
}

bool TbxDockControl::GetSunkenBorder() const {
  return manager_ && manager_->Docks().SunkenBorder();
}

QWidget* TbxDockControl::GetDockForm() const { return manager_ ? manager_->OwnerForm() : nullptr; }

bool TbxDockControl::HasBackground() const {
  return HasBackgroundBitmap() || (manager_ && (manager_->Look().Painter().PaintsBackgrounds() ||
                                                !manager_->Backgrounds().Bar().isNull()));
}

const TbxPaintedManager& TbxDockControl::Manager() const { return *managerView_; }

TColor TbxDockControl::Color() const {
  if (manager_ && !manager_->Docks().AutoDockColor()) return manager_->Docks().DockColor();
  return WidgetColor(parentWidget());
}

TColor TbxDockControl::WidgetColor(const QWidget* widget) {
  return widget ? QColorToColor(widget->palette().color(widget->backgroundRole())) : clBtnFace;
}

std::vector<TbxPaintedDockRow> TbxDockControl::Rows() const {
  SyncLayout();
  std::vector<TbxPaintedDockRow> rows;
  for (int r = 0; r < RowCount(); ++r) {
    TbxPaintedDockRow row;
    int end = 0;
    layout_.GetRowSpan(r, row.Start, end);
    row.Size = end - row.Start;
    // Holds until one bar with a border is found, so a row still waiting empty counts as
    // borderless.
    row.Borderless = true;
    for (int c = 0; c < ColumnCount(r); ++c)
      if (BarAt(r, c)->Bar().BorderStyle != bbsNone) row.Borderless = false;
    rows.push_back(row);
  }
  return rows;
}

// The first source that applies wins: the dock's own bitmap, a plain fill without a manager, the
// manager's bitmap, then the painter. The manager test must stay ahead of the last two, which
// dereference it.
void TbxDockControl::DrawBackground(TDC& dc, const TRect& dest, const TRect& source) const {
  if (HasBackgroundBitmap())
    TileBitmap(dc, dest, source, backgroundBitmap_);
  else if (!manager_)
    dc.FillRect(dest, Color());
  else if (!manager_->Backgrounds().Bar().isNull())
    TileBitmap(dc, dest, source, manager_->Backgrounds().Bar());
  else if (!ClientRect().isEmpty())
    manager_->Look().Painter().DrawDockBackground(*this, dc, dest, source,
                                                  TbxBrush::Solid(Color()));
}

void TbxDockControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  TDC dc(painter);
  const QRect client = ClientRect();
  DrawBackground(dc, TRect::FromQRect(client), Bounds(0, 0, client.width(), client.height()));
  // Drawn on the full rectangle after the background, in the outer pixel that ClientRect leaves
  // free.
  if (GetSunkenBorder() && !rect().isEmpty())
    dc.DrawEdge(TRect::FromQRect(rect()), BDR_SUNKENOUTER, BF_RECT);
}

void TbxDockControl::mousePressEvent(QMouseEvent* event) {
  // A click brings the dock's form to the front, the focus stays where it is.
  if (QWidget* form = manager_ ? GetDockForm() : nullptr) form->raise();
  // The empty dock area offers the toolbars as a bar does; the press goes no further.
  if (event->button() == Qt::RightButton && manager_ && !manager_->IsCustomizing()) {
    ShowToolbarsPopup(*manager_, event->globalPosition().toPoint());
    return;
  }
  QWidget::mousePressEvent(event);
}

void TbxDockControl::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && manager_ && manager_->Options.CanCustomize) {
    manager_->SetCustomizing(true);
    return;
  }
  QWidget::mouseDoubleClickEvent(event);
}

void TbxDockControl::resizeEvent(QResizeEvent*) {
  backgroundCache_ = {};
  if (!LayoutLocked()) UpdateLayout();
  if (DockingStyle() == dsBottom) PlaceStatusBars();
  // The background shows behind the toolbars, so a dock that changes size or place must repaint
  // them too, even those that did not move.
  if (HasBackground()) RepaintBarControls();
}

void TbxDockControl::moveEvent(QMoveEvent*) {
  if (DockingStyle() == dsBottom) PlaceStatusBars();
  if (HasBackground()) RepaintBarControls();
}

void TbxDockControl::PlaceStatusBars() {
  if (!manager_) return;
  // Held over the whole loop: while it is set UpdateLayout returns early, so a frame recalculated
  // here cannot start a layout that changes the rows being walked.
  TbxLockUpdate lock(*manager_);
  for (TDockRow& row : layout_.Rows)
    for (TDockColumn& col : row)
      if (WindowOf(col)->Bar().InGripPosition(dsBottom)) WindowOf(col)->RecalcFrame();
}
