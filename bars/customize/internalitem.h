#pragma once
// A run-time item of the framework's own menus: owned by the manager's form, without a
// category, freed by FreeUnusedInternalItems once none of its links is shown.
#include <QWidget>

#include "bars/items/itemnames.h"
#include "bars/model/manager.h"

template <class TItem>
TItem* NewInternalItem(TbxBarManager& manager) {
  auto* item = new TItem(manager.OwnerForm());
  AddInternalItem(item);
  return item;
}
