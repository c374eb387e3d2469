/*
 * Turns the layout tables into Qt menus that share the commands' actions. The menu bar is built
 * first, because a popup may take in one of its menus by path, found through menus_. That map
 * holds menu-bar menus by path and popup sub-menus by id, and Menu looks in it for both.
 */
#include "shell/commands/commandmenus.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <map>

#include "platform/wintext.h"
#include "shell/commands/commandactions.h"
#include "shell/commands/commandlayout.h"
#include "shell/commands/commandregistry.h"

TCommandMenus::TCommandMenus(QMainWindow& window, const TCommandRegistry& commands,
                             const TCommandActions& actions, std::function<void()> aboutToShow)
    : window_(window), actions_(actions), aboutToShow_(std::move(aboutToShow)) {
  BuildMenuBar(commands);
  pagesPopup_ = BuildPopup(PagesPopupItems());
  treePopup_ = BuildPopup(TreePopupItems());
  editPopup_ = BuildPopup(EditPopupItems());
}

void TCommandMenus::CallBackOnShow(QMenu* menu) {
  QObject::connect(menu, &QMenu::aboutToShow, &window_, aboutToShow_);
}

void TCommandMenus::BuildMenuBar(const TCommandRegistry& commands) {
  // Sub-menus that follow a command, in table order, by that command's id.
  std::multimap<std::string, QMenu*> following;
  // Sub-menus without a command to follow are added in this loop, before the command loop runs,
  // and so stand atop their parent.
  for (const TMenuDef& def : MenuTable()) {
    const size_t slash = def.Path.rfind('/');
    QMenu* menu = nullptr;
    if (slash == std::string::npos) {
      menu = window_.menuBar()->addMenu(wintext::ToQt(def.Caption));
    } else if (def.After.empty()) {
      menu = menus_.at(def.Path.substr(0, slash))->addMenu(wintext::ToQt(def.Caption));
    } else {
      // The constructor's parent only owns the menu; it is shown in the parent once addMenu is
      // called after its command below.
      menu = new QMenu(wintext::ToQt(def.Caption), menus_.at(def.Path.substr(0, slash)));
      following.emplace(def.After, menu);
    }
    menu->setObjectName(QString::fromStdString(def.Id));
    menus_[def.Path] = menu;
    CallBackOnShow(menu);
  }
  for (const TCommand& command : commands.Commands()) {
    if (command.Menu.empty()) continue;
    QMenu* menu = menus_.at(command.Menu);
    // The check for an empty menu avoids a separator at the very top.
    if (MenuGroupStarts().count(command.Id) && !menu->isEmpty()) menu->addSeparator();
    menu->addAction(actions_.Action(command.Id));
    // A multimap keeps equal keys in insertion order, so sub-menus behind one command appear in
    // table order.
    const auto [first, last] = following.equal_range(command.Id);
    for (auto it = first; it != last; ++it) menu->addMenu(it->second);
  }
}

// Items are command ids, "-" for a separator, sub-menu ids or menu-bar menu paths; ids of none of
// these are left out.
QMenu* TCommandMenus::BuildPopup(const std::vector<std::string>& items) {
  auto* popup = new QMenu(&window_);
  for (const std::string& item : items) {
    if (item == "-") {
      popup->addSeparator();
    } else if (QAction* action = actions_.Action(item)) {
      // The same action serves menu bar and popup, so its text and state agree in both.
      popup->addAction(action);
    } else if (QMenu* shared = Menu(item)) {
      popup->addMenu(shared);
    } else {
      for (const TPopupSubmenu& submenu : PopupSubmenus()) {
        if (submenu.Id != item) continue;
        QMenu* sub = BuildPopup(submenu.Items);
        sub->setTitle(wintext::ToQt(submenu.Caption));
        sub->setObjectName(QString::fromStdString(submenu.Id));
        popup->addMenu(sub);
        // Kept by id so that Menu can find the sub-menu later.
        menus_[submenu.Id] = sub;
      }
    }
  }
  CallBackOnShow(popup);
  return popup;
}

QMenu* TCommandMenus::Menu(const std::string& path) const {
  auto it = menus_.find(path);
  return it == menus_.end() ? nullptr : it->second;
}
