#pragma once
// The handlers a form hangs on its bar manager; an empty one is skipped.
#include <functional>

#include "bars/model/types.h"

class TbxBar;
class TbxBarItem;
class TbxBarItemLink;
class TbxBarItemLinks;
class TbxBarManager;
class TbxDockControl;

struct TbxBarManagerEvents {
  using TManagerEvent = std::function<void(TbxBarManager&)>;
  using TBarEvent = std::function<void(TbxBarManager&, TbxBar&)>;
  using TLinkEvent = std::function<void(TbxBarManager&, TbxBarItemLink&)>;
  using TLinksEvent = std::function<void(TbxBarManager&, TbxBarItemLinks&)>;

  TBarEvent OnBarAdd, OnBarDelete, OnBarBeforeReset, OnBarAfterReset, OnBarVisibleChange;
  // Nothing while a layout loads.
  TBarEvent OnBarDockingStyleChange;
  // A floating bar was closed by its close button.
  TBarEvent OnBarClose;
  // May change whether a bar docks with a style in a dock (nullptr: floating or an edge dock).
  std::function<void(TbxBarManager&, TbxBar&, TbxBarDockingStyle, TbxDockControl*, bool&)>
      OnDocking;
  TLinkEvent OnItemLinkAdd, OnItemLinkChange, OnItemLinkDelete;
  std::function<void(TbxBarManager&, TbxBarItem&)> OnClickItem;
  TManagerEvent OnShowCustomizingForm, OnHideCustomizingForm;
  // The customizing form's Help button was clicked; its help context opens next.
  TManagerEvent OnHelpButtonClick;
  // The toolbars menu and the customizing popup were filled; their links may still change.
  TLinksEvent OnShowToolbarsPopup, OnShowCustomizingPopup;
  // Replaces the merge of an MDI child's main menu (addItems) and follows the unmerge.
  std::function<void(TbxBarManager& sender, TbxBarManager& child, bool addItems)> OnMenuMerge;
  // The main menu bar's own close button was clicked.
  TManagerEvent OnCloseButtonClick;
};
