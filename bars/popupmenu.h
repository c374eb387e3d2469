#pragma once
// A popup menu's links: the menu a button drops down and the form's context menus. Popup shows
// them in a menu window at a screen point and returns once the menu has closed, the chosen
// command having run; meanwhile every event is dispatched as usual (timers, posted commands,
// painting), and a quit request ends the menu and stays for the outer loop.
#include <QObject>
#include <memory>

#include "bars/links.h"

class TbxBarPopupMenu : public QObject {
  Q_OBJECT

 public:
  // Registers with the manager, which frees it when it goes first.
  TbxBarPopupMenu(QObject* owner, TbxBarManager* manager);
  ~TbxBarPopupMenu() override;
  TbxBarItemLinks& ItemLinks() { return *links_; }
  const TbxBarItemLinks& ItemLinks() const { return *links_; }

  // Shows the menu with its top-left corner at the screen point; nothing while it shows.
  void Popup(QPoint pos);

 private:
  TbxBarManager* manager_;
  std::unique_ptr<TbxBarItemLinks> links_;
};
