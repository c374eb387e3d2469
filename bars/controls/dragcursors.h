#pragma once
// The four cursors of the bar framework, drawn by the program: moving and copying an item or a
// bar, a place that takes no drop, and resizing an edit item while customizing. They exist
// between the framework's start and end; outside that BarCursor answers the arrow.
#include <QCursor>

enum TbxBarCursor : int {
  crbxBarDrag = 1041,
  crbxBarDragCopy = 1042,
  crbxBarDragNoDrop = 1043,
  crbxBarEditSizing = 1044
};

void LoadBarCursors();
void FreeBarCursors();
QCursor BarCursor(TbxBarCursor id);
