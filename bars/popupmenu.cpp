/*
 * Owns the links of a popup menu and shows them in a menu control, running a nested event loop
 * until that control reports it has closed.
 */
#include "bars/popupmenu.h"

#include <QEventLoop>
#include <QPointer>
#include <QWidget>

#include "bars/manager.h"
#include "bars/menu/submenucontrol.h"
#include "platform/restoreonthrow.h"

TbxBarPopupMenu::TbxBarPopupMenu(QObject* owner, TbxBarManager* manager)
    : QObject(owner), manager_(manager) {
  links_ = std::make_unique<TbxBarItemLinks>(manager, TbxLinksOwner{nullptr, nullptr, this});
  links_->SetUseRecentItems(false);
  if (manager_) manager_->AddPopupMenu(this);
}

TbxBarPopupMenu::~TbxBarPopupMenu() {
  // A menu still showing these links is closed before they are freed.
  TbxBarSubMenuControl::CloseMenuOf(*links_);
  links_.reset();
  if (manager_) manager_->RemovePopupMenu(this);
}

void TbxBarPopupMenu::Popup(QPoint pos) {
  if (!manager_ || links_->BarControl()) return;
  // A widget holding the mouse grab would go on receiving the mouse events meant for the menu.
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  // The menu can be deleted while the loop runs; the QPointer then turns null and closeMenu does
  // nothing.
  const QPointer<TbxBarSubMenuControl> menu = new TbxBarSubMenuControl(*manager_, *links_);
  // The menu goes when the loop ends by a quit request or an exception.
  const auto closeMenu = [&menu] {
    if (menu && !menu->IsClosing()) menu->CloseAndFree();
  };
  const TRestoreOnThrow closeOnThrow(closeMenu);
  QEventLoop loop;
  bool open = true;
  connect(menu, &TbxBarSubMenuControl::ClosedUp, &loop, [&] {
    open = false;
    loop.quit();
  });
  menu->SetRequestedPos(pos);
  menu->SetOwnerWindow(qobject_cast<QWidget*>(parent()));
  menu->SetAnimate(true);
  menu->ShowMenuWindow();
  // The menu may already close inside ShowMenuWindow. A quit before exec has no effect, so
  // starting the loop then would wait for a signal that has passed.
  if (open) loop.exec();
  closeMenu();
}

QFont TbxBarPopupMenu::Font() const { return useOwnFont_ || !manager_ ? font_ : manager_->Font(); }

void TbxBarPopupMenu::SetFont(const QFont& value) {
  font_ = value;
  useOwnFont_ = true;
}

void TbxBarPopupMenu::SetUseOwnFont(bool value) {
  if (value == useOwnFont_) return;
  // Switching to the own font starts it from the manager's current one.
  if (manager_) font_ = manager_->Font();
  useOwnFont_ = value;
}
