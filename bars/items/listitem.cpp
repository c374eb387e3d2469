/*
 * Expands container and list items into the menu that shows them and takes the entries out again.
 * AddItemLinks first clears content marked as pending and may let OnGetData refresh it, then
 * inserts links that point back to the container's link through SourceLink. A list item keeps its
 * generated buttons and reuses them for further menus until ClearItems frees them. Removal has to
 * start at the index used for the insertion.
 */
#include "bars/items/listitem.h"

#include <QWidget>
#include <algorithm>

#include "bars/items/button.h"
#include "bars/model/link.h"
#include "bars/model/manager.h"

namespace {

// A new link at `index` that stands for `source`.
TbxBarItemLink* InsertEntry(TbxBarItemLinks& links, int index, TbxBarItemLink& source) {
  // Add appends, so the new link is moved from the end to its place.
  TbxBarItemLink* entry = links.Add();
  entry->SourceLink = &source;
  links.Move(links.Count() - 1, index);
  return entry;
}

// The entry takes the recent use of the link it stands for.
void TakeRecentUse(TbxBarItemLink& entry) {
  entry.UseCount = entry.SourceLink->UseCount;
  entry.SetRecentIndex(entry.SourceLink->RecentIndex());
}

}  // namespace

void TCustombxBarContainerItem::AddItemLinks(TbxBarItemLinks&, int, TbxBarItemLink&, bool getData) {
  if (clearPending_) ClearItems();
  if (!getData || !OnGetData) return;
  // Keeps SetItems, when the handler calls it, from refreshing the links in the middle of this
  // expansion; a std::exception from the handler ends here so that the flag is reset.
  gettingData_ = true;
  try {
    OnGetData(*this);
  } catch (const std::exception&) {
  }
  gettingData_ = false;
}

void TbxBarContainerItem::AddItemLinks(TbxBarItemLinks& links, int index, TbxBarItemLink& link,
                                       bool getData) {
  TCustombxBarContainerItem::AddItemLinks(links, index, link, getData);
  // The container's own list is the target, so inserting copies would make it grow with itself.
  if (&links == links_.get()) return;
  for (int i = 0; i < links_->Count(); ++i) {
    TbxBarItemLink* entry = InsertEntry(links, index + i, link);
    entry->Assign(*links_->Items(i));
    if (i == 0) entry->SetBeginGroup(true);
    TakeRecentUse(*entry);
  }
}

void TbxBarContainerItem::RemoveItemLinks(TbxBarItemLinks& links, int index) {
  if (&links == links_.get()) return;
  // Counts by links_, so it must still have as many links as at the insertion; each Delete brings
  // the next entry to `index`.
  for (int i = 0; i < links_->Count(); ++i) links.Delete(index);
}

bool TbxBarContainerItem::HasAvailableLinks() const {
  if (links_->Count() == 0) return false;
  bool anyItem = false;
  for (int i = 0; i < links_->Count(); ++i) {
    TbxBarItem* item = links_->Items(i)->Item();
    if (!item) continue;
    anyItem = true;
    if (item->IsAvailable()) return true;
  }
  // Links without a single item among them count as available, unlike an empty list.
  return !anyItem;
}

bool TbxBarContainerItem::CanBeVisible() const {
  return static_cast<bool>(OnGetData) || HasAvailableLinks();
}

// The buttons are created with the owner form as owner, but their OnClick holds this item's
// pointer, so they must not outlive it.
TbxBarListItem::~TbxBarListItem() { FreeGenerated(); }

void TbxBarListItem::FreeGenerated() {
  while (!generated_.empty()) {
    delete generated_.back().data();
    generated_.pop_back();
  }
}

void TbxBarListItem::SetItems(std::vector<std::string> items) {
  items_ = std::move(items);
  // The entries are generated again with the new strings.
  clearPending_ = true;
  if (!gettingData_) RefreshLinks();
}

int TbxBarListItem::GetDataIndex() const {
  if (itemIndex_ < 0 || itemIndex_ >= static_cast<int>(items_.size())) return -1;
  int count = 0;
  // For "A", "-", "B" and itemIndex_ 2 the count is 2, so the result is 1.
  for (int i = 0; i <= itemIndex_; ++i) count += items_[i] != "-";
  return count - 1;
}

void TbxBarListItem::SetDataIndex(int value) {
  if (items_.empty()) {
    itemIndex_ = -1;
    return;
  }
  int count = 0;
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    count += items_[i] != "-";
    if (count - 1 == value) {
      itemIndex_ = i;
      return;
    }
  }
  // No string matches: an index past the end makes GetDataIndex return -1.
  itemIndex_ = static_cast<int>(items_.size());
}

bool TbxBarListItem::CanBeVisible() const {
  return static_cast<bool>(OnGetData) || !items_.empty();
}

void TbxBarListItem::Click() {
  for (int i = 0; i < GetLinkCount(); ++i)
    if (GetLink(i)->Control() && GetLink(i)->Control()->Active()) return;
  TbxBarItem::Click();
}

void TbxBarListItem::ListButtonClick(TbxBarItem& button) {
  // Tag is the position in items_ with the "-" strings counted; it is stored before Click so that
  // a handler reads the new choice.
  itemIndex_ = button.Tag;
  Click();
}

void TbxBarListItem::AddItemLinks(TbxBarItemLinks& links, int index, TbxBarItemLink& link,
                                  bool getData) {
  TCustombxBarContainerItem::AddItemLinks(links, index, link, getData);
  if (clearPending_) ClearItems();  // the data just fetched changed the strings
  const bool create = generated_.empty();
  bool group = true;
  int n = 0;
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    if (items_[i] == "-") {
      group = true;
      continue;
    }
    if (create) {
      auto* button = new TbxBarButton(BarManager()->OwnerForm());
      generated_.push_back(button);
      if (ShowCheck && i == itemIndex_) {
        button->SetButtonStyle(bsChecked);
        button->SetDown(true);
      }
      std::string caption;
      // n counts the entries without the "-" strings: 0 gives '1', 8 gives '9', and 9 gives 9 + 56
      // = 65, which is 'A'.
      if (ShowNumbers)
        caption = std::string("&") +
                  (n < 9 ? static_cast<char>('1' + n) : static_cast<char>(n + 56)) + " ";
      button->SetCaption(caption + GetDisplayText(items_[i]));
      button->Tag = i;
      button->OnClick = [this](TbxBarItem& b) { ListButtonClick(b); };
      button->SetEnabled(Enabled());
    }
    if (n < static_cast<int>(generated_.size()) && generated_[n]) {
      TbxBarItemLink* entry = InsertEntry(links, index + n, link);
      entry->SetItem(generated_[n]);
      entry->SetBeginGroup(group);
      TakeRecentUse(*entry);
    }
    group = false;
    ++n;
  }
}

void TbxBarListItem::RemoveItemLinks(TbxBarItemLinks& links, int index) {
  // The entries present, whatever the strings became since.
  auto generated = [&](const TbxBarItemLink* link) {
    return link && std::any_of(generated_.begin(), generated_.end(),
                               [&](const auto& button) { return button == link->Item(); });
  };
  while (generated(links.Items(index))) links.Delete(index);
}

void TbxBarListItem::ClearItems() {
  // Buttons that links still use are kept; the first button's links are taken to speak for them
  // all.
  if (!generated_.empty() && generated_.front() && generated_.front()->GetLinkCount() == 0)
    FreeGenerated();
  TCustombxBarContainerItem::ClearItems();
}
