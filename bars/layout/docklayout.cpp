/*
 * Turns the wanted positions of docked bars into window rectangles, and maps a point across the
 * dock to the row a drop goes to. The column Bounds written by LayoutRow are the shared state: row
 * thickness, dock size, row spans and drop zones are worked out from them, so those answers match
 * the present Rows and ClientSize only after LayoutRows has run. GetRowZone, GetRowAtPoint and
 * GetInsertPoint rely on one zone geometry and have to change together.
 */
#include "bars/layout/docklayout.h"

#include <algorithm>

int TDockLayout::RowThickness(int row) const {
  int thickness = 0;
  for (const TDockColumn& col : Rows[row])
    thickness = std::max(thickness, Vertical() ? col.Bounds.Width() : col.Bounds.Height());
  return thickness;
}

int TDockLayout::GetDockSize() const {
  int size = 0;
  for (int r = 0; r < RowCount(); ++r) size += RowThickness(r);
  return size;
}

int TDockLayout::DockExtent() const {
  const int size = GetDockSize();
  return size > 0 && SunkenBorder ? size + 2 : size;
}

void TDockLayout::GetRowSpan(int row, int& start, int& end) const {
  start = end = 0;
  if (row < 0 || row >= RowCount()) return;
  // With a client 60 across and rows 20 and 30 thick, row 1 spans 30 to 60 and row 0 spans 10 to
  // 30 here; the other branch gives 20 to 50 and 0 to 20.
  if (Dragging && FarEdge()) {
    end = ClientSize.Across(Vertical());
    for (int r = RowCount() - 1; r > row; --r) end -= RowThickness(r);
    start = end - RowThickness(row);
  } else {
    for (int r = 0; r < row; ++r) start += RowThickness(r);
    end = start + RowThickness(row);
  }
}

void TDockLayout::GetRowZone(int row, int part, int& start, int& end) const {
  const int across = ClientSize.Across(Vertical());
  const int dock = GetDockSize();
  int spanStart = 0, spanEnd = 0;
  if (row < 0) {
    spanStart = FarEdge() ? across - dock - kZoneWidth : -kZoneWidth;
    spanEnd = spanStart + kZoneWidth;
  } else if (row >= RowCount()) {
    spanStart = FarEdge() ? across : dock;
    spanEnd = spanStart + kZoneWidth;
  } else {
    GetRowSpan(row, spanStart, spanEnd);
  }
  // The gap is (23 - 5) / 2 = 9, so a 30-pixel row at 0 splits at 9 and 14. A far-edge dock
  // measures from the span's end and splits it at 16 and 21.
  const int gap = (kZoneWidth - 5) / 2;
  const int bandStart = FarEdge() ? spanEnd - gap - 5 : spanStart + gap;
  const int bandEnd = bandStart + 5;
  if (part == 0) {
    start = spanStart;
    end = bandStart;
  } else if (part == 1) {
    start = bandStart;
    end = bandEnd;
  } else {
    start = bandEnd;
    end = spanEnd;
  }
}

int TDockLayout::GetRowAtPoint(int across, bool& newRow) const {
  newRow = true;
  if (Rows.empty()) return 0;
  for (int row = -1; row <= RowCount(); ++row) {
    for (int part = 0; part < 3; ++part) {
      int start = 0, end = 0;
      GetRowZone(row, part, start, end);
      if (across < start || across >= end) continue;
      // Part 0 joins its own row, the band opens a new row after it, and part 2 joins the next
      // row. With two 23-pixel rows on a near-edge dock, 3 gives row 0, 11 a new row 1 and 16 the
      // existing row 1.
      const int result = part == 0 ? row : row + 1;
      newRow = part == 1 || result >= RowCount();
      return result;
    }
  }
  return across < GetDockSize() ? 0 : RowCount();
}

int TDockLayout::GetColIndexAtPoint(int row, int along) const {
  if (row < 0 || row >= RowCount()) return 0;
  const TDockRow& cols = Rows[row];
  // Expects StoredPos to rise along the row: with 0, 100 and 200, a point at 120 gives index 2,
  // and one past them all appends.
  for (int i = 0; i < static_cast<int>(cols.size()); ++i)
    if (cols[i].StoredPos >= along) return i;
  return static_cast<int>(cols.size());
}

int TDockLayout::GetInsertPoint(int row, bool newRow) const {
  int start = 0, end = 0;
  if (newRow) {
    GetRowZone(row - 1, 1, start, end);
    return (start + end) / 2;
  }
  // The middle of a span around the row's start whose halves are as long as part 0: the start.
  int zeroStart = 0, zeroEnd = 0;
  GetRowZone(row, 0, zeroStart, zeroEnd);
  return zeroStart;
}

void TDockLayout::LayoutRows() {
  // Outside a far-edge drag a row starts after the thicknesses of the rows before it, which
  // LayoutRow has just rewritten, so the order matters.
  for (int r = 0; r < RowCount(); ++r) {
    if (Rows[r].empty()) continue;
    int start = 0, end = 0;
    GetRowSpan(r, start, end);
    LayoutRow(Rows[r], start);
  }
}

namespace {

struct TColumnPlan {
  int MinLen = 0, FullLen = 0, NcAlong = 0, NcAcross = 0;
  int Start = 0, Length = 0, Across = 0;
};

}  // namespace

void TDockLayout::LayoutRow(TDockRow& row, int offset) {
  const bool vertical = Vertical();
  const int length = ClientSize.Along(vertical);
  const int count = static_cast<int>(row.size());
  std::vector<TColumnPlan> plan(count);
  int sum = 0;
  for (int k = 0; k < count; ++k) {
    const TDockedBar& bar = *row[k].Bar;
    TColumnPlan& p = plan[k];
    row[k].Truncated = false;
    p.NcAlong = bar.Frame().Along(vertical);
    p.NcAcross = bar.Frame().Across(vertical);
    p.MinLen = bar.MinLength() + p.NcAlong;
    p.FullLen = bar.FullLength() + p.NcAlong;
    // A bar that can shrink needs room for the mark once it does, so a minimum of 40 becomes 51.
    if (!bar.ShowsMark() && p.MinLen != p.FullLen) p.MinLen += kMarkWidth;
    sum += p.FullLen;
  }
  // Truncated has to be settled before this is called, because it decides whether the mark's room
  // comes off the client length.
  auto acrossFor = [&](int k, int len) {
    int client = len - plan[k].NcAlong;
    if (row[k].Truncated && !PainterReservesMark) client -= kMarkWidth;
    return row[k].Bar->AcrossFor(client);
  };
  auto sumBefore = [&](int k, bool full) {
    int s = 0;
    for (int j = 0; j < k; ++j) s += full ? plan[j].FullLen : plan[j].MinLen;
    return s;
  };
  int thickness = 0;
  if (row[0].Bar->WholeRow()) {
    TColumnPlan& p = plan[0];
    p.Start = 0;
    p.Length = std::max(length, p.MinLen);
    row[0].Truncated = !row[0].Bar->Wraps() && p.Length < p.FullLen;
    p.Across = acrossFor(0, p.Length) + p.NcAcross;
    thickness = p.Across;
  } else if (length < sum) {
    int remain = length;
    // Works from the last bar back, with remain as the free length up to it. In a row of 200, two
    // bars of minimum 50 and full 150, wanted at 0 and 150, end as 150 at 0 and 50 at 150.
    for (int k = count - 1; k >= 0; --k) {
      TColumnPlan& p = plan[k];
      const TDockedBar& bar = *row[k].Bar;
      int pos = std::clamp(row[k].Pos, sumBefore(k, false),
                           std::max(sumBefore(k, false), sumBefore(k, true)));
      // The bar after the dragged one is pushed to where that one ends at full length, and its
      // wanted position keeps the push.
      if (k > 0 && row[k - 1].Dragged) {
        pos = std::max(row[k - 1].Pos, sumBefore(k - 1, false)) + plan[k - 1].FullLen;
        row[k].Pos = pos;
      }
      if (remain - pos < p.FullLen) {
        p.Length = std::max(p.MinLen, remain - pos);
        row[k].Truncated = !(bar.Wraps() || p.MinLen == p.FullLen);
        p.Across = acrossFor(k, p.Length);
      } else {
        p.Length = p.FullLen;
        p.Across = bar.Wraps() ? acrossFor(k, p.Length) : bar.FullAcross();
      }
      if (k == 0) p.Length = std::max(p.Length, remain);
      p.Start = std::clamp(remain - p.Length, sumBefore(k, false),
                           std::max(sumBefore(k, false), sumBefore(k, true)));
      remain -= p.Length;
      p.Across += p.NcAcross;
      thickness = std::max(thickness, p.Across);
    }
  } else {
    int limit = length;
    for (int k = count - 1; k >= 0; --k) {
      TColumnPlan& p = plan[k];
      const TDockedBar& bar = *row[k].Bar;
      p.Length = p.FullLen;
      p.Across = (bar.Wraps() ? acrossFor(k, p.Length) : bar.FullAcross()) + p.NcAcross;
      p.Start = row[k].Pos;
      // A bar that would run into the next one slides back: in a row of 300, a last bar of 100
      // wanted at 250 goes to 200.
      if (p.Start + p.Length > limit) p.Start = limit - p.Length;
      p.Start = std::max(p.Start, sumBefore(k, true));
      limit = p.Start;
      thickness = std::max(thickness, p.Across);
    }
  }
  for (int k = 0; k < count; ++k) {
    if (!row[k].Bar->UseRestSpace()) continue;
    TColumnPlan& p = plan[k];
    p.Start = k == 0 ? 0 : plan[k - 1].Start + plan[k - 1].Length;
    const int next = k + 1 < count ? plan[k + 1].Start : length;
    p.Length = std::max(p.MinLen, next - p.Start);
  }
  for (int k = 0; k < count; ++k) {
    TColumnPlan& p = plan[k];
    if (k == count - 1 && row[k].Truncated) p.Length = std::max(p.MinLen, length - p.Start);
    const TBarSize size = TBarSize::Oriented(p.Length, thickness, vertical);
    row[k].Bounds = vertical ? Bounds(offset, p.Start, size.Width, size.Height)
                             : Bounds(p.Start, offset, size.Width, size.Height);
  }
}

TRect TDockLayout::UpdateDockBounds(const TRect& bounds) const {
  TRect result = bounds;
  const int extent = DockExtent();
  switch (style_) {
    case dsLeft:
      result.Right = result.Left + extent;
      break;
    case dsRight:
      // A right dock at 770 to 800 whose extent becomes 50 moves to 750 to 800.
      result.Left = result.Right - extent;
      break;
    case dsBottom:
      result.Top = result.Bottom - extent;
      break;
    default:
      result.Bottom = result.Top + extent;
      break;
  }
  return result;
}
