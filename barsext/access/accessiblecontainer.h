#pragma once
// A control container reads as a group whose one child is the widget it shows.
#include "bars/access/accessibleitem.h"

class TbxAccessibleContainer : public TbxAccessibleItem {
 public:
  using TbxAccessibleItem::TbxAccessibleItem;
  QAccessible::Role role() const override { return QAccessible::Grouping; }
  QStringList actionNames() const override { return {}; }
  int childCount() const override { return Hosted() ? 1 : 0; }
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;

 private:
  // The widget shown over the control; nullptr while none is.
  QWidget* Hosted() const;
};
