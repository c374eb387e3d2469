/*
 * Chooses the accessible interface of an extended link control by its class name, through one
 * factory function that is installed in Qt and later removed by the same pointer.
 */
#include "barsext/access/extaccess.h"

#include "bars/controls/itemcontrol.h"
#include "barsext/access/accessiblecontainer.h"
#include "barsext/access/accessiblespinedit.h"
#include "barsext/access/accessiblestatic.h"

namespace {

// Qt asks with the object's class name and then with those of its base classes; nullptr leaves the
// object to other factories.
QAccessibleInterface* ExtInterface(const QString& key, QObject* object) {
  auto* control = qobject_cast<TbxBarItemControl*>(object);
  if (!control) return nullptr;
  if (key == QLatin1String("TbxBarProgressControl")) return new TbxAccessibleProgress(*control);
  if (key == QLatin1String("TbxBarStaticControl")) return new TbxAccessibleStatic(*control);
  if (key == QLatin1String("TbxBarSpinEditControl")) return new TbxAccessibleSpinEdit(*control);
  if (key == QLatin1String("TbxBarControlContainerControl"))
    return new TbxAccessibleContainer(*control);
  return nullptr;
}

}  // namespace

void InstallBarExtAccessibility() { QAccessible::installFactory(ExtInterface); }

void RemoveBarExtAccessibility() { QAccessible::removeFactory(ExtInterface); }
