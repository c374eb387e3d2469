/*
 * Registers with Qt a factory that wraps code editors in TAccessibleCodeEdit.
 */
#include "editor/access/codeeditaccess.h"

#include "editor/access/accessiblecodeedit.h"
#include "editor/control/codeedit.h"

namespace {

QAccessibleInterface* CodeEditInterface(const QString& key, QObject* object) {
  // Null lets Qt try other factories; the name match makes the cast valid.
  if (key != QLatin1String("TCustomCodeEdit")) return nullptr;
  return new TAccessibleCodeEdit(static_cast<TCustomCodeEdit&>(*object));
}

}  // namespace

void InstallCodeEditAccessibility() {
  static const bool installed = (QAccessible::installFactory(CodeEditInterface), true);
  (void)installed;
}
