#pragma once
// The item-class registry: each item class with the control class that shows its links, in
// registration order. A link gets the control of the entry whose item class is exactly its
// item's class; an item class without an entry gets no control.
#include <functional>
#include <memory>
#include <span>
#include <typeinfo>

#include "bars/controls/itemcontrol.h"

class TbxBarItem;

using TbxItemControlFactory =
    std::function<std::unique_ptr<TbxBarItemControl>(TbxBarItemLink& link)>;

void RegisterBarItemClass(const std::type_info& itemClass, TbxItemControlFactory control,
                          bool isPublic);

// An item class with its control class, for a start-up that registers several at once.
struct TbxItemClassEntry {
  const std::type_info& Item;
  TbxItemControlFactory Control;
};
template <class Control>
TbxItemControlFactory ControlOf() {
  return [](TbxBarItemLink& link) { return std::make_unique<Control>(link); };
}
// Registers the classes as public in order; the unregistering goes in reverse order.
void RegisterPublicBarItemClasses(std::span<const TbxItemClassEntry> entries);
void UnregisterBarItemClasses(std::span<const TbxItemClassEntry> entries);
// Removes the first entry of the class; nothing when it has none.
void UnregisterBarItemClass(const std::type_info& itemClass);
int GetPublicBarItemClassCount();
// The item class of the Index-th public entry; nullptr when there is none.
const std::type_info* GetPublicBarItemClass(int index);
// The control for a link of the item; nullptr when its class has no entry.
std::unique_ptr<TbxBarItemControl> CreateRegisteredControl(const TbxBarItem& item,
                                                           TbxBarItemLink& link);
