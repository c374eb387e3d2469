/*
 * Exposes the hosted widget's own accessible interface as the container's child at index 0.
 */
#include "barsext/access/accessiblecontainer.h"

#include <QWidget>

#include "barsext/container/controlcontainercontrol.h"
#include "barsext/container/controlcontaineritem.h"

// HasShownHostedControl stays true after the first showing, so for a widget taken away since then
// the nullptr comes from Container().Control().
QWidget* TbxAccessibleContainer::Hosted() const {
  auto* control = qobject_cast<TbxBarControlContainerControl*>(Control());
  return control && control->HasShownHostedControl() ? control->Container().Control() : nullptr;
}

QAccessibleInterface* TbxAccessibleContainer::child(int index) const {
  QWidget* hosted = Hosted();
  return index == 0 && hosted ? QAccessible::queryAccessibleInterface(hosted) : nullptr;
}

int TbxAccessibleContainer::indexOfChild(const QAccessibleInterface* child) const {
  QWidget* hosted = Hosted();
  return child && hosted && child->object() == hosted ? 0 : -1;
}
