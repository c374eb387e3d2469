#pragma once
// The first entry of an MDI parent's main menu while a maximized child is active: it shows the
// child's window icon and opens the child's system menu rebuilt as bar items, whose buttons
// trigger the system menu's actions. The items it makes are its own and go with it.
#include <QMdiSubWindow>
#include <QPointer>
#include <vector>

#include "bars/items/subitem.h"

class QMenu;

class TSystemMenuSubItem : public TbxBarSubItem {
  Q_OBJECT

 public:
  TSystemMenuSubItem(QObject* owner, QMdiSubWindow& child);
  ~TSystemMenuSubItem() override;

  QMdiSubWindow* Child() const { return child_; }
  // Fills the links from the child's system menu again.
  void Rebuild();
  void Click() override;

 private:
  void FillFrom(const QMenu& menu, TbxBarItemLinks& links);
  void FreeMadeItems();

  QPointer<QMdiSubWindow> child_;
  std::vector<QPointer<TbxBarItem>> madeItems_;
};
