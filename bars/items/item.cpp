/*
 * Holds a command's properties and carries changes and clicks between the item, its links and
 * their controls. An item registers with its manager on construction and takes its links down
 * before it leaves. Most setters store the value and, unless the items are loading, notify the
 * controls of the shown links, skipping links that override the property. Visibility goes through
 * RefreshLinks instead, which creates or destroys controls. Clicks pass through Click, which
 * reports exceptions to one replaceable handler.
 */
#include "bars/items/item.h"

#include <QWidget>
#include <QtGlobal>
#include <optional>

#include "bars/customize/customizingservice.h"
#include "bars/items/itemnames.h"
#include "bars/model/link.h"
#include "bars/model/links.h"
#include "bars/model/lockupdate.h"
#include "bars/model/manager.h"
#include "bars/model/managerlist.h"
#include "platform/text/wintext.h"

namespace {

// A function-local static is built at first use, so the handler can be installed or called even
// during static initialisation. Until one is installed, failures are logged as warnings.
std::function<void(const std::exception&)>& ExceptionHandler() {
  static std::function<void(const std::exception&)> handler = [](const std::exception& e) {
    qWarning("%s", e.what());
  };
  return handler;
}

// The caption as shown, without its accelerator mark, and without its first "...".
std::string PlainCaption(const std::string& shown) {
  std::string caption = RemoveAmpersands(shown);
  if (auto dots = caption.find("..."); dots != std::string::npos) caption.erase(dots, 3);
  return caption;
}

}  // namespace

// The handler must not be empty: Click calls it unchecked, and an empty std::function throws when
// called.
void SetBarExceptionHandler(std::function<void(const std::exception&)> handler) {
  ExceptionHandler() = std::move(handler);
}

TbxBarItem::TbxBarItem(QObject* owner) : QObject(owner), manager_(&ManagerForOwner(owner)) {
  manager_->AddItem(this);
}

TbxBarItem::~TbxBarItem() {
  // The handler runs first, while the item still has its links and its place in the manager.
  if (OnDestroy) OnDestroy(*this);
  RemoveInternalItem(this);
  DeleteLinks();
  manager_->RemoveItem(this);
  // The Customize dialog lists the categorised items: it must not keep this one.
  if (category_ >= 0 && manager_->IsCustomizing() && !manager_->IsDestroying())
    RefreshCustomizingFormItemLists();
}

void TbxBarItem::DeleteLinks() {
  // Relies on Remove to take the link out of links_ as well; the loop ends only when none are
  // left.
  while (!links_.empty()) {
    TbxBarItemLink* link = links_.back();
    TbxBarItemLinks& collection = link->GetLinks();
    collection.Remove(link);
  }
}

int TbxBarItem::GetIndex() const { return manager_->IndexOfItem(this); }

bool TbxBarItem::IsLoading() const { return manager_->IsLoading(); }

QString TbxBarItem::QtCaption() const { return wintext::ToQt(caption_); }
void TbxBarItem::SetQtCaption(const QString& value) { SetCaption(wintext::FromQt(value)); }
QString TbxBarItem::QtHint() const { return wintext::ToQt(hint_); }
void TbxBarItem::SetQtHint(const QString& value) { SetHint(wintext::FromQt(value)); }

void TbxBarItem::SetCaption(std::string value) {
  if (value == caption_) return;
  const auto bar = hint_.find('|');
  const std::string_view shortHint = std::string_view(hint_).substr(0, bar);
  // The hint follows the caption while its part before the bar still equals the plain caption.
  // Caption "&Open..." with hint "Open|Opens a file", changed to "&Load...", gives "Load|Opens a
  // file"; a hint with other wording stays. This is worked out before caption_ changes because it
  // compares with the old caption.
  const bool follows = !IsSubItem() && (hint_.empty() || shortHint == PlainCaption(caption_));
  caption_ = std::move(value);
  if (IsLoading()) return;
  if (follows) hint_ = PlainCaption(caption_) + (bar == std::string::npos ? "" : hint_.substr(bar));
  CaptionChanged();
  CommandChanged();
}

void TbxBarItem::SetDescription(const std::string& value) {
  if (value == description_) return;
  description_ = value;
  manager_->Modified();
  CommandChanged();
}

void TbxBarItem::CommandChanged() const {
  if (category_ >= 0 && manager_->IsCustomizing()) RefreshCustomizingFormCommands();
}

void TbxBarItem::SetCategory(int value) {
  if (value == category_) return;
  // After loading, an index outside the manager's categories is ignored, -1 included, so this
  // cannot take an item out of its category. While loading, the range is not checked.
  if (!IsLoading() && (value < 0 || value >= manager_->Categories().Count())) return;
  category_ = value;
  manager_->Modified();
}

bool TbxBarItem::Enabled() const {
  if (manager_->IsCustomizing() && category_ >= 0) return true;
  return enabled_;
}

void TbxBarItem::SetEnabled(bool value) {
  // Compares with the stored flag, not with Enabled(), which can report true during customizing
  // whatever the flag says.
  if (value == enabled_) return;
  enabled_ = value;
  if (!IsLoading()) EnabledChanged();
}

void TbxBarItem::SetVisible(TbxBarItemVisible value) {
  // A value set while loading goes only to loadedVisible_; visible_ and the links stay as they
  // are.
  if (IsLoading()) {
    loadedVisible_ = value;
    return;
  }
  if (value == visible_) return;
  visible_ = value;
  RefreshLinks();
}

void TbxBarItem::SetShortCut(TShortCut value) {
  if (value == shortCut_) return;
  shortCut_ = value;
  if (!IsLoading()) ShortCutChanged();
}

void TbxBarItem::SetGlyph(const QImage& value) {
  glyph_ = value;
  GlyphChanged();
}

void TbxBarItem::SetImageIndex(int value) {
  if (value == imageIndex_) return;
  imageIndex_ = value;
  if (!IsLoading()) GlyphChanged();
}

void TbxBarItem::SetAlign(TbxBarItemAlign value) {
  if (value == align_) return;
  align_ = value;
  if (!IsLoading()) NotifyControls(&TbxBarItemControl::AlignChanged);
}

TbxBarItemLink* TbxBarItem::GetLink(int index) const {
  if (index < 0 || index >= GetLinkCount()) return nullptr;
  return links_[index];
}

TbxBarItemLink* TbxBarItem::GetActiveLink() const {
  for (TbxBarItemLink* link : links_)
    if (link->Control() && link->Control()->Active()) return link;
  return nullptr;
}

bool TbxBarItem::HasShownLinks() const {
  for (TbxBarItemLink* link : links_)
    if (link->Control()) return true;
  return false;
}

// Customizing also shows items whose CanBeVisible is false, so that the user can reach them. An
// item set to ivInCustomizing is available only then.
bool TbxBarItem::IsAvailable() const {
  const bool customizing = manager_->IsCustomizing();
  return (visible_ == ivAlways && (CanBeVisible() || customizing)) ||
         (visible_ == ivInCustomizing && customizing);
}

bool TbxBarItem::CanUseAccelerator(const TbxBarItemLink&) const { return Enabled(); }

void TbxBarItem::Click() {
  if (!Enabled()) return;
  try {
    // The manager's handler runs before the item's own; if it throws, DoClick is skipped and the
    // exception goes to the installed handler.
    if (manager_->Events.OnClickItem) manager_->Events.OnClickItem(*manager_, *this);
    DoClick();
  } catch (const std::exception& e) {
    ExceptionHandler()(e);
  }
}

void TbxBarItem::DoClick() {
  if (OnClick) OnClick(*this);
}

void TbxBarItem::DirectClick() {
  if (CanDirectClick()) Click();
}

void TbxBarItem::NotifyControls(void (TbxBarItemControl::*notification)(),
                                TbxBarUserDefines overriddenBy) {
  ForEachControl([notification](TbxBarItemControl& control) { (control.*notification)(); },
                 overriddenBy);
}

// A link is skipped if it has no control or overrides one of the given properties; the default of
// 0 skips no overrides. The loop runs over links_ itself, so notify must not add or remove links
// of this item.
void TbxBarItem::ForEachControl(const std::function<void(TbxBarItemControl&)>& notify,
                                TbxBarUserDefines overriddenBy) {
  for (TbxBarItemLink* link : links_)
    if (link->Control() && !(link->UserDefine() & overriddenBy)) notify(*link->Control());
}

void TbxBarItem::CaptionChanged() { NotifyControls(&TbxBarItemControl::CaptionChanged, udCaption); }

void TbxBarItem::EnabledChanged() { NotifyControls(&TbxBarItemControl::EnabledChanged); }
void TbxBarItem::ShortCutChanged() { NotifyControls(&TbxBarItemControl::ShortCutChanged); }
void TbxBarItem::GlyphChanged() {
  NotifyControls(&TbxBarItemControl::GlyphChanged, udGlyph);
  CommandChanged();
}
void TbxBarItem::RepaintLinks() { NotifyControls(&TbxBarItemControl::Repaint); }
void TbxBarItem::RelayoutLinks() { NotifyControls(&TbxBarItemControl::UpdateBar); }

void TbxBarItem::RefreshLinks() {
  // Held in an optional so that the lock can end before Modified is called, not at the end of the
  // function.
  std::optional<TbxLockUpdate> lock(std::in_place, *manager_);
  const bool available = IsAvailable();
  // Iterates over a copy, so the calls below do not disturb the loop if they change links_.
  for (TbxBarItemLink* link : std::vector<TbxBarItemLink*>(links_)) {
    link->GetLinks().RebuildLists();
    if (available) {
      // An available link moves to the front of its recent list, an unavailable one to the end.
      link->GetLinks().MoveInRecentList(link, 0);
      if (!link->Control()) link->CreateControl();
      // Tested again because CreateControl may leave the link without a control.
      if (link->Control()) link->Control()->LinkVisibilityChanged();
    } else {
      link->GetLinks().MoveInRecentList(link, link->GetLinks().Count() - 1);
      if (link->Control()) {
        // The control is told before it is destroyed; afterwards there would be nothing left to
        // notify.
        link->Control()->LinkVisibilityChanged();
        link->DestroyControl();
      }
    }
  }
  lock.reset();
  manager_->Modified();
}
