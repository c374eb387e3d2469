/*
 * Ties the container item's type to a function that makes its link control; registering and
 * unregistering use the same typeid as the key.
 */
#include "barsext/container/containerstartup.h"

#include <typeinfo>

#include "bars/itemclasses.h"
#include "barsext/container/controlcontainercontrol.h"
#include "barsext/container/controlcontaineritem.h"

void RegisterControlContainerItem() {
  RegisterBarItemClass(
      typeid(TbxBarControlContainerItem),
      [](TbxBarItemLink& link) { return std::make_unique<TbxBarControlContainerControl>(link); },
      true);
}

void UnregisterControlContainerItem() {
  UnregisterBarItemClass(typeid(TbxBarControlContainerItem));
}
