/*
 * Drops a small window from a toolbar's pressed mark and fills it with copies of the links the
 * toolbar does not show whole, followed by a sub menu that checks commands on and off. One window
 * at most is open: its state lives in the variables below, and Open runs Close first. Events that
 * should end it set the owner's mark state to 0; MarkStateChanged, told of the new state, then
 * calls Close, which frees the window and its hidden bar. Code that sets the mark state must
 * therefore expect the window to be gone afterwards.
 */
#include "bars/customize/quickcontrol.h"

#include <QMouseEvent>
#include <QTimer>
#include <memory>

#include "bars/customize/internalitem.h"
#include "bars/customize/quickplacement.h"
#include "bars/customize/relayout.h"
#include "bars/items/button.h"
#include "bars/items/item.h"
#include "bars/items/subitem.h"
#include "bars/model/bar.h"
#include "bars/model/link.h"
#include "bars/model/links.h"
#include "bars/model/manager.h"
#include "bars/model/strings.h"
#include "bars/paint/painter.h"
#include "bars/window/barchain.h"
#include "platform/style/sysmetrics.h"
#include "platform/time/timerfactory.h"

namespace {

constexpr int kCloseDelayMs = 200;

// Becomes null by itself when the window is destroyed elsewhere, so the static functions test it
// before each use.
QPointer<TbxBarQuickControl> shown;
// The hidden bar the shown window shows.
TbxBar* quickBar = nullptr;
// One-shot; made on the factory installed when it starts.
std::unique_ptr<PlatformTimer> closeTimer;

bool Running(const std::unique_ptr<PlatformTimer>& timer) { return timer && timer->IsActive(); }

// The window at the top of the chain of menus the control's window was opened from.
const TCustombxBarControl* TopWindowOf(const TbxBarItemControl& control) {
  // Null when the control's parent is no bar window; the loop is then skipped and null returned.
  const auto* window = dynamic_cast<const TCustombxBarControl*>(&control.Parent());
  while (window && window->MenuMode().ParentBar()) window = window->MenuMode().ParentBar();
  return window;
}

}  // namespace

TbxBarQuickControl::TbxBarQuickControl(TbxBarManager& manager, TbxBar& bar, TbxBarControl& owner)
    : TbxBarControl(manager, bar), owner_(&owner) {}

TbxBarQuickControl* TbxBarQuickControl::Shown() { return shown.data(); }

void TbxBarQuickControl::ControlSelected(const TCustombxBarControl& window) {
  // A running timer is left alone, so the delay counts from the first selection outside: one at 0
  // ms and another at 150 ms still fire at 200 ms.
  if (!shown || &window == shown || shown->Active() || Running(closeTimer)) return;
  closeTimer = Timers().CreateTimer(CloseTimerFired);
  closeTimer->Start(kCloseDelayMs);
}

void TbxBarQuickControl::CloseTimerFired() {
  // Stopping first makes the timer fire once.
  closeTimer->Stop();
  if (!shown) return;
  const TbxBarItemControl* current = shown->BarManager().SelectedItemControl();
  // Judged again now, since the selection may have moved during the delay. With nothing selected,
  // or with the selection in a menu whose chain starts at this window, it stays open.
  if (!current || TopWindowOf(*current) == shown) return;
  // A failure on the way out stays here: the timer has no caller to report it to.
  try {
    if (TbxBarControl* owner = shown->OwnerBarControl()) owner->SetMarkState(0);
  } catch (...) {
  }
}

void TbxBarQuickControl::MouseButton(const QWidget& receiver, const QMouseEvent& event) {
  if (!shown || shown->Active()) return;
  // Child widgets of the window count as the window itself.
  if (&receiver == shown || shown->isAncestorOf(&receiver)) return;
  TbxBarControl* owner = shown->OwnerBarControl();
  const bool rightPress =
      event.button() == Qt::RightButton && event.type() == QEvent::MouseButtonPress;
  // On the owner's mark a right press still closes the window; other button events there are left
  // to the owner.
  if (&receiver == owner && !rightPress &&
      shown->OwnerMarkRect().Contains(event.globalPosition().toPoint()))
    return;
  if (owner) owner->SetMarkState(0);
}

TRect TbxBarQuickControl::OwnerMarkRect() const {
  if (!owner_) return {};
  // The mark is in the owner's coordinates: with the owner at (100, 50) on the screen, a mark
  // starting at x 180 starts at 280 here.
  const QPoint origin = owner_->mapToGlobal(QPoint(0, 0));
  return owner_->GetMarkRect().Offset(origin.x(), origin.y());
}

TbxBrush TbxBarQuickControl::GetBackgroundBrush() const {
  return Painter().GetQuickCustomizingBrush(PaintedBar());
}

TToolbarFrameMetrics TbxBarQuickControl::FrameMetrics(TbxBarDockingStyle style) const {
  TToolbarFrameMetrics metrics = TbxBarControl::FrameMetrics(style);
  metrics.FrameExtra = metrics.TopExtra = metrics.BottomExtra = 0;
  metrics.CaptionHeight = metrics.SmallCaptionHeight = 0;
  return metrics;
}

TbxHitCode TbxBarQuickControl::HitTest(QPoint p) const {
  return ClientRect().Contains(p) ? htClient : htBorder;
}

void TbxBarQuickControl::HideAll() {
  // Read before the base call, which ends the menu mode and may even destroy this window. For the
  // same reason the owner and the window are held in local guarded pointers.
  const bool wasActive = Active();
  const QPointer<TbxBarControl> owner = owner_;
  const QPointer<TbxBarQuickControl> self(this);
  TbxBarControl::HideAll();
  // Tests `self` before anything else of this object is relied on; a window already replaced or
  // closed must not release the mark.
  if (!wasActive || !owner || !self || shown != this) return;
  // The press that closes the chain on the mark would open it again.
  if (PrimaryButtonDown() && OwnerMarkRect().Contains(QCursor::pos()))
    owner->Mouse().SetIgnoreNextMouseUp(true);
  owner->SetMarkState(0);
}

void TbxBarQuickControl::hideEvent(QHideEvent* event) {
  TbxBarControl::hideEvent(event);
  // Close clears `shown` before it deletes the window, so a hide caused by the deletion schedules
  // nothing.
  if (shown != this || IsDestroying() || !owner_) return;
  // The window goes after its own hiding is done.
  QTimer::singleShot(0, owner_.data(), [owner = owner_] {
    if (owner) owner->SetMarkState(0);
  });
}

void TbxBarQuickControl::MarkStateChanged(TbxBarControl& owner, int markState) {
  if (markState == 2)
    Open(owner);
  else if (shown && shown->OwnerBarControl() == &owner)
    Close();
}

void TbxBarQuickControl::OwnerMoved(const TbxBarControl& owner) {
  if (!shown || shown->OwnerBarControl() != &owner) return;
  // The stored rectangle is in screen coordinates, so it goes stale whenever the toolbar moves.
  shown->MenuMode().SetOwner(shown->owner_.data(), shown->OwnerMarkRect());
  shown->UpdateShadow();
  shown->update();
}

void TbxBarQuickControl::Open(TbxBarControl& owner) {
  Close();
  // Comes after Close, which takes away the links to the previous window's internal items.
  FreeUnusedInternalItems();
  TbxBarManager& manager = owner.BarManager();
  TbxBar& bar = *manager.Bars().Add();
  bar.AllowQuickCustomizing = false;
  // FillToolbarsMenu skips hidden bars, so this one gets no entry there.
  bar.Hidden = true;
  if (owner.Bar().UseOwnFont()) bar.SetFont(owner.Bar().Font());
  // Recorded before the window is made: if its constructor throws, the next Close still deletes
  // the bar.
  quickBar = &bar;
  shown = new TbxBarQuickControl(manager, bar, owner);
  shown->AddHiddenLinks();
  shown->ShowAtMark();
}

void TbxBarQuickControl::Close() {
  // Stopped, not freed: Close may run inside the timer's own call.
  if (closeTimer) closeTimer->Stop();
  TbxBarQuickControl* window = shown.data();
  // Cleared before the delete, so that handlers run by the destruction no longer find an open
  // window. The bar goes last, since the window shows its links.
  shown = nullptr;
  delete window;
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
    // A link counts as shown when it has a visible index, a control and a non-empty rectangle on
    // the toolbar. If one is lacking, as for a button pushed off the end, it is copied.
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
  // Filled at each popup, so the checks match the toolbar's links at that moment.
  if (subItem->Enabled()) subItem->OnPopup = [this](TbxBarItem&) { FillSubItem(); };
  links.AddItem(subItem)->SetBeginGroup(true);
}

void TbxBarQuickControl::FillSubItem() {
  TbxBarSubItem* subItem = subItem_.data();
  if (!subItem || !owner_) return;
  TbxBarItemLinks& entries = subItem->ItemLinks();
  // Without this the entries would double at the second popup.
  entries.Clear();
  TbxBarManager& manager = BarManager();
  const TbxBarItemLinks& ownerLinks = *owner_->ItemLinks();
  for (int i = 0; i < ownerLinks.AvailableItemCount(); ++i) {
    TbxBarItemLink* target = ownerLinks.AvailableItems(i);
    // Links without a control are kept; the test needs a control to ask.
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
      // Flips the link's present visibility and lays the toolbar out at once, as the menu stays
      // open for further clicks.
      target->SetVisible(!target->Visible());
      RelayoutBarWindow(owner.data());
    };
    entries.AddItem(check);
  }
  TbxBar& bar = owner_->Bar();
  const bool resets = manager.Options.AllowReset && bar.CanReset();
  if (resets) {
    auto* reset = NewInternalItem<TbxBarButton>(manager);
    reset->SetCaption(BarString(TBarString::ResetToolbarItem));
    reset->OnClick = [&bar](TbxBarItem&) { bar.ConfirmReset(); };
    entries.AddItem(reset)->SetBeginGroup(true);
  }
  // One separator for both commands: Customize begins the group when no Reset entry has done so.
  manager.AddCustomizeCommand(entries, !resets);
}

void TbxBarQuickControl::ShowAtMark() {
  SetDockingState(dsNone, nullptr);
  // Must come before the placement below, which uses size().
  FitFloatingSize();
  const TRect mark = OwnerMarkRect();
  MenuMode().SetOwner(owner_.data(), mark);
  const TRect area = TRect::FromQRect(sysmetrics::MonitorWorkArea(mark.ToQRect().center()));
  // With `false`, a floating toolbar's window also lines up with the mark's right edge.
  move(QuickControlPlace(mark, size(), owner_->DockingStyle(), false, area));
  show();
}
