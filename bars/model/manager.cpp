/*
 * Ties the bars, items, categories, docks, menus and look settings of one form together and
 * controls when its windows are laid out. CreateFromDesign runs a design function with loading_
 * set, and Loaded then applies the values it left behind, followed by the stored layout. Later
 * setters change state and ask windows to lay out; within a TbxLockUpdate such requests can be
 * queued by LayoutAfterLock, and the outermost EndUpdate runs them. loading_ and destroying_ hold
 * back much of that work at both ends of the manager's life, and the destructor takes things down
 * in a fixed order.
 */
#include "bars/model/manager.h"

#include <QPointer>
#include <QScopeGuard>
#include <QWidget>
#include <algorithm>

#include "bars/controls/itemcontrolparent.h"
#include "bars/customize/customizingservice.h"
#include "bars/dock/dockcontrol.h"
#include "bars/hints/barbackgrounds.h"
#include "bars/hints/bargroup.h"
#include "bars/hints/popupmenulinks.h"
#include "bars/items/item.h"
#include "bars/items/subitem.h"
#include "bars/keys/floatingbars.h"
#include "bars/menu/popupmenu.h"
#include "bars/model/errors.h"
#include "bars/model/links.h"
#include "bars/model/lockupdate.h"
#include "bars/model/managerlist.h"
#include "bars/paint/painters.h"
#include "bars/persist/barlayout.h"
#include "bars/window/barchain.h"
#include "bars/window/barcontrol.h"
#include "look/colormix.h"
#include "look/office11colors.h"
#include "look/thememanager.h"
#include "platform/core/muldiv.h"
#include "platform/style/syscolors.h"
#include "platform/text/wintext.h"

namespace {

// Called while the QObject base is being initialised, so a missing form or a second manager on the
// same form throws before any member exists.
QWidget* CheckedOwner(QWidget* owner) {
  QWidget* form = owner ? owner : barmanagers::MainForm();
  if (!form) throw EbxBarError(TBarString::ManagerOwner);
  if (GetBarManagerOfForm(form)) throw EbxBarError(TBarString::SingleManager);
  return form;
}

// The bar windows below `parent` that name the manager. A form deleting its children holds
// nulls in their place, which findChildren does not expect.
void CollectWindowsOf(const TbxBarManager& manager, const QObject& parent,
                      std::vector<QPointer<TCustombxBarControl>>& windows) {
  for (QObject* child : parent.children()) {
    if (!child) continue;
    auto* window = qobject_cast<TCustombxBarControl*>(child);
    if (window && &window->BarManager() == &manager) windows.emplace_back(window);
    // Goes on below a window that was found as well, so nested windows are collected too. Deleting
    // the outer one then clears the QPointer of the inner one.
    CollectWindowsOf(manager, *child, windows);
  }
}

// The bar windows still naming the manager once its bars are gone: those left to a deferred
// delete (a hidden bar's, a closed menu's) would otherwise be destroyed after the manager.
void DeleteWindowsLeftBehind(const TbxBarManager& manager, const QWidget& form) {
  // Collected first and deleted afterwards, since deleting while walking would change the child
  // lists being walked. Deleting a pointer that has become null does nothing.
  std::vector<QPointer<TCustombxBarControl>> windows;
  CollectWindowsOf(manager, form, windows);
  for (const QPointer<TCustombxBarControl>& window : windows) delete window.data();
}

}  // namespace

TbxBarManager::TbxBarManager(QWidget* owner)
    : QObject(CheckedOwner(owner)),
      categories_(*this),
      bars_(*this),
      docks_(*this),
      images_(*this),
      look_(this) {
  ownerForm_ = static_cast<QWidget*>(parent());
  // The callbacks are connected inside the constructor, so changes to the look or fonts reach the
  // windows from here on; LookChanged itself returns early during loading and destruction.
  look_.OnChanged = [this] { LookChanged(); };
  fonts_.OnChanged = [this] { LookChanged(); };
  creating_ = false;
  barmanagers::Register(this);
  // Paired with the release in the destructor.
  RetainOffice11Resources();
}

TbxBarManager::~TbxBarManager() {
  // Comes first, because the layout is read from bars and items that are taken apart below.
  SaveLayoutOnDestruction();
  // From here on EndUpdate drops queued layouts, and LookChanged and UpdateBarWindows return at
  // once, so no window is laid out from half-removed data.
  destroying_ = true;
  emit Destroying();
  look_.StopFollowing();
  ReleaseOffice11Resources();
  while (!popupMenus_.empty()) delete popupMenus_.back();
  while (!groups_.empty()) delete groups_.back();
  customizing_ = false;
  while (bars_.Count() > 0) bars_.Delete(bars_.Count() - 1);
  DeleteWindowsLeftBehind(*this, *ownerForm_);
  while (!items_.empty()) {
    TbxBarItem* item = items_.back();
    // Taken off the list before the delete, so a RemoveItem call for it finds nothing and the loop
    // advances in any case.
    items_.pop_back();
    delete item;
  }
  barmanagers::Unregister(this);
}

// Runs inside the destructor, where an escaping exception would end the program, so a failure to
// save becomes a warning.
void TbxBarManager::SaveLayoutOnDestruction() const {
  try {
    SaveStoredLayout(*this);
  } catch (const std::exception& error) {
    // A form that goes has no one left to tell.
    qWarning("Bar layout not saved: %s", error.what());
  }
}

// The form owns the new manager as its QObject parent; the returned pointer does not pass
// ownership on.
TbxBarManager* TbxBarManager::CreateFromDesign(QWidget* owner, TDesign design) {
  auto* manager = new TbxBarManager(owner);
  manager->design_ = std::move(design);
  // Must be set before the design runs: SetCategoryItemsVisible, for one, then just notes its
  // value for Loaded to apply.
  manager->loading_ = true;
  manager->categories_.Clear();
  manager->design_(*manager);
  manager->Loaded();
  return manager;
}

// Applies what the design recorded, in dependent steps: items, links of sub items, visibility of
// items, bars, and then the stored layout, which thus has the last word over the design's bars.
// Categories follow at the end.
void TbxBarManager::Loaded() {
  // Cleared first, or SetCategoryItemsVisible at the end would merely record its value once more.
  loading_ = false;
  for (TbxBarItem* item : items_) item->Loaded();
  bars_.Loading = true;
  for (TbxBarItem* item : items_) {
    if (auto* sub = dynamic_cast<TCustombxBarSubItem*>(item))
      sub->ItemLinks().ApplyLoadedData(true);
  }
  for (TbxBarItem* item : items_) item->SetVisible(item->LoadedVisible());
  for (int i = 0; i < bars_.Count(); ++i) {
    TbxBar* bar = bars_.Items(i);
    bar->readFromResource_ = true;
    bar->ItemLinks().ApplyLoadedData(true);
    bar->ApplyLoaded();
  }
  if (!resetCopy_) {
    // Clears the bars' loading flag even when reading the stored layout throws.
    const auto endLoading = qScopeGuard([this] { bars_.Loading = false; });
    LoadStoredLayout(*this);
  }
  bars_.Loading = false;
  for (int i = 0; i < categories_.Count(); ++i) {
    if (auto* flags = categories_.Flags(i, false))
      SetCategoryItemsVisible(i, flags->LoadedItemsVisible);
  }
}

TbxBarItem* TbxBarManager::GetItem(int index) const {
  if (index < 0 || index >= GetItemCount()) return nullptr;
  return items_[index];
}

TbxBarItem* TbxBarManager::ItemByName(std::string_view name) const {
  for (TbxBarItem* item : items_)
    if (wintext::SameText(item->objectName(), name)) return item;
  return nullptr;
}

// The list is emptied before the range check, so an unknown category yields an empty list and 0.
int TbxBarManager::GetItemsByCategory(int category, std::vector<TbxBarItem*>& list) const {
  list.clear();
  if (category < 0 || category >= categories_.Count()) return 0;
  for (TbxBarItem* item : items_)
    if (item->Category() == category) list.push_back(item);
  return static_cast<int>(list.size());
}

int TbxBarManager::GetVisibleItemsByCategory(int category, std::vector<TbxBarItem*>& list) const {
  GetItemsByCategory(category, list);
  std::erase_if(list,
                [](TbxBarItem* item) { return !item->IsAvailable() || item->HideInCommandList(); });
  return static_cast<int>(list.size());
}

// newIndex is the final position: with A, B, C, MoveItem(0, 2) gives B, C, A. If either index is
// out of range, nothing moves.
void TbxBarManager::MoveItem(int curIndex, int newIndex) {
  if (curIndex < 0 || curIndex >= GetItemCount() || newIndex < 0 || newIndex >= GetItemCount())
    return;
  TbxBarItem* item = items_[curIndex];
  items_.erase(items_.begin() + curIndex);
  items_.insert(items_.begin() + newIndex, item);
  Modified();
}

void TbxBarManager::ExchangeItems(int index1, int index2) {
  if (!GetItem(index1) || !GetItem(index2)) return;
  std::swap(items_[index1], items_[index2]);
  Modified();
}

int TbxBarManager::IndexOfItem(const TbxBarItem* item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

// Drops the pointer without deleting the item. An item that is not listed is ignored.
void TbxBarManager::RemoveItem(TbxBarItem* item) {
  // From the end, where items are added: a form's items going last first cost one step each.
  auto it = std::find(items_.rbegin(), items_.rend(), item);
  if (it != items_.rend()) items_.erase(std::next(it).base());
}

// Names must match exactly, and the first match in bar order wins.
TbxBar* TbxBarManager::BarByName(std::string_view name) const {
  for (int i = 0; i < bars_.Count(); ++i)
    if (bars_.Items(i)->Name() == name) return bars_.Items(i);
  return nullptr;
}

TbxBar* TbxBarManager::BarByCaption(std::string_view caption) const {
  // A quick test that can rule the caption out; a positive answer still needs the search below.
  if (!bars_.MayHaveCaption(caption)) return nullptr;
  for (int i = 0; i < bars_.Count(); ++i)
    if (bars_.Items(i)->Caption() == caption) return bars_.Items(i);
  return nullptr;
}

// A category without stored flags counts as ivAlways, and an index outside the list as ivNever.
// Passing false to Flags asks for existing flags without making any, so the const_cast leaves the
// categories unchanged.
TbxBarItemVisible TbxBarManager::GetCategoryItemsVisible(int index) const {
  if (index < 0 || index >= categories_.Count()) return ivNever;
  auto* flags = const_cast<TbxBarManagerCategories&>(categories_).Flags(index, false);
  return flags ? flags->ItemsVisible : ivAlways;
}

bool TbxBarManager::GetCategoryVisible(int index) const {
  if (index < 0 || index >= categories_.Count()) return false;
  auto* flags = const_cast<TbxBarManagerCategories&>(categories_).Flags(index, false);
  return flags ? flags->Visible : true;
}

void TbxBarManager::SetCategoryVisible(int index, bool value) {
  if (index < 0 || index >= categories_.Count() || GetCategoryVisible(index) == value) return;
  categories_.Flags(index, true)->Visible = value;
  Modified();
}

// The index is counted down at visible categories only, since && skips the decrement for the
// others. With shown, hidden, shown, visible index 1 becomes 0 at the first and matches at the
// third, giving 2. A negative index gives -1.
int TbxBarManager::VisibleToCategoryIndex(int visibleIndex) const {
  for (int i = 0; i < categories_.Count(); ++i)
    if (GetCategoryVisible(i) && visibleIndex-- == 0) return i;
  return -1;
}

// Switching off clears the marks but does not show the bars again, so a later ivAlways no longer
// brings them back.
void TbxBarManager::SetAutoHideEmptyBars(bool value) {
  autoHideEmptyBars_ = value;
  if (!value)
    for (int i = 0; i < bars_.Count(); ++i) bars_.Items(i)->HiddenBecauseEmpty = false;
}

void TbxBarManager::SetCategoryItemsVisible(int index, TbxBarItemVisible value) {
  if (index < 0 || index >= categories_.Count()) return;
  const TbxBarItemVisible old = GetCategoryItemsVisible(index);
  auto* flags = categories_.Flags(index, true);
  if (loading_) {
    flags->LoadedItemsVisible = value;
    return;
  }
  flags->ItemsVisible = value;
  // Recorded before any item changes, so that a bar emptied by this call can be told from one that
  // was empty already. The entries match bars by index.
  std::vector<bool> hadLinks;
  for (int i = 0; i < bars_.Count(); ++i)
    hadLinks.push_back(bars_.Items(i)->ItemLinks().AvailableItemCount() > 0);
  // The bars come back to step also when an item's setter fails; they lay out once, after that.
  TbxLockUpdate lock(*this);
  // Declared after the lock and so destroyed before it: bars are hidden or shown while layouts are
  // still held, and the lock's release then lays them out.
  struct TRestore {
    TbxBarManager& manager;
    const std::vector<bool>& hadLinks;
    TbxBarItemVisible value;
    ~TRestore() {
      if (!manager.autoHideEmptyBars_) return;
      for (int i = 0; i < manager.bars_.Count(); ++i) {
        TbxBar* bar = manager.bars_.Items(i);
        const bool hasLinks = bar->ItemLinks().AvailableItemCount() > 0;
        if (!hasLinks && hadLinks[i] && value == ivNever) {
          bar->SetVisible(false);
          bar->HiddenBecauseEmpty = true;
        } else if (hasLinks && bar->HiddenBecauseEmpty && value == ivAlways) {
          // Only a bar marked as hidden for being empty comes back; one hidden for another reason
          // stays hidden.
          bar->SetVisible(true);
          bar->HiddenBecauseEmpty = false;
        }
      }
    }
  } restore{*this, hadLinks, value};
  std::vector<TbxBarItem*> items;
  GetItemsByCategory(index, items);
  // Showing runs in the reverse of the order used for hiding.
  if (value == ivAlways) std::reverse(items.begin(), items.end());
  for (TbxBarItem* item : items)
    if (item->Visible() == old) item->SetVisible(value);
  if (value != old) Modified();
}

// Widths below 2 are ignored, as is an unchanged value, which spares the layout.
void TbxBarManager::SetButtonArrowWidth(int value) {
  if (value < 2 || value == buttonArrowWidth_) return;
  buttonArrowWidth_ = value;
  UpdateBarWindows();
}

void TbxBarManager::SetLargeButtonArrowWidth(int value) {
  if (value < 2 || value == largeButtonArrowWidth_) return;
  largeButtonArrowWidth_ = value;
  UpdateBarWindows();
}

TbxBarGroup* TbxBarManager::AddGroup() { return new TbxBarGroup(ownerForm_, this); }

TbxBarGroup* TbxBarManager::GetGroup(int index) const {
  return index >= 0 && index < GetGroupCount() ? groups_[index] : nullptr;
}

void TbxBarManager::RemovePopupMenu(TbxBarPopupMenu* menu) { std::erase(popupMenus_, menu); }

void TbxBarManager::SetShowCloseButton(bool value) {
  if (value == showCloseButton_) return;
  showCloseButton_ = value;
  UpdateMainMenuLayout();
}

void TbxBarManager::SetFlatCloseButton(bool value) {
  if (value == flatCloseButton_) return;
  flatCloseButton_ = value;
  // The selection is dropped before the new layout, so no control stays selected across the change
  // of the button's look.
  if (mainMenuBar_)
    if (TbxItemControlParent* window = mainMenuBar_->ItemLinks().BarControl();
        window && window->SelectedControl())
      window->SelectItemControl(nullptr);
  UpdateMainMenuLayout();
}

void TbxBarManager::UpdateMainMenuLayout() {
  if (mainMenuBar_)
    if (TbxItemControlParent* window = mainMenuBar_->ItemLinks().BarControl())
      window->UpdateLayout();
}

// Made on first use, also through a const manager, which is why the const is cast away for the
// constructor.
TbxBarBackgrounds& TbxBarManager::Backgrounds() const {
  if (!backgrounds_)
    backgrounds_ = std::make_unique<TbxBarBackgrounds>(const_cast<TbxBarManager&>(*this));
  return *backgrounds_;
}

TbxBarPopupMenuLinks& TbxBarManager::PopupMenuLinks() {
  if (!popupMenuLinks_) popupMenuLinks_ = std::make_unique<TbxBarPopupMenuLinks>(*this);
  return *popupMenuLinks_;
}

void TbxBarManager::SetHideFloatingBarsWhenInactive(bool value) {
  if (value == hideFloatingBarsWhenInactive_) return;
  hideFloatingBarsWhenInactive_ = value;
  if (loading_ || destroying_) return;
  // Bars are shown when the option is off or the form is active, so turning it on hides them at
  // once if the form is inactive.
  ShowFloatingBars(*this, !value || (ownerForm_ && ownerForm_->isActiveWindow()), false, nullptr);
}

void TbxBarManager::UpdateBarWindows() {
  if (loading_ || destroying_) return;
  TbxLockUpdate lock(*this);
  for (int i = 0; i < bars_.Count(); ++i)
    if (TbxItemControlParent* window = bars_.Items(i)->ItemLinks().BarControl())
      if (!window->IsDestroying()) window->UpdateLayout();
}

// Locks nest: with two held, the first release brings the count to 1 and returns, and the second
// runs the layouts.
void TbxBarManager::EndUpdate() {
  if (--lockCount_ > 0) return;
  // Moved to a local first, because a relayout may lock again and queue new entries, which would
  // disturb the list being walked.
  std::vector<TPendingLayout> pending = std::move(pendingLayouts_);
  pendingLayouts_.clear();
  if (destroying_) return;
  for (TPendingLayout& layout : pending)
    if (layout.target) layout.relayout();
}

// Keeps one entry per target. The first callback stays and later ones are dropped, so a callback
// should read the state when it runs rather than carry it along.
void TbxBarManager::LayoutAfterLock(QObject& target, std::function<void()> relayout) {
  for (const TPendingLayout& layout : pendingLayouts_)
    if (layout.target == &target) return;
  pendingLayouts_.push_back({&target, std::move(relayout)});
}

void TbxBarManager::LookChanged() {
  if (loading_ || destroying_) return;
  {
    // The inner scope ends the lock before the customizing form is restyled; unless an outer lock
    // is held, bars and docks are laid out by then.
    TbxLockUpdate lock(*this);
    for (TCustombxBarControl* window : BarControlsOf(*this)) window->LookChanged();
    for (TbxDockControl* dock : docks_.DockControls) {
      dock->UpdateAppearance();
      dock->UpdateLayout();
    }
  }
  UpdateCustomizingFormStyle();
}

void TbxBarManager::SetShowHelpButton(bool value) {
  showHelpButton_ = value;
  // The customizing form is touched only while it serves this manager; otherwise the value is just
  // stored.
  if (GetCustomizingForm() == this) UpdateCustomizingFormHelpButton();
}

void TbxBarManager::SetHelpButtonGlyph(const QImage& value) {
  helpButtonGlyph_ = value;
  if (GetCustomizingForm() == this) UpdateCustomizingFormHelpButton();
}
