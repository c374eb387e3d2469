// Resets of bars and usage data from the form's design: a temporary form is built from the
// same design, bars are matched by index, sub items by name.
#include <QScopeGuard>
#include <QWidget>
#include <set>

#include "bars/items/item.h"
#include "bars/items/subitem.h"
#include "bars/model/bar.h"
#include "bars/model/link.h"
#include "bars/model/lockupdate.h"
#include "bars/model/manager.h"
#include "bars/model/managerlist.h"
#include "bars/model/strings.h"
#include "bars/window/barchain.h"
#include "bars/window/barcontrol.h"
#include "platform/desktop/desktop.h"
#include "platform/text/wintext.h"

namespace {

// The live sub items in these links take their links and usage marks from the design's sub
// items of the same names, all the way down.
void ResetSubMenus(TbxBarItemLinks& links, const TbxBarManager& design,
                   std::set<const TbxBarItem*>& done) {
  for (int i = 0; i < links.Count(); ++i) {
    auto* live = dynamic_cast<TCustombxBarSubItem*>(links.Items(i)->Item());
    // A sub item linked from several menus is reset once. It is marked before the recursion, which
    // also ends a walk that comes back to it.
    if (!live || !done.insert(live).second) continue;
    auto* source =
        dynamic_cast<TCustombxBarSubItem*>(design.ItemByName(wintext::FromQt(live->objectName())));
    // A sub item the design does not know by name keeps its links, and the walk does not go below
    // it.
    if (!source) continue;
    live->ItemLinks().Assign(source->ItemLinks());
    // Assigning a link does not copy its usage mark, so the marks need this second pass once the
    // links are there.
    live->ItemLinks().CopyMostRecentlyUsedFrom(source->ItemLinks());
    ResetSubMenus(live->ItemLinks(), design, done);
  }
}

}  // namespace

// Runs the design function on a fresh manager under a new form. The caller must hold the form as
// long as it uses bars or items of the copy.
std::unique_ptr<QWidget> TbxBarManager::ReadDesignCopy() const {
  if (!design_) return nullptr;
  auto form = std::make_unique<QWidget>();
  auto* copy = new TbxBarManager(form.get());
  copy->resetCopy_ = true;
  copy->design_ = design_;
  // Set before design_ runs, so docking and visibility set by the design are remembered and take
  // effect in Loaded(). The default category is cleared as well, so the design's own categories
  // count from 0.
  copy->loading_ = true;
  copy->categories_.Clear();
  design_(*copy);
  copy->Loaded();
  // Switched off after the design has run, because the design may have set them: the temporary
  // manager is not to store its state.
  copy->Options.StoreInIniFile = copy->Options.StoreInRegistry = false;
  return form;
}

void TbxBar::Reset() {
  TbxBarManager& manager = BarManager();
  std::unique_ptr<QWidget> form = manager.ReadDesignCopy();
  TbxBarManager* design = form ? GetBarManagerOfForm(form.get()) : nullptr;
  TbxBar* source = design ? design->Bars().Items(Index()) : nullptr;
  // Without a design, or for a bar past the design's last one, nothing happens and no event is
  // sent: with 3 bars in the design, the bar at index 3 has no source.
  if (!source) return;
  if (manager.Events.OnBarBeforeReset) manager.Events.OnBarBeforeReset(manager, *this);
  std::set<const TbxBarItem*> done;
  if (manager.Options.UseFullReset) {
    TbxLockUpdate lock(manager);
    const bool wasVisible = visible_;
    // A full reset takes the window away first, so it is built anew from the finished settings.
    // Assign also copies the design's visibility, so the bar's state before the reset is put back
    // at the end.
    SetVisible(false);
    // While resetting, TbxBarItemLink::Assign looks up each item by name in this manager.
    // Otherwise the links would point to the design's items, which go with the temporary form.
    manager.SetResetting(true);
    Assign(*source);
    links_->CopyMostRecentlyUsedFrom(source->ItemLinks());
    ResetSubMenus(*links_, *design, done);
    manager.SetResetting(false);
    SetVisible(wasVisible);
  } else {
    const bool locked = lockUpdate_;
    SetLockUpdate(true);
    // The earlier state is restored rather than simply cleared, so a bar that was locked before
    // stays locked. The guard runs after resetting has ended, and the window then lays out once
    // for all link changes.
    const auto unlock = qScopeGuard([&] { SetLockUpdate(locked); });
    manager.SetResetting(true);
    links_->Assign(source->ItemLinks());
    links_->CopyMostRecentlyUsedFrom(source->ItemLinks());
    ResetSubMenus(*links_, *design, done);
    manager.SetResetting(false);
  }
  // The bar windows take no link changes while customizing: the reset shows at once all the same.
  if (manager.IsCustomizing())
    for (TCustombxBarControl* window : BarControlsOf(manager)) window->RebuildControls();
  if (manager.Events.OnBarAfterReset) manager.Events.OnBarAfterReset(manager, *this);
}

void TbxBar::ConfirmReset() {
  if (desktop::Get().Message(BarString(TBarString::ConfirmResetToolbar, caption_),
                             ApplicationTitle(), desktop::Icon::Warning,
                             desktop::mbOK | desktop::mbCancel, 0) == desktop::mrOk)
    Reset();
}

// Copies marks and no links, so the manager need not be in its resetting state. Sub items are
// matched by name and bars by index; with 5 bars here and 4 in the design, bars 0 to 3 are reset
// and the last keeps its marks.
void TbxBarManager::ResetUsageData() {
  TbxLockUpdate lock(*this);
  std::unique_ptr<QWidget> form = ReadDesignCopy();
  if (TbxBarManager* design = form ? GetBarManagerOfForm(form.get()) : nullptr) {
    for (TbxBarItem* item : items_) {
      auto* live = dynamic_cast<TCustombxBarSubItem*>(item);
      auto* source = live ? dynamic_cast<TCustombxBarSubItem*>(
                                design->ItemByName(wintext::FromQt(item->objectName())))
                          : nullptr;
      if (source) live->ItemLinks().CopyMostRecentlyUsedFrom(source->ItemLinks());
    }
    for (int i = 0; i < std::min(bars_.Count(), design->Bars().Count()); ++i)
      bars_.Items(i)->ItemLinks().CopyMostRecentlyUsedFrom(design->Bars().Items(i)->ItemLinks());
  }
}

void TbxBarManager::ConfirmResetUsageData() {
  if (desktop::Get().Message(BarString(TBarString::ConfirmResetUsageData), ApplicationTitle(),
                             desktop::Icon::Warning, desktop::mbYes | desktop::mbNo,
                             0) == desktop::mrYes)
    ResetUsageData();
}
