#pragma once
// The rows and columns of a dock: the drop zones that decide which row a dragged toolbar takes,
// the column at a point, and the layout of every row (toolbars shrink from the last one back to
// their minimum lengths when a row is too short and return to their wanted places when it grows).
// Pure computation; the dock control applies the bounds it gives.
#include <memory>
#include <vector>

#include "bars/layout/geometry.h"
#include "bars/model/types.h"

// What the row layout asks of a docked toolbar window (client sizes for the dock's style).
class TDockedBar {
 public:
  virtual ~TDockedBar() = default;
  virtual int MinLength() const = 0;
  virtual int FullLength() const = 0;  // all links on one line
  // The client size across for a client length along the row; the full one.
  virtual int AcrossFor(int length) const = 0;
  virtual int FullAcross() const = 0;
  virtual TBarSize Frame() const = 0;  // the window's size beyond its client area
  virtual bool ShowsMark() const = 0;
  virtual bool Wraps() const = 0;  // floating or multi-line
  virtual bool WholeRow() const = 0;
  virtual bool UseRestSpace() const = 0;
};

struct TDockColumn {
  const TDockedBar* Bar = nullptr;
  int Pos = 0;        // the wanted start along the row
  int StoredPos = 0;  // the bar's stored DockedLeft (or DockedTop on vertical docks)
  bool Dragged = false;
  TRect Bounds;  // the window, in dock client coordinates
  bool Truncated = false;
};

using TDockRow = std::vector<TDockColumn>;

class TDockLayout {
 public:
  static constexpr int kZoneWidth = 23;
  static constexpr int kMarkWidth = 11;

  explicit TDockLayout(TbxBarDockingStyle style) : style_(style) {}

  std::vector<TDockRow> Rows;
  TBarSize ClientSize;
  bool Dragging = false;  // a bar is being dragged: far-edge docks stack rows from the far side
  bool SunkenBorder = false;
  bool PainterReservesMark = false;

  TbxBarDockingStyle Style() const { return style_; }
  bool Vertical() const { return IsVerticalStyle(style_); }
  bool FarEdge() const { return style_ == dsRight || style_ == dsBottom; }
  int RowCount() const { return static_cast<int>(Rows.size()); }

  // The row's span across the dock [start, end); empty for an index out of range.
  void GetRowSpan(int row, int& start, int& end) const;
  int RowThickness(int row) const;
  int GetDockSize() const;
  // The dock's thickness with its border.
  int DockExtent() const;
  // Part 0, 1 (the 5-pixel band) or 2 of the drop zone of a row (-1 before the first, RowCount
  // after the last), across the dock.
  void GetRowZone(int row, int part, int& start, int& end) const;
  // The row a point across the dock drops into, and whether a new row is made there.
  int GetRowAtPoint(int across, bool& newRow) const;
  int GetColIndexAtPoint(int row, int along) const;
  // A point across the dock that GetRowAtPoint maps back to the row.
  int GetInsertPoint(int row, bool newRow) const;
  void LayoutRows();
  // The dock's bounds for its new size: far-edge docks keep their outer edge.
  TRect UpdateDockBounds(const TRect& bounds) const;

 private:
  void LayoutRow(TDockRow& row, int offset);

  TbxBarDockingStyle style_;
};
