#pragma once
// Counts the bar menus and Qt's own menus of the application as they show, remembering the last
// bar menu's position and links, and closes each at once.
#include <QApplication>
#include <QMenu>
#include <QTimer>

#include "bars/menu/submenucontrol.h"
#include "bars/window/barchain.h"

namespace barstest {

class MenuWatcher : public QObject {
 public:
  MenuWatcher() { qApp->installEventFilter(this); }
  ~MenuWatcher() override { qApp->removeEventFilter(this); }
  int barMenus = 0;
  int qtMenus = 0;
  QPoint lastPos;
  const TbxBarItemLinks* links = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    if (auto* menu = qobject_cast<TbxBarSubMenuControl*>(watched)) {
      ++barMenus;
      lastPos = menu->pos();
      links = menu->ItemLinks();
      QTimer::singleShot(0, [] {
        if (TCustombxBarControl* head = ActiveBarControl()) head->HideAll();
      });
    } else if (auto* menu = qobject_cast<QMenu*>(watched)) {
      ++qtMenus;
      QTimer::singleShot(0, menu, &QMenu::close);
    }
    return false;
  }
};

}  // namespace barstest
