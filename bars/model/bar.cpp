/*
 * Runs the changes of a bar and the list that owns the bars. Docking and visibility setters first
 * ask whether the manager is loading: then the value goes to a loaded field, and ApplyLoaded later
 * sends it through the same setter. Otherwise a setter stores the value and tells the window host,
 * which hears of changes while visible_ is set, so a hidden bar changes without window work. The
 * list keeps captionUses_, a count per caption hash, which Add, Delete and SetCaption must move
 * together with the captions.
 */
#include "bars/model/bar.h"

#include <algorithm>

#include "bars/customize/customizingservice.h"
#include "bars/dock/dockcontrol.h"
#include "bars/items/item.h"
#include "bars/model/lockupdate.h"
#include "bars/model/manager.h"
#include "bars/window/barwindows.h"

// The links are made before OnBarAdd, so a handler can already fill them. The bar is not in the
// collection yet at that point: Index() gives -1 there.
TbxBar::TbxBar(TbxBars& bars) : bars_(bars) {
  links_ = std::make_unique<TbxBarItemLinks>(&bars.BarManager(), TbxLinksOwner{this});
  TbxBarManager& manager = bars.BarManager();
  if (!manager.IsLoading() && manager.Events.OnBarAdd) manager.Events.OnBarAdd(manager, *this);
}

// OnBarDelete comes first, while window and links still exist for the handler. The window then
// goes before the links its controls belong to.
TbxBar::~TbxBar() {
  TbxBarManager& manager = BarManager();
  if (!manager.IsDestroying() && manager.Events.OnBarDelete)
    manager.Events.OnBarDelete(manager, *this);
  SetVisible(false);
  // Items are asked to forget the bar just when some sub item counted itself through
  // CountDetachingItem; with a count of 0 the walk over the manager's items is spared.
  if (detachingItems_ > 0)
    for (int i = 0; i < manager.GetItemCount(); ++i) manager.GetItem(i)->BarRemoved(*this);
  if (manager.mainMenuBar_ == this) manager.mainMenuBar_ = nullptr;
  RemoveBarFromCustomizingForm(*this);
  links_.reset();
}

TbxBarManager& TbxBar::BarManager() const { return bars_.BarManager(); }

int TbxBar::Index() const { return bars_.IndexOf(this); }

// The bar's own caption has been ruled out by the first test, so a hit of BarByCaption is another
// bar. Both counts are moved before caption_ changes, because the old text is still needed to find
// its hash.
void TbxBar::SetCaption(std::string value) {
  if (value == caption_) return;
  if (BarManager().BarByCaption(value)) return;
  bars_.CountCaption(caption_, -1);
  bars_.CountCaption(value, 1);
  caption_ = std::move(value);
  // Names stay when captions change, so a free caption can still be taken as a name. Captioning an
  // unnamed bar "Tools" while another bar is named "Tools" gives it the name "Tools1", if that is
  // free.
  if (name_.empty() && !BarManager().IsLoading())
    name_ = BarManager().BarByName(caption_) ? bars_.GetUniqueBarName(caption_) : caption_;
  WindowChanged();
  UpdateBarInCustomizingForm(*this);
}

void TbxBar::WindowChanged() {
  if (TbxBarWindowHost* host = BarManager().WindowHost(); host && visible_) host->BarChanged(*this);
}

void TbxBar::WindowLookChanged() {
  if (TbxBarWindowHost* host = BarManager().WindowHost(); host && visible_)
    host->BarLookChanged(*this);
}

QFont TbxBar::Font() const { return useOwnFont_ ? font_ : BarManager().Fonts().Font(); }

void TbxBar::SetFont(const QFont& value) {
  font_ = value;
  useOwnFont_ = true;
  WindowLookChanged();
}

// Either switch reloads font_ from the manager, so turning the own font on starts from the font
// the bar showed before. SetFont has set the flag already, so a following SetUseOwnFont(true)
// returns early and keeps the font just set.
void TbxBar::SetUseOwnFont(bool value) {
  if (value == useOwnFont_) return;
  font_ = BarManager().Fonts().Font();
  useOwnFont_ = value;
  WindowLookChanged();
}

void TbxBar::SetColor(TColor value) {
  if (value == color_) return;
  color_ = value;
  WindowLookChanged();
}

// Putting an empty picture in place of an empty one changes nothing on screen and costs no layout.
void TbxBar::SetBackgroundBitmap(const QImage& value) {
  const bool shown = !backgroundBitmap_.isNull() || !value.isNull();
  backgroundBitmap_ = value;
  if (shown) WindowLookChanged();
}

void TbxBar::SetLockUpdate(bool value) {
  if (value == lockUpdate_) return;
  lockUpdate_ = value;
  if (!value) WindowLookChanged();
}

void TbxBar::SetVisible(bool value) {
  TbxBarManager& manager = BarManager();
  // Showing is refused once the manager is being destroyed, while hiding still works, as the
  // destructor needs it. During a load visible_ stays as it is, so a value equal to it must be
  // remembered here too: it may take back an earlier loaded one.
  if (value == visible_ || (value && manager.IsDestroying())) {
    if (manager.IsLoading()) loadedVisible_ = value;
    return;
  }
  HiddenBecauseEmpty = false;
  if (manager.IsLoading()) {
    loadedVisible_ = value;
    return;
  }
  TbxBarWindowHost* host = manager.WindowHost();
  // The window is destroyed while visible_ is still true and created once it is true, so the host
  // sees a visible bar in both calls, and WindowChanged reaches it during them.
  if (!value && host) host->DestroyBarWindow(*this);
  visible_ = value;
  if (value && host) host->CreateBarWindow(*this);
  if (manager.IsCustomizing()) UpdateBarInCustomizingForm(*this);
  if (!manager.IsDestroying() && manager.Events.OnBarVisibleChange)
    manager.Events.OnBarVisibleChange(manager, *this);
}

void TbxBar::SetDockingStyle(TbxBarDockingStyle value) {
  if (BarManager().IsLoading()) {
    loadedDockingStyle_ = value;
    return;
  }
  if (value == dockingStyle_) return;
  dockingStyle_ = value;
  dockControl_ = nullptr;
  DockingChanged();
}

TbxDockControl* TbxBar::DockControl() const { return dockControl_; }

void TbxBar::SetDockControl(TbxDockControl* value) {
  if (value && value->BarManager() != &BarManager()) return;
  if (BarManager().IsLoading()) {
    loadedDockControl_ = value;
    return;
  }
  // With nullptr the docking style is kept and just the dock is dropped; with a dock the style
  // follows it, so the two agree before DockingChanged tells anyone.
  if (value == dockControl_) return;
  dockControl_ = value;
  if (value) dockingStyle_ = value->DockingStyle();
  DockingChanged();
}

void TbxBar::DockingChanged() {
  links_->SetRecentItemCount(-1);
  WindowChanged();
  TbxBarManager& manager = BarManager();
  // While the collection is loading, the window still learns of the new place, but no event is
  // sent and the manager is not marked as modified.
  if (manager.Bars().Loading) return;
  if (manager.Events.OnBarDockingStyleChange)
    manager.Events.OnBarDockingStyleChange(manager, *this);
  manager.Modified();
}

void TbxBar::SetAlphaBlendValue(int value) {
  alphaBlendValue_ = std::clamp(value, 0, 255);
  WindowChanged();
}

// Runs after the manager's loading state has ended, otherwise the setters would merely store the
// values again. Docking comes before visibility so that the window is created in its final place.
// A remembered dock that was destroyed meanwhile reads as null, and the loaded style is used.
void TbxBar::ApplyLoaded() {
  if (loadedDockControl_)
    SetDockControl(loadedDockControl_);
  else
    SetDockingStyle(loadedDockingStyle_);
  SetVisible(loadedVisible_);
}

void TbxBar::SetIsMainMenu(bool value) {
  if (value == isMainMenu_) return;
  TbxBarManager& manager = BarManager();
  TbxLockUpdate lock(manager);
  // The former main menu sets mainMenuBar_ to nullptr as it steps down, so this must come before
  // the pointer is set to the new bar. It also loses its whole-row and multi-line settings.
  if (value && manager.mainMenuBar_) manager.mainMenuBar_->SetIsMainMenu(false);
  isMainMenu_ = value;
  if (value) {
    manager.mainMenuBar_ = this;
    wholeRow_ = multiLine_ = true;
  } else {
    manager.mainMenuBar_ = nullptr;
    wholeRow_ = multiLine_ = false;
  }
  UpdateBarInCustomizingForm(*this);  // a main menu cannot close
}

void TbxBar::SetMultiLine(bool value) {
  if (!value && isMainMenu_) return;
  multiLine_ = value;
}

void TbxBar::SetUseRecentItems(bool value) {
  useRecentItems_ = value;
  links_->SetUseRecentItems(value);
}

bool TbxBar::CanClose() const { return AllowClose && !isMainMenu_; }

// The order matters in places: SetIsMainMenu overwrites wholeRow_, so the source's value is copied
// after it, and visibility comes last, when the other settings are in place. The caption goes
// through SetCaption and stays unchanged if another bar of this manager has it.
void TbxBar::Assign(const TbxBar& source) {
  AllowClose = source.AllowClose;
  AllowCustomizing = source.AllowCustomizing;
  AllowQuickCustomizing = source.AllowQuickCustomizing;
  AllowReset = source.AllowReset;
  SetCaption(source.caption_);
  dockedDockingStyle_ = source.dockedDockingStyle_;
  dockedLeft_ = source.dockedLeft_;
  dockedTop_ = source.dockedTop_;
  FloatLeft = source.FloatLeft;
  FloatTop = source.FloatTop;
  FloatClientWidth = source.FloatClientWidth;
  FloatClientHeight = source.FloatClientHeight;
  Hidden = source.Hidden;
  SetIsMainMenu(source.isMainMenu_);
  links_->Assign(*source.links_);
  NotDocking = source.NotDocking;
  OneOnRow = source.OneOnRow;
  RotateWhenVertical = source.RotateWhenVertical;
  row_ = source.row_;
  wholeRow_ = source.wholeRow_;
  SetDockingStyle(source.dockingStyle_);
  SetUseRecentItems(source.useRecentItems_);
  UseRestSpace = source.UseRestSpace;
  SetColor(source.color_);
  if (source.useOwnFont_) SetFont(source.font_);
  SetUseOwnFont(source.useOwnFont_);
  SetVisible(source.visible_);
}

bool TbxBar::InGripPosition(TbxBarDockingStyle style) const {
  return BorderStyle == bbsNone && style == dsBottom && wholeRow_;
}

// A floating frame counts on both sides: an outer part of 1 and an inner part of 3 give 8. Docked,
// the grip adds to the width of a horizontal bar and, in GetFrameHeight, to the height of a
// vertical one. NotDocking equal to 0x1F has bits 0 to 4 set, and the grip then has its own size.
int TbxBar::GetFrameWidth(TbxBarDockingStyle style, const TbxBarFramePainter& painter,
                          bool sizeGripShown) const {
  if (style == dsNone) return 2 * (painter.FloatingFrameOuter() + painter.FloatingFrameInner());
  if (BorderStyle == bbsNone)
    return SizeGrip && InGripPosition(style) && sizeGripShown ? painter.SizeGripWidth() : 0;
  const bool vertical = IsVerticalStyle(style);
  int width = painter.DockedBorderWidth(vertical);
  if (!vertical) width += NotDocking == 0x1F ? painter.NotDockingGripSize() : painter.GripSize();
  return width;
}

int TbxBar::GetFrameHeight(TbxBarDockingStyle style, const TbxBarFramePainter& painter) const {
  if (style == dsNone)
    return 2 * painter.FloatingFrameOuter() + painter.FloatingCaptionAndBorders();
  if (BorderStyle == bbsNone) return InGripPosition(style) ? painter.SizeGripHeight() : 0;
  const bool vertical = IsVerticalStyle(style);
  int height = painter.DockedBorderHeight(vertical);
  if (vertical) height += NotDocking == 0x1F ? painter.NotDockingGripSize() : painter.GripSize();
  return height;
}

// Deletes from the end through Delete, so no remaining bar changes its index and the caption
// counts are kept up to the last one.
TbxBars::~TbxBars() {
  while (!bars_.empty()) Delete(Count() - 1);
}

TbxBar* TbxBars::Items(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return bars_[index].get();
}

TbxBar* TbxBars::Add() {
  bars_.push_back(std::make_unique<TbxBar>(*this));
  CountCaption(bars_.back()->Caption(), 1);
  return bars_.back().get();
}

void TbxBars::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  CountCaption(bars_[index]->Caption(), -1);
  // The bar is destroyed while its slot is still in the vector but empty. Code run by its
  // destructor can go on asking the list: Count() still includes the slot, Items(index) gives
  // nullptr and IndexOf the bar gives -1.
  auto bar = std::move(bars_[index]);
  bar.reset();
  bars_.erase(bars_.begin() + index);
}

int TbxBars::IndexOf(const TbxBar* bar) const {
  for (int i = 0; i < Count(); ++i)
    if (bars_[i].get() == bar) return i;
  return -1;
}

bool TbxBars::MayHaveCaption(std::string_view caption) const {
  return captionUses_.contains(std::hash<std::string_view>{}(caption));
}

// Different captions with the same hash share one count, so a hit in MayHaveCaption proves
// nothing, while a miss is certain. An entry is erased when it falls to 0, since MayHaveCaption
// tests presence and not the number.
void TbxBars::CountCaption(std::string_view caption, int change) {
  auto used = captionUses_.try_emplace(std::hash<std::string_view>{}(caption), 0).first;
  used->second += change;
  if (used->second <= 0) captionUses_.erase(used);
}

std::string TbxBars::GetUniqueBarName(const std::string& prefix) const {
  for (int n = 1;; ++n) {
    std::string name = prefix + std::to_string(n);
    if (!manager_.BarByName(name)) return name;
  }
}
