/*
 * Ties one place in a link list to an item and lays the user's own caption, glyph, paint style and
 * width over the item's. The link is entered in two lists, that of its owner and the item's
 * links_, and SetItem and the destructor keep the second in step. The userDefine_ bits decide
 * whether a getter answers with the link's value or the item's. A control exists at most while the
 * owner has a bar control and the link is visible. Setters that change something report it through
 * Changed, which is silent during loading.
 */
#include "bars/model/link.h"

#include <QWidget>

#include "bars/controls/buttoncontrol.h"
#include "bars/items/button.h"
#include "bars/items/edititems.h"
#include "bars/items/itemclasses.h"
#include "bars/items/itemnames.h"
#include "bars/items/subitem.h"
#include "bars/model/errors.h"
#include "bars/model/links.h"
#include "bars/model/manager.h"
#include "platform/text/wintext.h"

TbxBarItemLink::TbxBarItemLink(TbxBarItemLinks& links) : links_(links) {
  if (TbxBarManager* manager = links.BarManager()) UseCount = manager->Options.RecentThreshold();
}

// The event comes first, while the handler can still reach item and control. The control goes
// before the link leaves its item.
TbxBarItemLink::~TbxBarItemLink() {
  TbxBarManager* manager = BarManager();
  if (manager && !manager->IsDestroying() && manager->Events.OnItemLinkDelete)
    manager->Events.OnItemLinkDelete(*manager, *this);
  control_.reset();
  if (item_) std::erase(item_->links_, this);
}

TbxBarManager* TbxBarItemLink::BarManager() const { return links_.BarManager(); }

int TbxBarItemLink::Index() const { return links_.IndexOf(this); }

void TbxBarItemLink::SetItem(TbxBarItem* value) {
  if (value == item_) return;
  if (item_) {
    DestroyControl();
    std::erase(item_->links_, this);
    item_ = nullptr;
  }
  if (!value) {
    // Return at once after Remove: the link has been taken out of its owner's list and nothing of
    // it may be used here any more.
    links_.Remove(this);
    return;
  }
  // Tested when the link lies in a sub item, which must not come to contain itself. The old item
  // has been let go by now, so a refused link is left without one, and the lists are rebuilt to
  // match before the throw.
  if (links_.Owner().SubItem && !CanLinkItem(links_.Owner().SubItem, value)) {
    links_.RebuildLists();
    Changed();
    throw EbxBarError(TBarString::RecursiveSubItems);
  }
  item_ = value;
  item_->links_.push_back(this);
  links_.ListLink(this);
  TbxBarManager* manager = BarManager();
  if (manager && !manager->IsLoading()) ApplyMostRecentlyUsed();
  Changed();
}

void TbxBarItemLink::Changed() {
  TbxBarManager* manager = BarManager();
  if (manager && !manager->IsLoading() && manager->Events.OnItemLinkChange)
    manager->Events.OnItemLinkChange(*manager, *this);
}

// A group start on a hidden link passes to the next visible one. With A, B and C available, B
// starting a group but not visible, C has visible index 1; the search runs from 1 up to 2, finds B
// and returns true. The first visible link starts no group.
bool TbxBarItemLink::BeginGroup() const {
  const int visibleIndex = VisibleIndex();
  if (beginGroup_ && visibleIndex != 0) return true;
  if (visibleIndex <= 0) return false;
  const int from = links_.AvailableIndexOf(links_.VisibleItems(visibleIndex - 1)) + 1;
  const int to = AvailableIndex();
  for (int i = from; i < to; ++i)
    if (links_.AvailableItems(i)->beginGroup_) return true;
  return false;
}

void TbxBarItemLink::SetBeginGroup(bool value) {
  if (value == beginGroup_) return;
  beginGroup_ = value;
  Changed();
}

void TbxBarItemLink::SetVisible(bool value) {
  TbxBarManager* manager = BarManager();
  // While loading or assigning, the wish is just noted in LoadedVisible; lists and controls stay
  // untouched.
  if ((manager && manager->IsLoading()) || links_.Assigning()) {
    LoadedVisible = value;
    return;
  }
  if (value == visible_) return;
  visible_ = value;
  // The lists are rebuilt before the control is made, because CreateControl refuses a link without
  // a visible index. On hiding, the control is told of the change before it is destroyed.
  links_.RebuildLists();
  if (value) {
    links_.MoveInRecentList(this, 0);
    CreateControl();
    if (control_) control_->LinkVisibilityChanged();
  } else {
    links_.MoveInRecentList(this, links_.Count() - 1);
    if (control_) control_->LinkVisibilityChanged();
    DestroyControl();
  }
  Changed();
}

void TbxBarItemLink::SetMostRecentlyUsed(bool value) {
  if (value == mostRecentlyUsed_) return;
  mostRecentlyUsed_ = value;
  ApplyMostRecentlyUsed();
  Changed();
}

// Dropping a bit also discards the value behind it, so setting the bit again later starts from the
// default and not from the old text or picture.
void TbxBarItemLink::SetUserDefine(TbxBarUserDefines value) {
  if (value == userDefine_) return;
  userDefine_ = value;
  if (!(value & udCaption)) userCaption_.clear();
  if (!(value & udGlyph)) userGlyph_ = QImage();
  if (!(value & udPaintStyle)) userPaintStyle_ = psStandard;
  if (!(value & udWidth)) userWidth_ = 0;
  if (control_) {
    control_->CaptionChanged();
    control_->GlyphChanged();
  }
  Changed();
}

void TbxBarItemLink::SetUserCaption(std::string value) {
  // The bit is tested too: an empty caption set on a link without udCaption equals the stored
  // text, yet it must override the item's caption.
  if (value == userCaption_ && (userDefine_ & udCaption)) return;
  userCaption_ = std::move(value);
  userDefine_ |= udCaption;
  if (control_) control_->CaptionChanged();
  Changed();
}

void TbxBarItemLink::SetUserGlyph(const QImage& value) {
  userGlyph_ = value;
  userDefine_ |= udGlyph;
  if (control_) control_->GlyphChanged();
  Changed();
}

void TbxBarItemLink::SetUserPaintStyle(TbxBarPaintStyle value) {
  if (value == PaintStyle()) return;
  userPaintStyle_ = value;
  userDefine_ |= udPaintStyle;
  if (auto* button = qobject_cast<TbxBarButtonControl*>(control_.get()))
    button->PaintStyleChanged();
  Changed();
}

// Compares with the width in effect, after clamping. For an edit item 100 wide, setting 100 sets
// no udWidth, and the link goes on following the item's width. SetUserPaintStyle works the same
// way.
void TbxBarItemLink::SetUserWidth(int value) {
  value = ClampEditItemWidth(value);
  if (value == Width()) return;
  userWidth_ = value;
  userDefine_ |= udWidth;
  if (control_) control_->UpdateBar();
  Changed();
}

const std::string& TbxBarItemLink::Caption() const {
  if ((userDefine_ & udCaption) || !item_) return userCaption_;
  return item_->Caption();
}

QImage TbxBarItemLink::Glyph() const {
  if ((userDefine_ & udGlyph) || !item_) return userGlyph_;
  return item_->Glyph();
}

TbxBarPaintStyle TbxBarItemLink::PaintStyle() const {
  if ((userDefine_ & udPaintStyle) || !item_) return userPaintStyle_;
  if (auto* button = dynamic_cast<const TbxBarButton*>(item_)) return button->PaintStyle();
  return psStandard;
}

int TbxBarItemLink::Width() const {
  if (userDefine_ & udWidth) return userWidth_;
  if (auto* edit = dynamic_cast<const TbxBarEdit*>(item_)) return edit->Width();
  return 0;
}

int TbxBarItemLink::AvailableIndex() const { return links_.AvailableIndexOf(this); }
int TbxBarItemLink::CanVisibleIndex() const { return links_.CanVisibleIndexOf(this); }
int TbxBarItemLink::VisibleIndex() const { return links_.VisibleIndexOf(this); }
int TbxBarItemLink::RecentIndex() const { return links_.RecentIndexOf(this); }

void TbxBarItemLink::SetRecentIndex(int value) {
  links_.MoveInRecentList(this, std::min(value, links_.Count() - 1));
}

bool TbxBarItemLink::CanBeShown() const { return item_ && item_->IsAvailable() && visible_; }

// Climbs from menu to menu: using a link inside a sub item also raises the link that opened it,
// and so on up to an owner that is no sub item or has no active link. Each link on the way that
// can be shown gets its use counted if asked.
void TbxBarItemLink::BringToTopInRecentList(bool incUseCount) {
  if (!CanBeShown()) return;
  links_.MoveInRecentList(this, 0);
  if (incUseCount) ++UseCount;
  TCustombxBarSubItem* opener = links_.Owner().SubItem;
  if (!opener) return;
  if (TbxBarItemLink* active = opener->GetActiveLink())
    active->GetOriginalLink()->BringToTopInRecentList(incUseCount);
}

void TbxBarItemLink::SendToBottomInRecentList() {
  links_.MoveInRecentList(this, links_.Count() - 1);
}

void TbxBarItemLink::ApplyMostRecentlyUsed() {
  TbxBarManager* manager = BarManager();
  if (mostRecentlyUsed_) {
    // The count is set to the threshold and the link raised without counting, otherwise it would
    // end one above.
    UseCount = manager ? manager->Options.RecentThreshold() : 0;
    BringToTopInRecentList(false);
  } else {
    UseCount = 0;
    SendToBottomInRecentList();
  }
}

// Can be called repeatedly: a link that has a control keeps it, and one that is not visible gets
// none.
void TbxBarItemLink::CreateControl() {
  if (!links_.BarControl() || !item_ || control_ || VisibleIndex() < 0) return;
  control_ = CreateRegisteredControl(*item_, *this);
}

void TbxBarItemLink::DestroyControl() { control_.reset(); }

void TbxBarItemLink::Assign(const TbxBarItemLink& source) {
  // Copied straight into the fields, as the setters would each switch on their bit. SetUserDefine
  // below then brings in the source's bits.
  userCaption_ = source.userCaption_;
  userGlyph_ = source.userGlyph_;
  userPaintStyle_ = source.userPaintStyle_;
  userWidth_ = source.userWidth_;
  TbxBarItem* item = source.item_;
  TbxBarManager* manager = BarManager();
  if (item && manager) {
    const std::string name = wintext::FromQt(item->objectName());
    // The source may belong to the temporary manager of a reset, so the item is replaced by this
    // manager's item of the same name.
    if (manager->Resetting() || links_.Owner().SubItem || links_.Owner().PopupMenu)
      item = manager->ItemByName(name);
  }
  SetItem(item);
  SetUserDefine(source.userDefine_);
  // Takes the group start in effect and not the source's bare flag, so one inherited from a hidden
  // link becomes this link's own.
  SetBeginGroup(source.BeginGroup());
  SetVisible(source.visible_);
}
