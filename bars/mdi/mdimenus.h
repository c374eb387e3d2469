#pragma once
// The main menu of an MDI parent: a form whose client area is a QMdiArea. Its sub-windows'
// widgets are the child forms, each with its own bar manager. While the active child is maximized
// (or whenever a child is active, with the manager's AlwaysMerge) the child's main menu links are
// merged into the parent's main menu and the child's main menu bar is hidden; a maximized child
// also puts its system-menu item first. The state follows the area's activation and the
// children's window states.
#include <QMdiSubWindow>
#include <QObject>
#include <QPointer>
#include <optional>

#include "bars/model/lockupdate.h"

class QMdiArea;
class QWidget;
class TbxBarManager;

class TbxMDIMenus : public QObject {
  Q_OBJECT

 public:
  // Owned by the manager.
  TbxMDIMenus(TbxBarManager& manager, QMdiArea& area);

  // The MDI menus of the manager's form, made when its client area is an MDI area; nullptr for
  // other forms.
  static TbxMDIMenus* Follow(TbxBarManager& manager);
  // The MDI menus the manager has already; nullptr for none.
  static TbxMDIMenus* Of(const TbxBarManager& manager);

  QMdiSubWindow* ActiveChild() const { return activeChild_; }
  void UpdateMDIState();
  void MergeChild(QMdiSubWindow* child, bool merge, bool skipMenus, bool keepLock);

 private:
  void Watch(QMdiSubWindow* child);
  void MergeSystemItem(QMdiSubWindow& child, bool merge);
  void UpdateMerge(QMdiSubWindow* current, bool zoomed, bool wasZoomed);

  TbxBarManager& manager_;
  QMdiArea& area_;
  QPointer<QMdiSubWindow> activeChild_;
  bool zoomed_ = false;
  bool childMenuVisible_ = true;
  // The manager's redraw lock while a merge changes the main menu.
  void Lock();
  void Unlock() { lock_.reset(); }
  std::optional<TbxLockUpdate> lock_;
};
