#pragma once
// The group separator drawn before a control: a child of the bar window's interface, with no
// object of its own, valid while that control lives.
#include <QAccessibleInterface>
#include <QPointer>

class TbxBarItemControl;

class TbxAccessibleSeparator : public QAccessibleInterface {
 public:
  TbxAccessibleSeparator(QWidget& window, TbxBarItemControl& next);

  TbxBarItemControl* Next() const { return next_.data(); }

  bool isValid() const override { return window_ && next_; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text) const override { return {}; }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::Separator; }
  QAccessible::State state() const override;

 private:
  QPointer<QWidget> window_;
  QPointer<TbxBarItemControl> next_;
};
