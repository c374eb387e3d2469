#include "bars/customize/quickcontrol.h"

#include "bars/bar.h"
#include "bars/button.h"
#include "bars/customize/internalitem.h"
#include "bars/customize/quickplacement.h"
#include "bars/customize/relayout.h"
#include "bars/item.h"
#include "bars/link.h"
#include "bars/links.h"
#include "bars/manager.h"
#include "bars/strings.h"
#include "bars/subitem.h"
#include "platform/sysmetrics.h"

namespace {

QPointer<TbxBarQuickControl> shown;
// The hidden bar the shown window shows.
TbxBar* quickBar = nullptr;

}  // namespace

TbxBarQuickControl::TbxBarQuickControl(TbxBarManager& manager, TbxBar& bar, TbxBarControl& owner)
    : TbxBarControl(manager, bar), owner_(&owner) {}

TbxBarQuickControl* TbxBarQuickControl::Shown() { return shown.data(); }

void TbxBarQuickControl::MarkStateChanged(TbxBarControl& owner, int markState) {
  if (markState == 2)
    Open(owner);
  else if (shown && shown->OwnerBarControl() == &owner)
    Close();
}

void TbxBarQuickControl::Open(TbxBarControl& owner) {
  Close();
  FreeUnusedInternalItems();
  TbxBarManager& manager = owner.BarManager();
  TbxBar& bar = *manager.Bars().Add();
  bar.AllowQuickCustomizing = false;
  bar.Hidden = true;
  quickBar = &bar;
  shown = new TbxBarQuickControl(manager, bar, owner);
  shown->AddHiddenLinks();
  shown->ShowAtMark();
}

void TbxBarQuickControl::Close() {
  delete shown.data();
  if (!quickBar) return;
  TbxBars& bars = quickBar->BarManager().Bars();
  bars.Delete(bars.IndexOf(quickBar));
  quickBar = nullptr;
}

void TbxBarQuickControl::AddHiddenLinks() {
  TbxBarItemLinks& links = *ItemLinks();
  const TbxBarItemLinks& ownerLinks = *owner_->ItemLinks();
  for (int i = 0; i < ownerLinks.CanVisibleItemCount(); ++i) {
    TbxBarItemLink* link = ownerLinks.CanVisibleItems(i);
    const bool shownWhole = link->VisibleIndex() >= 0 && link->Control() &&
                            !owner_->GetItemRect(link->Control()).IsEmpty();
    if (shownWhole) continue;
    TbxBarItemLink* copy = links.Add();
    copy->Assign(*link);
    copy->SourceLink = link;
  }
  auto* subItem = NewInternalItem<TbxBarSubItem>(BarManager());
  subItem->SetCaption(BarString(TBarString::AddOrRemoveButtons));
  subItem->SetEnabled(owner_->Bar().AllowCustomizing);
  subItem_ = subItem;
  if (subItem->Enabled()) subItem->OnPopup = [this](TbxBarItem&) { FillSubItem(); };
  links.AddItem(subItem)->SetBeginGroup(true);
}

void TbxBarQuickControl::FillSubItem() {
  TbxBarSubItem* subItem = subItem_.data();
  if (!subItem || !owner_) return;
  TbxBarItemLinks& entries = subItem->ItemLinks();
  entries.Clear();
  TbxBarManager& manager = BarManager();
  const TbxBarItemLinks& ownerLinks = *owner_->ItemLinks();
  for (int i = 0; i < ownerLinks.AvailableItemCount(); ++i) {
    TbxBarItemLink* target = ownerLinks.AvailableItems(i);
    if (target->Control() && !target->Control()->BelongsToLinkManager()) continue;
    auto* check = NewInternalItem<TbxBarButton>(manager);
    check->SetCaption(target->Caption());
    check->SetImageIndex(target->Item()->ImageIndex());
    check->SetButtonStyle(bsChecked);
    check->SetDown(target->Visible());
    check->CloseSubMenuOnClick = false;
    const QPointer<TbxBarControl> owner = owner_;
    check->OnClick = [target, owner](TbxBarItem&) {
      if (!owner) return;
      target->SetVisible(!target->Visible());
      RelayoutBarWindow(owner.data());
    };
    entries.AddItem(check);
  }
  TbxBar& bar = owner_->Bar();
  const bool resets = manager.AllowReset && bar.CanReset();
  if (resets) {
    auto* reset = NewInternalItem<TbxBarButton>(manager);
    reset->SetCaption(BarString(TBarString::ResetToolbarItem));
    reset->OnClick = [&bar](TbxBarItem&) { bar.ConfirmReset(); };
    entries.AddItem(reset)->SetBeginGroup(true);
  }
  manager.AddCustomizeCommand(entries, !resets);
}

void TbxBarQuickControl::ShowAtMark() {
  SetDockingState(dsNone, nullptr);
  FitFloatingSize();
  const QPoint origin = owner_->mapToGlobal(QPoint(0, 0));
  const TRect mark = owner_->GetMarkRect().Offset(origin.x(), origin.y());
  const TRect area = TRect::FromQRect(sysmetrics::MonitorWorkArea(mark.ToQRect().center()));
  move(QuickControlPlace(mark, size(), owner_->DockingStyle(), false, area));
  show();
}
