/*
 * Fits the columns one by one and puts back the earlier width where fitting made one narrower.
 */
#include "controls/wholecolumns.h"

#include <QTreeView>

void WidenColumnsToContents(QTreeView& list, int first, int last) {
  for (int column = first; column <= last; ++column) {
    const int given = list.columnWidth(column);
    list.resizeColumnToContents(column);
    if (list.columnWidth(column) < given) list.setColumnWidth(column, given);
  }
}
