#pragma once
// The accessible interface of an item control: a menu item, a toolbar button, an edit or a
// combo. Its parent is the bar window; a sub item whose menu is open has that menu window as
// its one child. The press action runs the control as a click or Enter does: a command runs, a
// sub-menu or drop-down opens, an editor takes the focus. Extended items derive from it.
#include <QAccessibleInterface>
#include <QPointer>

class TCustombxBarControl;
class TbxBarItemControl;

class TbxAccessibleItem : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  explicit TbxAccessibleItem(TbxBarItemControl& control);

  bool isValid() const override;
  QObject* object() const override;
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int index) const override;
  int childCount() const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text t, const QString& text) override;
  QRect rect() const override;
  QAccessible::Role role() const override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;
  QStringList keyBindingsForAction(const QString& actionName) const override;

 protected:
  // nullptr once the control went.
  TbxBarItemControl* Control() const { return control_.data(); }
  TCustombxBarControl* Window() const;
  // The value an edit, combo or extended item shows; empty for the others.
  virtual QString Value() const;

 private:
  QWidget* OpenedMenu() const;
  // "Alt+" and the caption's accelerator letter; empty without one.
  QString Mnemonic() const;

  QPointer<TbxBarItemControl> control_;
};
