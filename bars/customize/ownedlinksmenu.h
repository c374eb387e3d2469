#pragma once
// A menu window over links of its own, for the framework's toolbars and customizing popups. It
// never counts as customizing: its entries click as in any menu while the bars are customized.
#include <QPoint>
#include <memory>

#include "bars/menu/submenucontrol.h"
#include "bars/model/links.h"

// Made before the window and freed after it.
struct TbxOwnedLinks {
  explicit TbxOwnedLinks(TbxBarManager& manager)
      : OwnedLinks(std::make_unique<TbxBarItemLinks>(&manager, TbxLinksOwner{})) {}
  std::unique_ptr<TbxBarItemLinks> OwnedLinks;
};

class TbxOwnedLinksMenu : private TbxOwnedLinks, public TbxBarSubMenuControl {
 public:
  explicit TbxOwnedLinksMenu(TbxBarManager& manager)
      : TbxOwnedLinks(manager), TbxBarSubMenuControl(manager, *OwnedLinks) {
    // Every entry shows, used or not.
    OwnedLinks->SetUseRecentItems(false);
  }

  TbxBarItemLinks& Links() const { return *OwnedLinks; }
  // Shows the menu with its top-left corner at the screen point.
  void ShowAt(QPoint point, bool animate) {
    SetRequestedPos(point);
    SetAnimate(animate);
    ShowMenuWindow();
  }
  bool IsCustomizing() const override { return false; }
};
