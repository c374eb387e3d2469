/*
 * Keeps no state of its own: the child comes from the record in TbxMDIMenus and is checked against
 * its window state at each call, and a click acts on the sub-window alone, whose signals then
 * bring the menus up to date.
 */
#include "bars/mdi/mdibuttons.h"

#include <QMdiSubWindow>

#include "bars/mdi/mdimenus.h"
#include "bars/mdi/systemcommands.h"

QMdiSubWindow* MDIButtonsChild(const TbxBarManager& manager) {
  const TbxMDIMenus* menus = TbxMDIMenus::Of(manager);
  QMdiSubWindow* child = menus ? menus->ActiveChild() : nullptr;
  return child && child->isMaximized() && child->systemMenu() ? child : nullptr;
}

bool CanPressMDIButton(const QMdiSubWindow& child, int button) {
  if (button == mbRestore) return true;
  // Every button but restore and minimize is looked up as close; without a system menu both are
  // refused.
  const TSystemCommand command =
      button == mbMinimize ? TSystemCommand::Minimize : TSystemCommand::Close;
  return child.systemMenu() && SystemCommandEnabled(*child.systemMenu(), command);
}

void ClickMDIButton(QMdiSubWindow& child, int button) {
  switch (button) {
    case mbMinimize:
      child.showMinimized();
      break;
    case mbRestore:
      child.showNormal();
      break;
    case mbClose:
      child.close();
      break;
    default:
      break;
  }
}
