#pragma once
// The context menu of a link while the bars are customized: reset its user settings, delete it,
// rename it, choose its paint style (a radio group), switch its group start. At most one is
// shown; it acts on the link that was right-clicked, forgotten when the link goes away first.
#include <QPoint>

#include "bars/customize/ownedlinksmenu.h"

class TbxBarItem;
class TbxBarItemLink;

class TbxBarCustomizingPopup : public TbxOwnedLinksMenu {
 public:
  // The entries' tags.
  enum TEntry {
    ceReset,
    ceDelete,
    ceName,
    ceDefaultStyle,
    ceTextOnlyAlways,
    ceTextOnlyInMenus,
    ceImageAndText,
    ceBeginGroup
  };

  // Builds the menu for the link (nullptr: no entries) of the links; OnShowCustomizingPopup runs.
  TbxBarCustomizingPopup(TbxBarManager& manager, TbxBarItemLink* link, TbxBarItemLinks& links);
  ~TbxBarCustomizingPopup() override;

  // The popup now shown; nullptr when none.
  static TbxBarCustomizingPopup* Active();
  // Builds the popup for a right click on the control's link and shows it at the screen point.
  static TbxBarCustomizingPopup* ShowFor(TbxBarManager& manager, TbxBarItemLink& link,
                                         QPoint point);

  TbxBarItemLink* TargetLink() const { return targetLink_; }
  TbxBarItem* Entry(TEntry tag) const;

 private:
  void AddEntries();
  void Command(TbxBarItem& entry);
  void Rename(TbxBarItem& entry);

  TbxBarItemLink* targetLink_;
  TbxBarItemLinks& targetLinks_;
};
