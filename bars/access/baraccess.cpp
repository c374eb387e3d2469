/*
 * Connects the bar classes to Qt's accessibility through one factory function, which must be the
 * same in the install and remove calls.
 */
#include "bars/access/baraccess.h"

#include <QAccessibleWidget>

#include "bars/access/accessiblebarwindow.h"
#include "bars/access/accessibleitem.h"
#include "bars/controls/itemcontrol.h"
#include "bars/dock/dockcontrol.h"
#include "bars/window/barcontrol.h"

namespace {

// Qt tries an object's class name and then those of its base classes, so derived bars and controls
// arrive here under these names.
QAccessibleInterface* BarInterface(const QString& key, QObject* object) {
  if (key == QLatin1String("TCustombxBarControl"))
    return new TbxAccessibleBarWindow(static_cast<TCustombxBarControl&>(*object));
  if (key == QLatin1String("TbxBarItemControl"))
    return new TbxAccessibleItem(static_cast<TbxBarItemControl&>(*object));
  if (key == QLatin1String("TbxDockControl"))
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Grouping);
  // nullptr leaves the object to other factories.
  return nullptr;
}

}  // namespace

void InstallBarAccessibility() { QAccessible::installFactory(BarInterface); }

void RemoveBarAccessibility() { QAccessible::removeFactory(BarInterface); }
