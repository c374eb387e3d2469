#pragma once
// Walks an accessibility tree depth first, as an assistive technology searches it.
#include <QAccessible>
#include <functional>

inline QAccessibleInterface* FindAccessible(
    QAccessibleInterface* root, const std::function<bool(QAccessibleInterface*)>& matches) {
  if (!root) return nullptr;
  if (matches(root)) return root;
  for (int i = 0; i < root->childCount(); ++i)
    if (QAccessibleInterface* found = FindAccessible(root->child(i), matches)) return found;
  return nullptr;
}
