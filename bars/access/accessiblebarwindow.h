#pragma once
// The accessible interface of a bar window: the main menu bar, a toolbar or a menu window. Its
// children are the controls of the links it can show, in their order, each after the separator
// of a group it begins. A menu window's parent is the control that opened it.
#include <QAccessibleWidget>
#include <unordered_map>

class TCustombxBarControl;
class TbxBarItemControl;

class TbxAccessibleBarWindow : public QAccessibleWidget {
 public:
  explicit TbxAccessibleBarWindow(TCustombxBarControl& window);
  ~TbxAccessibleBarWindow() override;

  QAccessible::Role role() const override;
  QString text(QAccessible::Text t) const override;
  QAccessible::State state() const override;
  QAccessibleInterface* parent() const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;

 private:
  TCustombxBarControl& Bar() const;
  std::vector<QAccessibleInterface*> Children() const;
  QAccessibleInterface* SeparatorBefore(TbxBarItemControl& control) const;

  // The separators made so far, by the control they stand before.
  mutable std::unordered_map<const TbxBarItemControl*, QAccessible::Id> separators_;
};
