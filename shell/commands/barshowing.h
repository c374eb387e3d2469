#pragma once
// A toolbar of the main window shown by the user's choice only while it has buttons: an empty
// bar leaves no handle, and it appears once buttons arrive. Every bar of the table has one.
#include <QObject>

class QToolBar;

class TBarShowing : public QObject {
 public:
  explicit TBarShowing(QToolBar* bar);

  // The bar's showing from its user's choice.
  static void SetShown(QToolBar* bar, bool shown);
  // The user's choice: a bar with buttons reports whether it is shown (it may have been closed
  // by hand), an empty one the choice it keeps.
  static bool Shown(QToolBar* bar);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static TBarShowing* Of(QToolBar* bar);
  void Apply();

  QToolBar* bar_;
  bool shown_ = true;
};
