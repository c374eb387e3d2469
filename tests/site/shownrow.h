#pragma once
// A row of the remote browser as the user reads it: its name followed by the mark of the other
// code page, where it has one (the mark is not part of the name's text, which a rename edits).
#include <QTreeWidgetItem>

inline QString ShownRow(const QTreeWidgetItem* item) {
  const QVariant accessible = item->data(0, Qt::AccessibleTextRole);
  return accessible.isValid() ? accessible.toString() : item->text(0);
}
