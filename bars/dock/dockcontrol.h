#pragma once
// A dock: the strip along an edge of a form (or of any parent) in which toolbar windows lie
// docked, in rows of columns. It decides the row and place a dropped toolbar takes, lays every
// row out (TDockLayout), sizes itself to its rows (far-edge docks keep their outer edge) and
// paints the background behind the toolbars. The manager's four edge docks are made with their
// style; TbxBarDockControl places one anywhere. Every operation is a no-op without a manager;
// no layout runs while the manager's layout loads, its LockUpdate is set or its form goes.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <memory>

#include "bars/layout/docklayout.h"
#include "bars/model/types.h"
#include "bars/paint/paintviews.h"

class TbxBarManager;
class TbxDockableBar;
class TbxManagerView;

class TbxDockControl : public QWidget, public TbxPaintedDock {
  Q_OBJECT

 public:
  // An edge dock of the manager's form, registered with the manager as its dock of that style.
  TbxDockControl(QWidget* form, TbxBarDockingStyle style, TbxBarManager* manager);
  ~TbxDockControl() override;

  TbxBarManager* BarManager() const { return manager_; }
  // Unregisters from the old manager, registers with the new one, UpdateAppearance. A manager
  // that goes leaves the dock without one.
  void SetBarManager(TbxBarManager* manager);
  bool AllowDocking() const { return allowDocking_; }
  void SetAllowDocking(bool value) { allowDocking_ = value; }
  // Its own bitmap, tiled behind the toolbars before the manager's and the painter's background.
  const QImage& BackgroundBitmap() const { return backgroundBitmap_; }
  void SetBackgroundBitmap(const QImage& value);

  TbxBarDockingStyle DockingStyle() const override { return layout_.Style(); }
  bool IsEdgeDock() const { return edgeDock_; }
  bool Vertical() const { return layout_.Vertical(); }
  // The client area inside the sunken border, in widget coordinates.
  QRect ClientRect() const;
  QPoint ClientOrigin() const { return ClientRect().topLeft(); }

  // Rows and columns.
  int RowCount() const { return layout_.RowCount(); }
  int ColumnCount(int row) const;
  TbxDockableBar* BarAt(int row, int col) const;
  // False when the window is not docked here.
  bool FindBar(const TbxDockableBar& window, int& row, int& col) const;
  // The column's wanted start along the row (dock client coordinates).
  int ColumnPos(int row, int col) const;
  // A docked window's top-left corner in dock client coordinates (its DockedLeft, DockedTop).
  QPoint ClientPosOf(const TbxDockableBar& window);

  // Docking, undocking and moving; points on the screen.
  // A window that is switching (IsRecreating: its first window, a loaded bar) goes to the bar's
  // stored Row and OneOnRow, so that windows made in any order end on their stored rows: the
  // rows before it are made and wait empty for their bars. Other windows (a drag) go to the row
  // at the point.
  void InsertBar(TbxDockableBar& window, QPoint screenPoint, bool doLayout);
  // Into row `row`, or a new row there; the place along the row from the point.
  void InsertBarAt(TbxDockableBar& window, int row, bool newRow, QPoint screenPoint, bool doLayout);
  void RemoveBar(TbxDockableBar& window, bool doLayout);
  void MoveBar(TbxDockableBar& window, QPoint screenPoint);
  // Every column's wanted start := its window's place.
  void UpdateColPositions();

  // What the drag asks.
  int GetRowAtPoint(QPoint screenPoint, bool& newRow) const;
  int GetColIndexAtPoint(int row, QPoint screenPoint) const;
  // The row's rectangle in dock client coordinates; empty out of range.
  QRect GetRowRect(int row) const;
  // Moves the point across the rows to where GetRowAtPoint maps it back to the row.
  void GetInsertPoint(int row, bool newRow, QPoint& screenPoint) const;
  // The dock's screen rectangle widened by the docking zone (across and, for horizontal docks,
  // along as well).
  QRect GetDockingZoneRect() const;

  // LayoutRows, then UpdateDockSize.
  void UpdateLayout();
  // Far-edge docks keep their outer edge. A changed size ends menu mode of the active toolbar
  // (for a bar dock control: of one in a bar dock control) unless it holds the mouse.
  void UpdateDockSize();
  // The sunken border changed: the toolbars' frames and the layout are computed anew.
  void RecreateBars();
  void RepaintBarControls();

  // Clears the background cache and repaints.
  virtual void UpdateAppearance();
  // The manager's dock colour changed: the dock and its toolbars repaint.
  virtual void UpdateColor();
  // The colour a widget paints its background in (a form's Color).
  static TColor WidgetColor(const QWidget* widget);
  virtual bool CanDock(const TbxDockableBar& window) const;
  virtual int GetDockSize() const;
  virtual bool GetSunkenBorder() const;
  virtual QWidget* GetDockForm() const;
  bool HasBackgroundBitmap() const { return !backgroundBitmap_.isNull(); }
  // Its own bitmap, or a painter that paints backgrounds.
  bool HasBackground() const;

  // What the painters see (only while the dock has a manager).
  const TbxPaintedManager& Manager() const override;
  QSize ClientSize() const override { return ClientRect().size(); }
  // The manager's DockColor unless AutoDockColor is on; then its parent's colour.
  TColor Color() const override;
  bool HasBackgroundPicture() const override { return HasBackgroundBitmap(); }
  std::vector<TbxPaintedDockRow> Rows() const override;
  QImage& BackgroundCache() const override { return backgroundCache_; }
  void DrawBackground(TDC& dc, const TRect& dest, const TRect& source) const override;

 protected:
  // A dock of style dsTop placed by its owner (TbxBarDockControl).
  explicit TbxDockControl(QWidget* parent);
  void SetDockingStyle(TbxBarDockingStyle style);
  bool LayoutLocked() const;

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  // A left double click on the dock starts customizing mode where the manager allows it.
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void LayoutRows();
  // The engine's view of the client size, the drag and the docked windows' bounds.
  void SyncLayout() const;
  TDockColumn* ColumnOf(const TbxDockableBar& window);
  // Screen point to dock client coordinates.
  QPoint ToClient(QPoint screenPoint) const;
  void PlaceStatusBars();
  void LeaveMenuModeOnResize();

  TbxBarManager* manager_ = nullptr;
  QMetaObject::Connection managerGone_;
  bool allowDocking_ = true;
  bool edgeDock_ = false;
  bool laying_ = false;
  QImage backgroundBitmap_;
  mutable QImage backgroundCache_;
  std::unique_ptr<TbxManagerView> managerView_;
  mutable TDockLayout layout_{dsTop};
};
