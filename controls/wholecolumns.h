#pragma once
// List columns that show their texts whole.
class QTreeView;

// Columns first..last (inclusive) at least as wide as their contents, never narrower than the
// widths they were given.
void WidenColumnsToContents(QTreeView& list, int first, int last);
