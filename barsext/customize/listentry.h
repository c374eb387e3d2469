#pragma once
// The form's lists keep the object an entry stands for (a bar, an item) in the entry's data.
#include <QListWidget>
#include <string>

#include "platform/text/wintext.h"

template <class T>
T* EntryObject(const QModelIndex& index) {
  return reinterpret_cast<T*>(index.data(Qt::UserRole).value<quintptr>());
}

template <class T>
T* EntryObject(const QListWidget& list, int row) {
  const QListWidgetItem* entry = list.item(row);
  return entry ? EntryObject<T>(list.indexFromItem(entry)) : nullptr;
}

inline void AddEntry(QListWidget& list, const std::string& text, const void* object) {
  auto* entry = new QListWidgetItem(wintext::ToQt(text), &list);
  entry->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(object)));
}
