#pragma once
// A spin edit reads as a spin box whose value an assistive technology may also set.
#include "bars/access/accessibleitem.h"

class TbxAccessibleSpinEdit : public TbxAccessibleItem, public QAccessibleValueInterface {
 public:
  using TbxAccessibleItem::TbxAccessibleItem;
  QAccessible::Role role() const override { return QAccessible::SpinBox; }
  void* interface_cast(QAccessible::InterfaceType type) override;

  QVariant currentValue() const override;
  void setCurrentValue(const QVariant& value) override;
  QVariant maximumValue() const override;
  QVariant minimumValue() const override;
  QVariant minimumStepSize() const override;
};
