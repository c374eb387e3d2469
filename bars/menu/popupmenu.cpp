/*
 * Holds a popup menu's links and runs them as a blocking call. Popup has the links create their
 * window, passes it the placement and drop-down settings, shows it and spins a local event loop
 * until the window reports ClosedUp. PopupAsDropDown sets its parameters as members around that
 * call and clears them afterwards.
 */
#include "bars/menu/popupmenu.h"

#include <QEventLoop>
#include <QPointer>
#include <QWidget>

#include "bars/menu/submenucontrol.h"
#include "bars/model/manager.h"
#include "bars/model/managerlist.h"
#include "platform/core/restoreonthrow.h"

TbxBarPopupMenu::TbxBarPopupMenu(QObject* owner, TbxBarManager* manager)
    : QObject(owner), manager_(manager ? manager : &ManagerForOwner(owner)) {
  links_ = std::make_unique<TbxBarItemLinks>(manager_, TbxLinksOwner{nullptr, nullptr, this});
  links_->SetUseRecentItems(false);
  manager_->AddPopupMenu(this);
}

TbxBarPopupMenu::~TbxBarPopupMenu() {
  // The window refers to the links, so it closes before they are freed.
  TbxBarSubMenuControl::CloseMenuOf(*links_);
  links_.reset();
  if (manager_) manager_->RemovePopupMenu(this);
}

void TbxBarPopupMenu::Popup(QPoint pos) {
  // A bar control on the links means that a menu window already shows them.
  if (!manager_ || links_->BarControl()) return;
  // A grab held elsewhere would keep mouse input away from the menu.
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  const QPointer<TbxBarSubMenuControl> menu =
      static_cast<TbxBarSubMenuControl*>(links_->CreateBarControl());
  if (!menu) return;
  // The menu goes when the loop ends by a quit request or an exception.
  const auto closeMenu = [&menu] {
    // Runs after the loop and also on a throw; the closing test makes it harmless once the menu
    // has closed normally.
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
  menu->SetFlipSize(ownerWidth_, ownerHeight_);
  if (!excludeRect_.IsEmpty()) menu->MenuMode().SetOwner(nullptr, excludeRect_);
  menu->SetAnimate(allowAnimation_);
  menu->ShowMenuWindow();
  // A handler may close the menu during ShowMenuWindow. quit() on a loop not yet running is lost,
  // so without the flag exec would wait for good.
  if (open) loop.exec();
  closeMenu();
}

void TbxBarPopupMenu::PopupAsDropDown(QPoint pos, const TRect& excludeRect, bool allowAnimation,
                                      int ownerHeight, int ownerWidth) {
  excludeRect_ = excludeRect;
  allowAnimation_ = allowAnimation;
  ownerHeight_ = ownerHeight;
  ownerWidth_ = ownerWidth;
  // Covers a throw from Popup; the call at the end covers the normal return.
  const TRestoreOnThrow resetOnThrow([this] { ResetDropDown(); });
  Popup(pos);
  ResetDropDown();
}

void TbxBarPopupMenu::ResetDropDown() {
  excludeRect_ = {};
  allowAnimation_ = true;
  ownerHeight_ = 0;
  ownerWidth_ = 0;
}

void TbxBarPopupMenu::BindMenuWindow(TbxBarSubMenuControl& window) {
  connect(&window, &TbxBarSubMenuControl::Shown, this, [this] {
    isOpen_ = true;
    if (OnPopup) OnPopup(*this);
  });
  connect(&window, &TbxBarSubMenuControl::ClosedUp, this, [this] {
    isOpen_ = false;
    if (OnCloseUp) OnCloseUp(*this);
  });
}

void TbxBarPopupMenu::SetUseRecentItems(bool value) {
  if (value == useRecentItems_) return;
  useRecentItems_ = value;
  links_->SetUseRecentItems(value);
}

QFont TbxBarPopupMenu::Font() const {
  return useOwnFont_ || !manager_ ? font_ : manager_->Fonts().Font();
}

void TbxBarPopupMenu::SetFont(const QFont& value) {
  font_ = value;
  useOwnFont_ = true;
}

void TbxBarPopupMenu::SetUseOwnFont(bool value) {
  if (value == useOwnFont_) return;
  // Switched on, the own font starts as a copy of the manager's instead of an old or default one.
  if (manager_) font_ = manager_->Fonts().Font();
  useOwnFont_ = value;
}
