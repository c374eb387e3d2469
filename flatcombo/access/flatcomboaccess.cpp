/*
 * Describes combo boxes to assistive technology through Qt's accessibility framework. A factory
 * registered with Qt wraps a combo in an adapter, which keeps no copy of its state but asks the
 * live widget at each query.
 */
#include "flatcombo/access/flatcomboaccess.h"

#include <QAccessibleWidget>

#include "flatcombo/customcombobox.h"
#include "platform/text/wintext.h"

namespace {

class TbxfAccessibleComboBox : public QAccessibleWidget {
 public:
  explicit TbxfAccessibleComboBox(TbxfCustomComboBox& combo)
      : QAccessibleWidget(&combo, QAccessible::ComboBox) {}

  TbxfCustomComboBox& Combo() const { return static_cast<TbxfCustomComboBox&>(*widget()); }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return wintext::ToQt(Combo().Text());
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = Combo().DroppedDown();
    s.collapsed = !s.expanded;
    s.editable = Combo().Style() == dcsDropDown;
    return s;
  }

  QStringList actionNames() const override {
    return Combo().isEnabled() ? QStringList{showMenuAction()} : QStringList{};
  }

  void doAction(const QString& actionName) override {
    if (actionName != showMenuAction()) {
      QAccessibleWidget::doAction(actionName);
      return;
    }
    // A client may send the action without consulting actionNames, so a disabled combo is checked
    // for again here.
    if (!Combo().isEnabled()) return;
    if (Combo().DroppedDown())
      Combo().CloseUp();
    else
      Combo().DropDown();
  }
};

QAccessibleInterface* ComboInterface(const QString& key, QObject* object) {
  // Qt offers an object's class name, then those of its base classes; null leaves the object to
  // other factories.
  if (key != QLatin1String("QWidget")) return nullptr;
  auto* combo = dynamic_cast<TbxfCustomComboBox*>(object);
  return combo ? new TbxfAccessibleComboBox(*combo) : nullptr;
}

}  // namespace

void InstallFlatComboAccessibility() {
  // The static's initializer runs on the first call only, so later calls register nothing.
  static const bool installed = (QAccessible::installFactory(ComboInterface), true);
  (void)installed;
}
