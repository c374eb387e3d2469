/*
 * Keeps the parent's main menu in step with the area's current sub-window. Activation, a changed
 * window state and a destroyed child all lead to UpdateMDIState, which compares the area with the
 * remembered activeChild_ and zoomed_. UpdateMerge then takes the old child's links out before it
 * puts the new child's in, both through MergeChild. The redraw lock is taken at the first change
 * to the menu and is gone when UpdateMerge returns, so the menu bar can be laid out after it.
 */
#include "bars/mdi/mdimenus.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScopeGuard>
#include <QTimer>

#include "bars/items/item.h"
#include "bars/mdi/systemmenuitem.h"
#include "bars/model/bar.h"
#include "bars/model/link.h"
#include "bars/model/links.h"
#include "bars/model/manager.h"
#include "bars/model/managerlist.h"

namespace {

TbxBarManager* ChildManager(const QMdiSubWindow& child) {
  return child.widget() ? GetBarManagerOfForm(child.widget()) : nullptr;
}

// MergeSystemItem puts its item at position 0, so only that link is looked at; an ordinary item
// there gives nullptr and stays untouched.
TSystemMenuSubItem* FirstSystemItem(const TbxBar& menu) {
  const TbxBarItemLink* first = menu.ItemLinks().Items(0);
  return first ? qobject_cast<TSystemMenuSubItem*>(first->Item()) : nullptr;
}

}  // namespace

TbxMDIMenus::TbxMDIMenus(TbxBarManager& manager, QMdiArea& area)
    : QObject(&manager), manager_(manager), area_(area) {
  connect(&area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* child) {
    Watch(child);
    UpdateMDIState();
  });
  // The signal reports later activations only, so children already in the area are watched here.
  for (QMdiSubWindow* child : area.subWindowList()) Watch(child);
  UpdateMDIState();
}

TbxMDIMenus* TbxMDIMenus::Of(const TbxBarManager& manager) {
  return manager.findChild<TbxMDIMenus*>(QString(), Qt::FindDirectChildrenOnly);
}

TbxMDIMenus* TbxMDIMenus::Follow(TbxBarManager& manager) {
  if (TbxMDIMenus* menus = Of(manager)) return menus;
  QWidget* form = manager.OwnerForm();
  auto* area = form ? form->findChild<QMdiArea*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
  return area ? new TbxMDIMenus(manager, *area) : nullptr;
}

void TbxMDIMenus::Watch(QMdiSubWindow* child) {
  if (!child) return;
  // Watch runs at every activation of a child; the unique connection keeps one state change from
  // running the update several times.
  connect(child, &QMdiSubWindow::windowStateChanged, this, &TbxMDIMenus::UpdateMDIState,
          Qt::UniqueConnection);
  // A child that goes leaves the merge; the area knows its next child only afterwards.
  connect(child, &QObject::destroyed, this,
          [this] { QTimer::singleShot(0, this, &TbxMDIMenus::UpdateMDIState); });
}

void TbxMDIMenus::UpdateMDIState() {
  QMdiSubWindow* current = area_.currentSubWindow();
  const bool zoomed = current && current->isMaximized();
  const bool wasZoomed = zoomed_;
  zoomed_ = zoomed;
  const bool changed = current != activeChild_ || zoomed != wasZoomed;
  // UpdateMerge still needs the old child in activeChild_, so that is replaced only afterwards.
  UpdateMerge(current, zoomed, wasZoomed);
  activeChild_ = current;
  // The merge ran under the redraw lock; the main menu bar lays out its links and the child's
  // buttons now.
  if (changed) manager_.UpdateMainMenuLayout();
}

void TbxMDIMenus::UpdateMerge(QMdiSubWindow* current, bool zoomed, bool wasZoomed) {
  // MergeChild has early returns that leave the lock held, so it is released here on every way
  // out.
  const auto unlock = qScopeGuard([this] { Unlock(); });
  if (current == activeChild_) {
    // With AlwaysMerge the menus stay merged in either window state, so they are skipped and only
    // the system item comes or goes.
    if (zoomed != wasZoomed) MergeChild(current, zoomed, manager_.Options.AlwaysMerge, false);
  } else {
    // Keeps the lock, so the bar is not redrawn between the two children.
    MergeChild(activeChild_, false, false, true);
    MergeChild(current, true, false, false);
  }
}

void TbxMDIMenus::Lock() {
  if (!lock_) lock_.emplace(manager_);
}

void TbxMDIMenus::MergeSystemItem(QMdiSubWindow& child, bool merge) {
  TbxBar& menu = *manager_.MainMenuBar();
  if (merge && child.isMaximized() && child.systemMenu()) {
    Lock();
    auto* item = new TSystemMenuSubItem(manager_.OwnerForm(), child);
    menu.ItemLinks().AddItem(item);
    menu.ItemLinks().Move(menu.ItemLinks().Count() - 1, 0);
  } else if (!merge) {
    if (TSystemMenuSubItem* item = FirstSystemItem(menu)) {
      Lock();
      delete item;
    }
  }
}

void TbxMDIMenus::MergeChild(QMdiSubWindow* child, bool merge, bool skipMenus, bool keepLock) {
  if (!child || !child->widget() || !manager_.MainMenuBar()) return;
  TbxBar& menu = *manager_.MainMenuBar();
  // Comes before the checks below, so a child without a main menu of its own still gets its system
  // item.
  MergeSystemItem(*child, merge);
  TbxBarManager* childManager = ChildManager(*child);
  TbxBar* childMenu = childManager ? childManager->MainMenuBar() : nullptr;
  if (skipMenus || !childMenu) return;
  if (merge && (manager_.Options.AlwaysMerge || child->isMaximized())) {
    // Remembered for the way back: a bar that was hidden before the merge stays hidden after it.
    childMenuVisible_ = childMenu->Visible();
    if (manager_.Events.OnMenuMerge) {
      manager_.Events.OnMenuMerge(manager_, *childManager, true);
    } else {
      Lock();
      for (int i = 0; i < childMenu->ItemLinks().Count(); ++i)
        menu.ItemLinks().Add()->Assign(*childMenu->ItemLinks().Items(i));
      Unlock();
    }
    childMenu->SetVisible(false);
    return;
  }
  // Also reached with `merge` set, for a child that is not maximized while AlwaysMerge is off.
  Lock();
  TbxBarItemLinks& links = menu.ItemLinks();
  // Runs backwards because a deletion shifts the links after it; the item's manager tells the
  // child's links from the parent's own.
  for (int i = links.Count() - 1; i >= 0; --i)
    if (links.Items(i)->Item() && links.Items(i)->Item()->BarManager() == childManager)
      links.Delete(i);
  if (!keepLock) Unlock();
  if (manager_.Events.OnMenuMerge) manager_.Events.OnMenuMerge(manager_, *childManager, false);
  if (!manager_.Options.AlwaysMerge && !childMenu->Visible())
    childMenu->SetVisible(childMenuVisible_);
}
