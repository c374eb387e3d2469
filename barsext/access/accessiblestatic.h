/*
 * Describes items that show something but offer no actions. The progress class adds Qt's value
 * interface, and its text value is derived from the same position.
 */
#pragma once
// Static items read as text; progress items as a progress bar with their position as value.
#include "bars/access/accessibleitem.h"

class TbxAccessibleStatic : public TbxAccessibleItem {
 public:
  using TbxAccessibleItem::TbxAccessibleItem;
  QAccessible::Role role() const override { return QAccessible::StaticText; }
  QStringList actionNames() const override { return {}; }
};

class TbxAccessibleProgress : public TbxAccessibleItem, public QAccessibleValueInterface {
 public:
  using TbxAccessibleItem::TbxAccessibleItem;
  QAccessible::Role role() const override { return QAccessible::ProgressBar; }
  QStringList actionNames() const override { return {}; }
  void* interface_cast(QAccessible::InterfaceType type) override;

  QVariant currentValue() const override;
  // The position is read-only to an assistive technology: a value set here is dropped.
  void setCurrentValue(const QVariant&) override {}
  QVariant maximumValue() const override;
  QVariant minimumValue() const override;
  QVariant minimumStepSize() const override { return 1; }

 protected:
  // Goes through currentValue, so text and number agree; without a progress item the invalid
  // QVariant becomes an empty string.
  QString Value() const override { return currentValue().toString(); }
};
