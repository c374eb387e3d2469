#pragma once
// A popup menu's links: the menu a button drops down and the form's context menus. Its window
// comes with the menu windows.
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

 private:
  TbxBarManager* manager_;
  std::unique_ptr<TbxBarItemLinks> links_;
};
