#pragma once
// An ordered collection of item links: a bar's, a sub item's or a popup menu's. Besides the
// links in design order it keeps three derived lists (available, can be visible, visible: what a
// window shows) and the recently used order, and answers short cuts and accelerator keys.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/keys/keycodes.h"
#include "platform/keys/shortcut.h"

class TbxBar;
class TbxBarItem;
class TbxBarItemLink;
class TbxBarManager;
class TbxBarPopupMenu;
class TbxItemControlParent;
class TbxSubMenuWindow;
class TCustombxBarSubItem;

// What the links belong to; exactly one is set.
struct TbxLinksOwner {
  TbxBar* Bar = nullptr;
  TCustombxBarSubItem* SubItem = nullptr;
  TbxBarPopupMenu* PopupMenu = nullptr;
};

class TbxBarItemLinks {
 public:
  TbxBarItemLinks(TbxBarManager* manager, TbxLinksOwner owner);
  ~TbxBarItemLinks();
  TbxBarItemLinks(const TbxBarItemLinks&) = delete;
  TbxBarItemLinks& operator=(const TbxBarItemLinks&) = delete;

  TbxBarManager* BarManager() const { return manager_; }
  void SetBarManager(TbxBarManager* manager) { manager_ = manager; }
  const TbxLinksOwner& Owner() const { return owner_; }

  int Count() const { return static_cast<int>(links_.size()); }
  // The link at Index in design order; nullptr outside the list.
  TbxBarItemLink* Items(int index) const;
  TbxBarItemLink* Add();
  // Appends a link of the item.
  TbxBarItemLink* AddItem(TbxBarItem* item);
  void Delete(int index);
  void Clear();
  void Move(int from, int to);
  int IndexOf(const TbxBarItemLink* link) const;
  // Frees the link, in the collection or taken out of it.
  void Remove(TbxBarItemLink* link);
  // Takes the link out of the design and recent orders without freeing it (its control goes);
  // the collection keeps it until PutBack or its own end.
  void TakeOut(TbxBarItemLink* link);
  bool IsTakenOut(const TbxBarItemLink* link) const;
  // Puts a link taken out back at `index` of the design order and `recentIndex` of the recent
  // order.
  void PutBack(TbxBarItemLink* link, int index, int recentIndex);

  int AvailableItemCount() const { return static_cast<int>(available_.size()); }
  TbxBarItemLink* AvailableItems(int index) const;
  int CanVisibleItemCount() const { return static_cast<int>(canVisible_.size()); }
  TbxBarItemLink* CanVisibleItems(int index) const;
  int VisibleItemCount() const { return static_cast<int>(visible_.size()); }
  TbxBarItemLink* VisibleItems(int index) const;
  int AvailableIndexOf(const TbxBarItemLink* link) const;
  int CanVisibleIndexOf(const TbxBarItemLink* link) const;
  int VisibleIndexOf(const TbxBarItemLink* link) const;

  // The recently used order, most recent first.
  int RecentIndexOf(const TbxBarItemLink* link) const;
  TbxBarItemLink* RecentItems(int index) const;
  void MoveInRecentList(TbxBarItemLink* link, int index);

  bool UseRecentItems() const { return useRecentItems_; }
  void SetUseRecentItems(bool value);
  bool RecentItemsActive() const;
  int RecentItemCount() const { return recentItemCount_; }
  int GetRecentItemCount() const;
  void SetRecentItemCount(int count);
  void RestoreRecentItemCount();

  void RebuildLists();
  // Brings the derived lists up to date after the link got its item: appended when it is the
  // last link and the lists do not follow the recent order, else rebuilt.
  void ListLink(TbxBarItemLink* link);
  // The same after the last link went out: it leaves the ends of the lists it was in.
  void UnlistLastLink(const TbxBarItemLink* link);
  void ApplyLoadedData(bool visibleToo);
  void CompactRecentList();
  void CopyMostRecentlyUsedFrom(const TbxBarItemLinks& source);

  bool DoShortCut(TShortCut shortCut);
  // The next link after `start` (cyclically) whose caption's accelerator matches the key. A
  // toolbar window's selectable shown links are searched from the first when `start` is nullptr;
  // other windows search the visible links after the first then.
  TbxBarItemLink* FindLinkByAccel(TKeyCode key, TShiftState shift, TbxBarItemLink* start) const;
  // The same for the character (Windows-1251) that the key types in the active layout.
  TbxBarItemLink* FindLinkByAccelChar(char32_t typed, TShiftState shift,
                                      TbxBarItemLink* start) const;
  bool ContainsItem(const TbxBarItem* item) const;

  void Assign(const TbxBarItemLinks& source);
  bool Assigning() const { return assigning_; }

  // The window that shows the links, while there is one (set by the windows).
  TbxItemControlParent* BarControl() const { return barControl_; }
  void SetBarControl(TbxItemControlParent* control);

  // Makes the menu window that shows these links; nullptr while no maker is installed.
  using TBarControlMaker = std::function<TbxSubMenuWindow*(TbxBarItemLinks& links)>;
  TbxSubMenuWindow* CreateBarControl() {
    return BarControlMaker() ? BarControlMaker()(*this) : nullptr;
  }
  static TBarControlMaker& BarControlMaker();

  // The owner hears of every change.
  std::function<void()> OnChange;
  // A collection change: lists rebuilt, the owner and the window told.
  void Update();

 private:
  // The owner and the window that shows the links hear of a change.
  void Notify();
  TbxBarItemLink* FindAccelLink(TbxBarItemLink* start,
                                const std::function<bool(const std::string&)>& matches) const;

  TbxBarManager* manager_;
  TbxLinksOwner owner_;
  std::vector<std::unique_ptr<TbxBarItemLink>> links_;
  std::vector<std::unique_ptr<TbxBarItemLink>> takenOut_;
  std::vector<TbxBarItemLink*> available_, canVisible_, visible_;
  std::deque<TbxBarItemLink*> recent_;  // new links enter at either end
  bool useRecentItems_ = true;
  int recentItemCount_ = -1;
  int savedRecentItemCount_ = -1;
  bool assigning_ = false;
  TbxItemControlParent* barControl_ = nullptr;
};

// Whether linking the item into the sub item's links keeps every menu from containing itself.
bool CanLinkItem(const TCustombxBarSubItem* owner, const TbxBarItem* item);
