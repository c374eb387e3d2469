/*
 * Passes Qt's accessible value calls on to the spin edit item behind the link control. The item is
 * looked up anew at each call and nothing is cached, so the answers follow its present value,
 * limits and increment.
 */
#include "barsext/access/accessiblespinedit.h"

#include "bars/controls/itemcontrol.h"
#include "barsext/items/spinedit.h"

namespace {

TbxBarSpinEdit* Spin(TbxBarItemControl* control) {
  return control ? dynamic_cast<TbxBarSpinEdit*>(control->Item()) : nullptr;
}

}  // namespace

// With two base classes the value interface lies at its own address inside the object, so it is
// cast before it becomes a void pointer.
void* TbxAccessibleSpinEdit::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
  return TbxAccessibleItem::interface_cast(type);
}

QVariant TbxAccessibleSpinEdit::currentValue() const {
  const TbxBarSpinEdit* spin = Spin(Control());
  // An invalid QVariant tells the caller that there is no value.
  return spin ? QVariant(spin->CurValue()) : QVariant();
}

void TbxAccessibleSpinEdit::setCurrentValue(const QVariant& value) {
  // A disabled spin edit ignores the new value.
  if (TbxBarSpinEdit* spin = Spin(Control()); spin && spin->Enabled())
    spin->SetCurValue(value.toDouble());
}

QVariant TbxAccessibleSpinEdit::maximumValue() const {
  const TbxBarSpinEdit* spin = Spin(Control());
  return spin ? QVariant(spin->MaxValue()) : QVariant();
}

QVariant TbxAccessibleSpinEdit::minimumValue() const {
  const TbxBarSpinEdit* spin = Spin(Control());
  return spin ? QVariant(spin->MinValue()) : QVariant();
}

QVariant TbxAccessibleSpinEdit::minimumStepSize() const {
  const TbxBarSpinEdit* spin = Spin(Control());
  return spin ? QVariant(spin->Increment()) : QVariant();
}
