/*
 * Owns the links of a bar, sub item or popup menu and keeps several views of them in step. links_
 * holds the design order, which RebuildLists filters into available_, canVisible_ and visible_;
 * recent_ is a separate order by use that shapes visible_ while recentItemCount_ is not -1. The
 * views hold raw pointers to links that links_ owns, so changes to the collection go through
 * Update, RebuildLists or the shortcuts for the last link, and Notify then tells the window and
 * the owner. Short cuts are searched in available_ and down into sub menus, accelerators in one of
 * the two narrower views.
 */
#include "bars/model/links.h"

#include <algorithm>

#include "bars/controls/itemcontrol.h"
#include "bars/controls/itemcontrolparent.h"
#include "bars/items/button.h"
#include "bars/items/listitem.h"
#include "bars/items/subitem.h"
#include "bars/keys/accelerators.h"
#include "bars/model/link.h"
#include "bars/model/manager.h"
#include "platform/core/muldiv.h"

namespace {

template <class List>
int IndexIn(const List& list, const TbxBarItemLink* link) {
  auto it = std::find(list.begin(), list.end(), link);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

template <class List>
TbxBarItemLink* At(const List& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[index];
}

// Takes the link out of the recent order, searched from the end where new links wait.
void EraseFromRecent(std::deque<TbxBarItemLink*>& recent, const TbxBarItemLink* link) {
  auto it = std::find(recent.rbegin(), recent.rend(), link);
  // base() of a reverse iterator points one past its element, hence std::next first. With recent
  // A, B, C and link B, a plain base() would erase C.
  if (it != recent.rend()) recent.erase(std::next(it).base());
}

// Finds a link by its raw address. Being a template on the list type, it also serves const callers
// such as IsTakenOut.
template <class Owned>
auto FindOwned(Owned& list, const TbxBarItemLink* link) {
  return std::find_if(list.begin(), list.end(),
                      [&](const auto& owned) { return owned.get() == link; });
}

}  // namespace

TbxBarItemLinks::TbxBarItemLinks(TbxBarManager* manager, TbxLinksOwner owner)
    : manager_(manager), owner_(owner) {}

TbxBarItemLinks::~TbxBarItemLinks() {
  takenOut_.clear();
  while (!links_.empty()) links_.pop_back();
}

TbxBarItemLink* TbxBarItemLinks::Items(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return links_[index].get();
}

TbxBarItemLink* TbxBarItemLinks::Add() {
  links_.push_back(std::make_unique<TbxBarItemLink>(*this));
  TbxBarItemLink* link = links_.back().get();
  // A new link starts as the least recently used one. The event below fires while it still has no
  // item.
  recent_.push_back(link);
  if (manager_ && !manager_->IsLoading() && manager_->Events.OnItemLinkAdd)
    manager_->Events.OnItemLinkAdd(*manager_, *link);
  Notify();  // without an item the link is in none of the lists yet
  return link;
}

TbxBarItemLink* TbxBarItemLinks::AddItem(TbxBarItem* item) {
  TbxBarItemLink* link = Add();
  link->SetItem(item);
  return link;
}

// An index outside the list is ignored, which Remove relies on when IndexOf gives it -1.
void TbxBarItemLinks::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  const bool last = index == Count() - 1;
  // The link leaves the design order, the recent order and the derived lists before it is
  // destroyed, so its destructor runs when no list of the collection holds it any more.
  std::unique_ptr<TbxBarItemLink> link = std::move(links_[index]);
  links_.erase(links_.begin() + index);
  EraseFromRecent(recent_, link.get());
  if (last)
    UnlistLastLink(link.get());
  else
    RebuildLists();
  link.reset();
  Notify();
}

void TbxBarItemLinks::Clear() {
  if (links_.empty()) return;
  recent_.clear();
  while (!links_.empty()) {  // the last first, each out of the list before it goes
    std::unique_ptr<TbxBarItemLink> link = std::move(links_.back());
    links_.pop_back();
  }
  Update();
}

// `to` is the final position, counted after the link has been lifted out: with A, B, C, D, Move(0,
// 2) leaves B, C, A, D. The recent order stays as it was.
void TbxBarItemLinks::Move(int from, int to) {
  if (!Items(from) || !Items(to)) return;
  auto link = std::move(links_[from]);
  links_.erase(links_.begin() + from);
  links_.insert(links_.begin() + to, std::move(link));
  Update();
}

void TbxBarItemLinks::Remove(TbxBarItemLink* link) {
  auto taken = FindOwned(takenOut_, link);
  if (taken == takenOut_.end()) return Delete(IndexOf(link));
  // A link taken out is in no order and no derived list, so it is freed at the end of the scope
  // without a rebuild or a notification.
  std::unique_ptr<TbxBarItemLink> owned = std::move(*taken);
  takenOut_.erase(taken);
}

void TbxBarItemLinks::TakeOut(TbxBarItemLink* link) {
  const int index = IndexOf(link);
  if (index < 0) return;
  link->DestroyControl();
  // Ownership passes to takenOut_, so the address stays valid for a later PutBack. The emptied
  // slot is erased right after.
  takenOut_.push_back(std::move(links_[index]));
  links_.erase(links_.begin() + index);
  EraseFromRecent(recent_, link);
  Update();
}

bool TbxBarItemLinks::IsTakenOut(const TbxBarItemLink* link) const {
  return FindOwned(takenOut_, link) != takenOut_.end();
}

void TbxBarItemLinks::PutBack(TbxBarItemLink* link, int index, int recentIndex) {
  auto taken = FindOwned(takenOut_, link);
  if (taken == takenOut_.end()) return;
  index = std::clamp(index, 0, Count());
  links_.insert(links_.begin() + index, std::move(*taken));
  takenOut_.erase(taken);
  // Both indices are clamped rather than refused, because the orders may have become shorter since
  // the link was taken out. A link that is not in takenOut_ has been ignored above.
  recentIndex = std::clamp(recentIndex, 0, static_cast<int>(recent_.size()));
  recent_.insert(recent_.begin() + recentIndex, link);
  Update();
}

int TbxBarItemLinks::IndexOf(const TbxBarItemLink* link) const {
  for (int i = Count() - 1; i >= 0; --i)  // from the end, where links are added
    if (links_[i].get() == link) return i;
  return -1;
}

TbxBarItemLink* TbxBarItemLinks::AvailableItems(int index) const { return At(available_, index); }
TbxBarItemLink* TbxBarItemLinks::CanVisibleItems(int index) const { return At(canVisible_, index); }
TbxBarItemLink* TbxBarItemLinks::VisibleItems(int index) const { return At(visible_, index); }
TbxBarItemLink* TbxBarItemLinks::RecentItems(int index) const { return At(recent_, index); }
int TbxBarItemLinks::AvailableIndexOf(const TbxBarItemLink* l) const {
  return IndexIn(available_, l);
}
int TbxBarItemLinks::CanVisibleIndexOf(const TbxBarItemLink* l) const {
  return IndexIn(canVisible_, l);
}
int TbxBarItemLinks::VisibleIndexOf(const TbxBarItemLink* l) const { return IndexIn(visible_, l); }
int TbxBarItemLinks::RecentIndexOf(const TbxBarItemLink* l) const { return IndexIn(recent_, l); }

void TbxBarItemLinks::MoveInRecentList(TbxBarItemLink* link, int index) {
  if (IndexOf(link) < 0) return;
  EraseFromRecent(recent_, link);
  // The index is clamped after the erase, so it names the final position. With three links the
  // largest is 2, and anything above it means the end.
  index = std::clamp(index, 0, static_cast<int>(recent_.size()));
  recent_.insert(recent_.begin() + index, link);
  if (recentItemCount_ != -1) RebuildLists();  // else no list follows the recent order
}

// Leaves recentItemCount_ alone, so the lists are rebuilt with the count set last;
// SetRecentItemCount is what takes the new flag into account.
void TbxBarItemLinks::SetUseRecentItems(bool value) {
  useRecentItems_ = value;
  RebuildLists();
}

// The bmsStandard style switches the recent order off whatever the flag says.
bool TbxBarItemLinks::RecentItemsActive() const {
  if (manager_ && manager_->Look().GetEffectiveStyle() == bmsStandard) return false;
  return useRecentItems_;
}

// Each list is a subset of the one before it, in design order. A recentItemCount_ of -1 shows
// every link that can be visible, 0 shows none, and a larger number shows that many of the most
// recently used.
void TbxBarItemLinks::RebuildLists() {
  available_.clear();
  canVisible_.clear();
  visible_.clear();
  for (const auto& link : links_) {
    if (!link->Item() || !link->Item()->IsAvailable()) continue;
    available_.push_back(link.get());
    if (!link->Visible()) continue;
    canVisible_.push_back(link.get());
    if (recentItemCount_ == -1) visible_.push_back(link.get());
  }
  if (recentItemCount_ >= 1) {
    for (TbxBarItemLink* link : recent_) {
      if (static_cast<int>(visible_.size()) >= recentItemCount_) break;
      if (IndexIn(canVisible_, link) >= 0) visible_.push_back(link);
    }
    // The picks were made in recent order but are shown in design order. With A, B, C that can be
    // visible, recent order C, A, B and a count of 2, the loop picks C, A and the sort gives A, C.
    std::sort(visible_.begin(), visible_.end(), [this](TbxBarItemLink* a, TbxBarItemLink* b) {
      return IndexIn(canVisible_, a) < IndexIn(canVisible_, b);
    });
  }
}

// The lists keep design order, so the last link can stand only at their ends. With a recent count
// set, its departure may let another link in, which needs a full rebuild.
void TbxBarItemLinks::UnlistLastLink(const TbxBarItemLink* link) {
  if (recentItemCount_ != -1) return RebuildLists();
  for (std::vector<TbxBarItemLink*>* list : {&available_, &canVisible_, &visible_})
    if (!list->empty() && list->back() == link) list->pop_back();
}

void TbxBarItemLinks::ListLink(TbxBarItemLink* link) {
  // A link already listed is one whose item has changed. Appending would list it twice, so it
  // takes the rebuild.
  const bool listed = !available_.empty() && available_.back() == link;
  if (links_.empty() || links_.back().get() != link || listed || recentItemCount_ != -1)
    return RebuildLists();
  if (!link->Item() || !link->Item()->IsAvailable()) return;
  available_.push_back(link);
  if (!link->Visible()) return;
  canVisible_.push_back(link);
  visible_.push_back(link);
}

// Works out how many leading links of the recent order are used often enough to show; -1 means no
// limit. It reads as many recent positions as there are links that can be visible, so those links
// should lead the order, as CompactRecentList arranges.
int TbxBarItemLinks::GetRecentItemCount() const {
  if (!RecentItemsActive() || canVisible_.empty()) return -1;
  int least = canVisible_.front()->UseCount, most = least;
  for (TbxBarItemLink* link : canVisible_) {
    least = std::min(least, link->UseCount);
    most = std::max(most, link->UseCount);
  }
  const int percents = manager_ ? manager_->Options.MostRecentItemsPercents() : 95;
  // With use counts 20, 3, 0, 0 in recent order and 95 percent, the threshold is 0 + 20 * 5 / 100
  // = 1. The scan from the end stops at the 3, so the result is 2. Equal counts make the threshold
  // equal to them, the last link passes and the result becomes -1.
  const int threshold = least + MulDiv(most - least, 100 - percents, 100);
  int result = 0;
  for (int pos = CanVisibleItemCount() - 1; pos >= 0; --pos) {
    TbxBarItemLink* link = At(recent_, pos);
    if (link && link->UseCount >= threshold) {
      result = pos + 1;
      break;
    }
  }
  return result == CanVisibleItemCount() ? -1 : result;
}

void TbxBarItemLinks::SetRecentItemCount(int count) {
  // One earlier count is remembered, so a second call before RestoreRecentItemCount replaces it.
  savedRecentItemCount_ = recentItemCount_;
  recentItemCount_ = RecentItemsActive() ? count : -1;
  RebuildLists();
}

void TbxBarItemLinks::RestoreRecentItemCount() {
  recentItemCount_ = savedRecentItemCount_;
  RebuildLists();
}

void TbxBarItemLinks::ApplyLoadedData(bool visibleToo) {
  for (int i = Count() - 1; i >= 0; --i)
    if (links_[i]->Item()) links_[i]->ApplyMostRecentlyUsed();
  if (visibleToo)
    for (int i = Count() - 1; i >= 0; --i) links_[i]->SetVisible(links_[i]->LoadedVisible);
  // Positions are filled in ascending order, so a link placed later does not push an earlier one
  // from its place. Links with a loaded index of -1 drift behind the placed ones.
  for (int pos = 0; pos < Count(); ++pos) {
    for (const auto& link : links_) {
      if (link->LoadedRecentIndex != pos) continue;
      link->UseCount = link->LoadedUseCount;
      MoveInRecentList(link.get(), pos);
      // Resetting the index keeps a later call, such as from CopyMostRecentlyUsedFrom, from
      // applying the same loaded position again.
      link->LoadedRecentIndex = -1;
    }
  }
}

void TbxBarItemLinks::CompactRecentList() {
  // Brings the links that can be visible to the front without changing the order within either
  // group. canVisible_ must be current here, since it decides the groups.
  std::stable_partition(recent_.begin(), recent_.end(),
                        [this](TbxBarItemLink* link) { return IndexIn(canVisible_, link) >= 0; });
  RebuildLists();
}

// Links are paired by design index; those beyond the shorter collection keep their flag.
void TbxBarItemLinks::CopyMostRecentlyUsedFrom(const TbxBarItemLinks& source) {
  for (int i = 0; i < std::min(Count(), source.Count()); ++i)
    links_[i]->SetMostRecentlyUsedRaw(source.links_[i]->MostRecentlyUsed());
  ApplyLoadedData(false);
  CompactRecentList();
}

bool TbxBarItemLinks::DoShortCut(TShortCut shortCut) {
  if (shortCut == 0) return false;
  // Works on a copy, because a click may change the collection. Links hidden by their own flag are
  // in available_ and so still answer.
  for (TbxBarItemLink* link : std::vector<TbxBarItemLink*>(available_)) {
    TbxBarItem* item = link->Item();
    if (!item->Enabled()) continue;
    if (auto* sub = dynamic_cast<TCustombxBarSubItem*>(item)) {
      if (sub->ItemLinks().DoShortCut(shortCut)) return true;
      // A sub item is searched but its own short cut is not tried; a disabled one has already been
      // skipped with everything below it.
      continue;
    }
    if (item->CanDirectClick() && item->ShortCut() == shortCut) {
      item->DirectClick();
      return true;
    }
    auto* button = dynamic_cast<TbxBarButton*>(item);
    if (button && button->ButtonStyle() == bsDropDown && button->DropDownMenu() &&
        button->DropDownMenu()->ItemLinks().DoShortCut(shortCut))
      return true;
  }
  return false;
}

TbxBarItemLink* TbxBarItemLinks::FindLinkByAccel(TKeyCode key, TShiftState shift,
                                                 TbxBarItemLink* start) const {
  return FindAccelLink(
      start, [&](const std::string& caption) { return AcceleratorMatches(caption, key, shift); });
}

TbxBarItemLink* TbxBarItemLinks::FindLinkByAccelChar(char32_t typed, TShiftState shift,
                                                     TbxBarItemLink* start) const {
  return FindAccelLink(start, [&](const std::string& caption) {
    return AcceleratorMatchesChar(caption, typed, shift);
  });
}

TbxBarItemLink* TbxBarItemLinks::FindAccelLink(
    TbxBarItemLink* start, const std::function<bool(const std::string&)>& matches) const {
  const bool toolbar = barControl_ && barControl_->IsToolbar();
  const std::vector<TbxBarItemLink*>& links = toolbar ? visible_ : canVisible_;
  const int count = static_cast<int>(links.size());
  if (count == 0) return nullptr;
  // The scan starts one past `from`, so -1 makes a toolbar begin at its first link, while a menu
  // begins at its second. With three links and no start, a menu tries 1, 2, 0. A given start is
  // tried last, which lets repeated keys cycle through equal accelerators.
  const int from = start ? std::max(IndexIn(links, start), 0) : (toolbar ? -1 : 0);
  for (int step = 1; step <= count; ++step) {
    TbxBarItemLink* link = links[(from + step) % count];
    if (toolbar && link->Control() && !link->Control()->CanSelect()) continue;
    if (link->Item()->CanUseAccelerator(*link) && matches(link->Caption())) return link;
  }
  return nullptr;
}

// Descends through sub items at any depth, but not into the drop-down menus of buttons. The
// recursion ends because no menu may contain itself.
bool TbxBarItemLinks::ContainsItem(const TbxBarItem* item) const {
  for (const auto& link : links_) {
    if (link->Item() == item) return true;
    if (auto* sub = dynamic_cast<const TCustombxBarSubItem*>(link->Item()))
      if (sub->ItemLinks().ContainsItem(item)) return true;
  }
  return false;
}

void TbxBarItemLinks::Assign(const TbxBarItemLinks& source) {
  assigning_ = true;
  // Runs on failure too: the flag is cleared first, then the links copied so far receive their
  // loaded visibility.
  struct TDone {
    TbxBarItemLinks& links;
    ~TDone() {
      links.assigning_ = false;
      for (const auto& link : links.links_) link->SetVisible(link->LoadedVisible);
    }
  } done{*this};
  Clear();
  for (const auto& link : source.links_) Add()->Assign(*link);
}

TbxBarItemLinks::TBarControlMaker& TbxBarItemLinks::BarControlMaker() {
  // Shared by all collections and built on first use, so a maker can be installed during static
  // initialisation.
  static TBarControlMaker maker;
  return maker;
}

void TbxBarItemLinks::SetBarControl(TbxItemControlParent* control) {
  // Set before the controls are made, so that code reached from CreateControl already finds the
  // window.
  barControl_ = control;
  for (const auto& link : links_) {
    if (control)
      link->CreateControl();
    else
      link->DestroyControl();
  }
}

void TbxBarItemLinks::Update() {
  RebuildLists();
  Notify();
}

void TbxBarItemLinks::Notify() {
  if (barControl_) barControl_->LinksChanged();
  if (auto* container = dynamic_cast<TbxBarContainerItem*>(owner_.SubItem))
    container->RefreshLinks();
  if (OnChange) OnChange();
}

// Refuses the owner itself and whatever already leads to it. If File holds Recent, linking File
// into Recent is refused because File contains Recent.
bool CanLinkItem(const TCustombxBarSubItem* owner, const TbxBarItem* item) {
  if (auto* sub = dynamic_cast<const TCustombxBarSubItem*>(item))
    if (sub == owner || sub->ItemLinks().ContainsItem(owner)) return false;
  if (auto* button = dynamic_cast<const TbxBarButton*>(item))
    if (button->DropDownMenu() && button->DropDownMenu()->ItemLinks().ContainsItem(owner))
      return false;
  return true;
}
