/*
 * Supplies the progress item's position and limits to Qt's value interface, reading them from the
 * item at each call and giving an invalid QVariant when the control has no progress item.
 */
#include "barsext/access/accessiblestatic.h"

#include "bars/controls/itemcontrol.h"
#include "barsext/items/staticitem.h"

namespace {

const TbxBarProgressItem* Progress(TbxBarItemControl* control) {
  return control ? dynamic_cast<const TbxBarProgressItem*>(control->Item()) : nullptr;
}

}  // namespace

void* TbxAccessibleProgress::interface_cast(QAccessible::InterfaceType type) {
  // The cast selects the value interface's part of the object; a plain this would give the caller
  // a wrong address.
  if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
  return TbxAccessibleItem::interface_cast(type);
}

QVariant TbxAccessibleProgress::currentValue() const {
  const TbxBarProgressItem* item = Progress(Control());
  return item ? QVariant(item->Position()) : QVariant();
}

QVariant TbxAccessibleProgress::maximumValue() const {
  const TbxBarProgressItem* item = Progress(Control());
  return item ? QVariant(item->Max()) : QVariant();
}

QVariant TbxAccessibleProgress::minimumValue() const {
  const TbxBarProgressItem* item = Progress(Control());
  return item ? QVariant(item->Min()) : QVariant();
}
