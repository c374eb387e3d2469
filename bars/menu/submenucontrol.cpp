/*
 * Implements the popup window of one menu level, from placement and layout to painting and input.
 * ShowMenuWindow announces the opening, activates the window, filters the links, measures them,
 * places the window and hands it to the animator; CloseAndFree undoes this and gives the window to
 * the pool or deletes it. Layout, painting and hit testing all work from layout_ and topIndex_, so
 * a change to either needs ApplyLayout before the next paint. Handlers called on the way may close
 * the menu, which is why many methods test Survived before they go on.
 */
#include "bars/menu/submenucontrol.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QMouseEvent>

#include "bars/customize/itemdrag.h"
#include "bars/hints/barbackgrounds.h"
#include "bars/hints/barhints.h"
#include "bars/items/item.h"
#include "bars/items/listitem.h"
#include "bars/items/subitem.h"
#include "bars/keys/pressreplay.h"
#include "bars/menu/menuanimator.h"
#include "bars/menu/menudetach.h"
#include "bars/menu/menupainterview.h"
#include "bars/menu/menusound.h"
#include "bars/menu/menuwindowpool.h"
#include "bars/menu/popupmenu.h"
#include "bars/model/link.h"
#include "bars/model/links.h"
#include "bars/model/manager.h"
#include "bars/model/strings.h"
#include "bars/paint/backgroundfill.h"
#include "bars/paint/brush.h"
#include "bars/paint/painter.h"
#include "bars/window/barchain.h"
#include "bars/window/toolbarcontrol.h"
#include "platform/core/restoreonthrow.h"
#include "platform/style/sysmetrics.h"
#include "platform/time/timerfactory.h"

namespace {

constexpr Qt::WindowFlags kMenuFlags =
    Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint;
constexpr int kScrollMs = 80;
constexpr int kExpandDelayMs = 4000;
constexpr int kExpandButtonDelayMs = 1000;

// A closed window kept in the pool is still a live object, so the QPointer alone would not show
// that the menu has gone; the bar chain is asked as well.
bool Survived(const QPointer<TbxBarSubMenuControl>& menu) {
  return menu && IsBarControlAlive(menu.data());
}

// Hands a press that closed the menus to the window under it, as if they had not been there.
void HandOn(const QMouseEvent& event) {
  QWidget* below = QApplication::widgetAt(event.globalPosition().toPoint());
  // Nothing is replayed over another program's window, where widgetAt gives null, over a window
  // without a native handle, or while a modal dialog is up.
  if (!below || !below->window()->windowHandle() || QApplication::activeModalWidget()) return;
  if (!below->isActiveWindow()) below->activateWindow();
  ReplayPress(*below, event);
}

// The button face lightened by 20 in each of red, green and blue.
TbxBrush RareBrush() {
  const TColor face = ColorToRGB(clBtnFace);
  // Works on one colour byte and caps it, so that it cannot run into the next: 240 + 20 becomes
  // 255, not 260.
  auto lighter = [&](int shift) { return std::min(((face >> shift) & 0xFF) + 20, 255u) << shift; };
  return TbxBrush::Solid(lighter(0) | lighter(8) | lighter(16));
}

// A container's own menu closed: the entries the container generated for it go, to be
// generated afresh next time. Nothing while the container itself goes.
void TakeBackOwnEntries(TbxBarItemLinks& links) {
  auto* container = dynamic_cast<TCustombxBarContainerItem*>(links.Owner().SubItem);
  if (!container) return;
  // From index 0, because in the container's own menu no container link stands before the entries,
  // unlike in TMenuContainers::Collapse.
  container->RemoveItemLinks(links, 0);
  container->MarkClearPending();
}

}  // namespace

TbxBarSubMenuControl::TbxBarSubMenuControl(TbxBarManager& manager, TbxBarItemLinks& links)
    : TCustombxBarControl(manager, manager.OwnerForm(),
                          std::make_unique<TbxMenuPainterView>(*this, manager)),
      expandTimer_(Timers().CreateTimer([this] { ExpandTimerTick(); })),
      scrollTimer_(Timers().CreateTimer([this] { ScrollTick(); })) {
  setWindowFlags(kMenuFlags);
  // Qt replays a press outside a popup only where it could grab the input; the menu replays it
  // itself everywhere.
  setAttribute(Qt::WA_NoMouseReplay);
  SetItemLinks(&links);
  TbxItemDrag::StartFrom(*this);
}

TbxBarSubMenuControl::~TbxBarSubMenuControl() {
  MarkDestroying();
  // Deleted while open (with the window that owns it): the chain and the opener forget it. What
  // their code throws cannot leave a destructor.
  try {
    // The child menu goes first, while this window still has its links and its place in the chain.
    if (TbxBarSubMenuControl* child = MenuMode().ChildSubMenu()) child->CloseAndFree();
    SetItemLinks(nullptr);
    if (TCustombxBarControl* parent = MenuMode().ParentBar();
        parent && parent->MenuMode().ChildSubMenu() == this)
      parent->MenuMode().SetChildSubMenu(nullptr);
    // After CloseAndFree the flag is already set, so the opener and the listeners do not hear of
    // the same closing twice.
    if (!closing_) {
      closing_ = true;
      if (opener_) opener_->OpenedMenuClosed();
      emit ClosedUp();
    }
  } catch (...) {
  }
}

void TbxBarSubMenuControl::InstallMaker() {
  // Menus made here come from the manager's pool when it has one and are marked reusable
  // otherwise. A window constructed directly keeps reusable_ unset and is deleted when it closes.
  TbxBarItemLinks::BarControlMaker() = [](TbxBarItemLinks& links) -> TbxSubMenuWindow* {
    TbxBarManager* manager = links.BarManager();
    if (!manager) return nullptr;
    TbxBarSubMenuControl* menu = TMenuWindowPool::Of(*manager).Take();
    if (menu) {
      menu->Reopen(links);
    } else {
      menu = new TbxBarSubMenuControl(*manager, links);
      menu->reusable_ = true;
    }
    // Connected anew for each opening with these links; FreeLater cuts the connection before the
    // window can serve other links.
    if (dynamic_cast<TCustombxBarContainerItem*>(links.Owner().SubItem))
      connect(menu, &TbxBarSubMenuControl::ClosedUp, menu, [&links] { TakeBackOwnEntries(links); });
    if (TbxBarPopupMenu* popup = links.Owner().PopupMenu) popup->BindMenuWindow(*menu);
    return menu;
  };
}

void TbxBarSubMenuControl::Reopen(TbxBarItemLinks& links) {
  // Brings a pooled window back to the state of a new one. A new member that belongs to one
  // opening must be reset here too, or the next menu inherits it. Sizes such as the item height
  // are not listed, since CalcMetrics sets them before they are used.
  ResetForReuse();
  opener_ = nullptr;
  ownerWindow_ = nullptr;
  passedTo_ = nullptr;
  requested_ = {};
  flipWidth_ = flipHeight_ = 0;
  flippedX_ = flippedY_ = false;
  animate_ = false;
  detachHot_ = false;
  closing_ = false;
  topIndex_ = 0;
  scrollStep_ = 0;
  layout_.clear();
  unsetCursor();
  SetItemLinks(&links);
}

void TbxBarSubMenuControl::CloseMenuOf(const TbxBarItemLinks& links) {
  // Without an open window the cast yields null and nothing happens.
  if (auto* menu = dynamic_cast<TbxBarSubMenuControl*>(links.BarControl())) menu->CloseAndFree();
}

// The opener's settings.

void TbxBarSubMenuControl::SetRequestedPos(QPoint pos) { requested_ = pos; }

void TbxBarSubMenuControl::SetFlipSize(int width, int height) {
  flipWidth_ = width;
  flipHeight_ = height;
}

void TbxBarSubMenuControl::SetOpener(TbxBarItemControl* control, TbxItemControlParent* parent) {
  opener_ = control;
  if (!parent) return;
  auto* bar = dynamic_cast<TCustombxBarControl*>(parent);
  // The chain is linked both ways: the parent link leads to the top bar, the child link lets a
  // closing menu take its sub-menu along.
  MenuMode().SetParentBar(bar);
  if (bar) bar->MenuMode().SetChildSubMenu(this);
}

void TbxBarSubMenuControl::Popup(const TbxSubMenuPlace& place) {
  SetRequestedPos(place.Pos);
  SetFlipSize(place.OwnerWidth, place.OwnerHeight);
  // An empty rectangle leaves the owner area as it is.
  if (!place.AttachedTo.IsEmpty()) MenuMode().SetOwner(MenuMode().ParentBar(), place.AttachedTo);
  animate_ = place.Animate;
  ShowMenuWindow();
}

bool TbxBarSubMenuControl::IsPopupChain() const {
  // No flip size means the menu was opened at a point and not from an element. A sub-menu has a
  // size but belongs to the popup chain when its parent does; the mouse handlers then let the
  // right button act like the left.
  if (flipWidth_ == 0 && flipHeight_ == 0) return true;
  const auto* parent = dynamic_cast<const TbxBarSubMenuControl*>(MenuMode().ParentBar());
  return parent && parent->IsPopupChain();
}

// Showing and closing.

void TbxBarSubMenuControl::ShowMenuWindow() {
  const QPointer<TbxBarSubMenuControl> self(this);
  // Sent before anything is measured, so that links changed by a popup handler are in the layout.
  // The handler may also close the menu, hence the test that follows.
  emit Shown();
  if (!Survived(self) || closing_) return;
  // The topmost bar's manager decides the animation for the whole chain.
  TCustombxBarControl* top = this;
  while (top->MenuMode().ParentBar()) top = top->MenuMode().ParentBar();
  TbxBarMenuAnimations kind = ChooseMenuAnimation(top->BarManager().Options.MenuAnimations);
  const bool canAnimate = animate_ && ItemLinks()->VisibleItemCount() > 0 && !IsCustomizing();
  // Unfold and slide need the opener's permission, at least one visible link and no customizing; a
  // fade runs without these.
  if (kind != maFade && !canAnimate) kind = maNone;
  QWidget* owner = ownerWindow_             ? ownerWindow_.data()
                   : MenuMode().ParentBar() ? static_cast<QWidget*>(MenuMode().ParentBar())
                                            : BarManager().OwnerForm();
  // The flags are passed again because QWidget::setParent without them would turn the popup into a
  // plain child widget.
  if (parentWidget() != owner) setParent(owner, kMenuFlags);
  SetActive(true);
  // Activation can run code that closes the menu.
  if (!Survived(self)) return;
  // The order matters: the filter decides which links are visible, the font and the metrics decide
  // their size, and CalcPosition measures the result.
  UpdateRecentFilter();
  UpdateFont();
  CalcMetrics();
  topIndex_ = 0;
  CalcPosition();
  PlayMenuSound(TMenuSound::Popup);
  // The flips found by CalcPosition tell the animator which edges to grow from, so a menu opened
  // upward also unfolds upward.
  TbxMenuAnimator::Instance().Show(*this, geometry(), kind, {flippedX_, flippedY_});
}

void TbxBarSubMenuControl::SelectFirstLink() {
  // Starts at the scroll position and passes over links without a control or with one that cannot
  // be selected.
  for (int i = topIndex_; i < ItemLinks()->VisibleItemCount(); ++i) {
    TbxBarItemControl* control = ItemLinks()->VisibleItems(i)->Control();
    if (control && control->CanSelect()) return SelectItemControl(control);
  }
}

void TbxBarSubMenuControl::CloseAndFree() {
  if (closing_) return;
  // Set before anything else, because the steps below can lead back into this method through the
  // chain.
  closing_ = true;
  expandTimer_->Stop();
  scrollTimer_->Stop();
  // Ends a running animation while the window is still whole, so that a pooled window does not
  // keep a partial size or opacity.
  TbxMenuAnimator::Instance().Finish(*this);
  // The window and a child menu still open go also when leaving the chain throws.
  auto release = [this] {
    hide();
    if (TCustombxBarControl* parent = MenuMode().ParentBar();
        parent && parent->MenuMode().ChildSubMenu() == this)
      parent->MenuMode().SetChildSubMenu(nullptr);
    // Lets go of the links now, since their owner may free them before the window itself is freed
    // or reused.
    SetItemLinks(nullptr);
    RemoveBarControl(this);
    FreeLater();
    if (TbxBarSubMenuControl* child = MenuMode().ChildSubMenu()) child->CloseAndFree();
  };
  {
    const TRestoreOnThrow releaseOnThrow(release);
    // Leaving the chain inactivates the selected control, which closes its own sub-menu.
    SetActive(false);
  }
  release();
  // Cleared before the call, so that the opener's reaction does not find itself still set here;
  // the QPointer covers a control that leaving the chain has deleted.
  const QPointer<TbxBarItemControl> opener = opener_;
  opener_ = nullptr;
  if (opener) opener->OpenedMenuClosed();
  // Comes last, when the links are free again. The listeners are still connected, because
  // FreeLater cuts them off later, from the event loop.
  emit ClosedUp();
}

void TbxBarSubMenuControl::HideAll() {
  // Without a parent this menu is the top of the chain, and closing it also closes its child.
  if (!MenuMode().ParentBar()) return CloseAndFree();
  const QPointer<TbxBarSubMenuControl> self(this);
  TCustombxBarControl::HideAll();
  // A parent that had left menu mode already leaves this menu open.
  if (Survived(self)) CloseAndFree();
}

void TbxBarSubMenuControl::FreeLater() {
  if (!reusable_) return deleteLater();
  // Its freeing comes when deleteLater's would; those who opened the window no longer hear of it.
  auto* ticket = new QObject;
  // With this window as the context object, the connection vanishes if the window is deleted
  // before the ticket.
  connect(ticket, &QObject::destroyed, this, [this] {
    // A full pool or a manager being destroyed refuses the window, which is then deleted after
    // all.
    if (!TMenuWindowPool::Of(BarManager()).Keep(*this)) return deleteLater();
    disconnect(this, &TbxBarSubMenuControl::Shown, nullptr, nullptr);
    disconnect(this, &TbxBarSubMenuControl::ClosedUp, nullptr, nullptr);
  });
  ticket->deleteLater();
}

void TbxBarSubMenuControl::closeEvent(QCloseEvent* event) {
  // Qt closes popups itself, for instance when the application loses the active window.
  event->accept();
  // A close event that arrives while the menu is already closing must not start closing the chain
  // again.
  if (!closing_) CloseMenuChain();
}

// Metrics, placement and layout.

void TbxBarSubMenuControl::CreateControls() {
  // Containers expand before the base class creates controls, so that the generated entries get
  // theirs as well. While customizing, the container links themselves stay in view.
  if (ItemLinks() && !IsCustomizing() && !containers_.Expanded()) containers_.Expand(*ItemLinks());
  TCustombxBarControl::CreateControls();
}

void TbxBarSubMenuControl::DestroyControls() {
  TCustombxBarControl::DestroyControls();
  // After the controls, which refer to the entries that Collapse frees.
  if (ItemLinks()) containers_.Collapse(*ItemLinks());
}

void TbxBarSubMenuControl::RefreshContainers() {
  // The entries are generated afresh, so a list that has changed while the menu is open shows its
  // new content. The filter follows, because the number of links may differ.
  containers_.Collapse(*ItemLinks());
  CreateControls();
  UpdateRecentFilter();
}

void TbxBarSubMenuControl::UpdateFont() { setFont(Font()); }

void TbxBarSubMenuControl::CalcMetrics() {
  TCustombxBarControl::CalcMetrics();
  const TbxMenuMetrics metrics = Painter().CalcMenuMetrics(PaintedBar(), TextSize());
  itemHeight_ = metrics.ItemHeight;
  SetMenuArrowWidth(metrics.ArrowSize);
  expandHeight_ = metrics.ExpandHeight;
  glyphStretchBase_ = metrics.GlyphStretchBase;
}

int TbxBarSubMenuControl::GetSeparatorSize() const { return Painter().GetMenuSeparatorHeight(); }

TbxBarPopupMenu* TbxBarSubMenuControl::PopupMenu() const {
  return ItemLinks() ? ItemLinks()->Owner().PopupMenu : nullptr;
}

int TbxBarSubMenuControl::BandWidth() const {
  // A popup menu's own band size counts, even when it is 0; the sub item is asked when no popup
  // menu owns the links.
  if (const TbxBarPopupMenu* popup = PopupMenu()) return popup->BarSize();
  const TCustombxBarSubItem* subItem = ItemLinks() ? ItemLinks()->Owner().SubItem : nullptr;
  return subItem ? subItem->BarSize() : 0;
}

QFont TbxBarSubMenuControl::Font() const {
  // A sub-menu takes its parent's font, and so, level by level, the font of the bar or popup menu
  // at the top.
  if (const TCustombxBarControl* parent = MenuMode().ParentBar()) return parent->Font();
  const TbxBarPopupMenu* popup = PopupMenu();
  return popup && popup->UseOwnFont() ? popup->Font() : TCustombxBarControl::Font();
}

QImage TbxBarSubMenuControl::BackgroundBitmap() const {
  const TbxBarPopupMenu* popup = PopupMenu();
  if (popup && !popup->BackgroundBitmap().isNull()) return popup->BackgroundBitmap();
  return BarManager().Backgrounds().SubMenu();
}

int TbxBarSubMenuControl::MenuTopOffset() const { return Painter().GetMenuFrameWidth(); }

bool TbxBarSubMenuControl::RecentFirst() const {
  return BarManager().Options.MenusShowRecentItemsFirst && BarManager().Look().UsesRecentItems();
}

void TbxBarSubMenuControl::UpdateRecentFilter() {
  TbxBarItemLinks& links = *ItemLinks();
  links.SetRecentItemCount(
      MenuRecentFilter(RecentFirst(), MenusExpanded(), links.GetRecentItemCount()));
}

bool TbxBarSubMenuControl::HasHiddenItems() const {
  // Links that could be visible but are not have been held back by the recent filter.
  return RecentFirst() && ItemLinks() &&
         ItemLinks()->VisibleItemCount() < ItemLinks()->CanVisibleItemCount();
}

void TbxBarSubMenuControl::MeasureLinks() {
  TbxBarItemLinks& links = *ItemLinks();
  layout_.clear();
  for (int i = 0; i < links.VisibleItemCount(); ++i) {
    TbxBarItemLink* link = links.VisibleItems(i);
    // Links can become visible without a control yet, for instance after Expand. One that still
    // gets none is entered with size 0, so that layout_ and VisibleItems keep the same indexes.
    if (!link->Control()) link->CreateControl();
    const TbxBarItemControl* control = link->Control();
    TMenuLink entry;
    entry.Height = control ? control->GetHeight() : 0;
    entry.Width = control ? control->GetWidth() : 0;
    entry.BeginGroup = control && control->BeginsGroup();
    entry.RecentIndex = links.RecentIndexOf(link);
    layout_.push_back(entry);
  }
}

void TbxBarSubMenuControl::CalcLayout(bool bounded, int& maxWidth, int& contentHeight) {
  // Unbounded, the links are laid out from the first one at full height to find the size the
  // window wants; bounded, they are laid out from topIndex_ in the window as it is.
  const TbxMenuItemsArea area = Painter().GetMenuItemsRect(PaintedBar(), ClientRect().Height(),
                                                           itemHeight_, HasHiddenItems(), !bounded);
  TMenuColumn column;
  column.Items = {area.Rect.Left, area.Rect.Top, area.Rect.Right, area.MaxBottom};
  column.SeparatorHeight = GetSeparatorSize();
  column.SeparatesRareItems = Painter().SeparatesRareItems();
  column.MarkRare = RecentFirst() && MenusExpanded();
  column.RecentCount = ItemLinks()->GetRecentItemCount();
  column.TopIndex = bounded ? topIndex_ : 0;
  column.ScrollUpShown = bounded && topIndex_ > 0;
  maxWidth = CalcMenuLayout(layout_, column, contentHeight);
}

void TbxBarSubMenuControl::ApplyLayout() {
  int maxWidth = 0, contentHeight = 0;
  CalcLayout(true, maxWidth, contentHeight);
  ClearLinkRects();
  // A scroll button covers the row it stands on. With topIndex_ 3, ten rows and both buttons,
  // first is 4 and last is 12, so links 4 to 11 count as shown while rows 3 and 12 are buttons.
  const int first = topIndex_ + (CanScrollUp() ? 1 : 0);
  const int last = topIndex_ + GetVisibleCount() - (CanScrollDown() ? 1 : 0);
  for (int i = 0; i < static_cast<int>(layout_.size()); ++i) {
    TbxBarItemControl* control = ItemLinks()->VisibleItems(i)->Control();
    SetLinkRect(ItemLinks()->VisibleItems(i), layout_[i].Rect);
    if (!control) continue;
    // Control state is set for hidden rows too, so that no row keeps an old mark after scrolling.
    control->NonRecent = layout_[i].NonRecent;
    control->RecentBandStart = layout_[i].RecentBandStart;
    control->ParentVisibleChanged(i >= first && i < last);
  }
}

void TbxBarSubMenuControl::CalcPosition() {
  MeasureLinks();
  int maxWidth = 0, contentHeight = 0;
  // The wanted size comes first. The bounded layout at the end has to wait for setGeometry, as
  // ClientRect depends on the window's real size, which may be less than wanted.
  CalcLayout(false, maxWidth, contentHeight);
  // The painter sizes the client area; the window adds its one-pixel edge.
  const QSize size = Painter().CalcMenuSize(PaintedBar(), {maxWidth, contentHeight}, itemHeight_,
                                            HasHiddenItems()) +
                     QSize(2, 2);
  TMenuPlacement placement;
  placement.Left = requested_.x();
  placement.Top = requested_.y();
  placement.Width = size.width();
  placement.Height = size.height();
  placement.FlipWidth = flipWidth_;
  placement.FlipHeight = flipHeight_;
  // The work area is that of the monitor holding the requested point, so the menu is fitted to the
  // screen it was asked for.
  CalcMenuPosition(placement, TRect::FromQRect(sysmetrics::MonitorWorkArea(requested_)));
  flippedX_ = placement.FlippedX;
  flippedY_ = placement.FlippedY;
  setGeometry(placement.Left, placement.Top, placement.Width, placement.Height);
  ApplyLayout();
}

void TbxBarSubMenuControl::UpdateLayout() {
  // RefreshContainers itself changes the links; without the Busy test a change reported meanwhile
  // would start another layout in the middle of it.
  if (Locked() || closing_ || !isVisible() || containers_.Busy()) return;
  RefreshContainers();
  CalcPosition();
  update();
}

// Scrolling.

void TbxBarSubMenuControl::SetTopIndex(int value) {
  // Clamped before the comparison, so a step past either end changes nothing and repaints nothing.
  value = ClampTopIndex(value);
  if (value == topIndex_) return;
  topIndex_ = value;
  ApplyLayout();
  update();
}

TRect TbxBarSubMenuControl::GetScrollButtonRect(bool up) const {
  if (up) return CanScrollUp() ? layout_[topIndex_].Rect : TRect{};
  // The down button takes the place of the last row in the window, as the up button takes that of
  // the first.
  return CanScrollDown() ? layout_[topIndex_ + GetVisibleCount() - 1].Rect : TRect{};
}

bool TbxBarSubMenuControl::TrackScrollButtons(QPoint p) {
  const int step = GetScrollButtonRect(true).Contains(p)    ? -1
                   : GetScrollButtonRect(false).Contains(p) ? 1
                                                            : 0;
  // The timer restarts when the direction changes, not on each move; otherwise a moving pointer
  // would keep putting off the next step.
  if (step != scrollStep_) {
    scrollStep_ = step;
    scrollTimer_->Stop();
    if (step != 0) {
      // The selection goes because the selected row may scroll out of the window.
      SelectItemControl(nullptr);
      scrollTimer_->Start(kScrollMs);
    }
  }
  return step != 0;
}

void TbxBarSubMenuControl::ScrollTick() {
  // Stops at the end of the list, where the button for this direction has disappeared.
  if (scrollStep_ < 0 ? CanScrollUp() : CanScrollDown())
    SetTopIndex(topIndex_ + scrollStep_);
  else
    scrollTimer_->Stop();
}

int TbxBarSubMenuControl::ShownIndexOf(const TbxBarItemControl* control) const {
  return control ? ItemLinks()->VisibleIndexOf(&control->Link()) : -1;
}

bool TbxBarSubMenuControl::HiddenBelow(int index) const {
  // The last row counts as hidden, because the down button covers it: with topIndex_ 0 and ten
  // rows, link 9 is already hidden.
  return CanScrollDown() && index >= topIndex_ + GetVisibleCount() - 1;
}

int TbxBarSubMenuControl::TopIndexShowing(int index) {
  // The last shown row only moves down as the top index grows: halve between a top index that
  // hides the link and one past every link.
  const int saved = topIndex_;
  int hides = topIndex_, shows = static_cast<int>(layout_.size());
  int maxWidth = 0, contentHeight = 0;
  // With topIndex_ 0 and 12 links it tries 6, then 9 if the link is still hidden or 3 if it shows,
  // until the two bounds are neighbours.
  while (shows - hides > 1) {
    topIndex_ = hides + (shows - hides) / 2;
    CalcLayout(true, maxWidth, contentHeight);
    (HiddenBelow(index) ? hides : shows) = topIndex_;
  }
  // Left at the last trial, topIndex_ could equal the result, and SetTopIndex would return without
  // laying out.
  topIndex_ = saved;
  return shows;
}

void TbxBarSubMenuControl::SetSelectedControl(TbxBarItemControl* control) {
  TCustombxBarControl::SetSelectedControl(control);
  const int index = ShownIndexOf(control);
  // One row above the link, because the new top row may carry the up button: selecting link 5 with
  // topIndex_ 5 scrolls to 4, which puts the button on row 4 and leaves link 5 free.
  if (index >= 0 && CanScrollUp() && index <= topIndex_) SetTopIndex(index - 1);
  if (index >= 0 && HiddenBelow(index)) SetTopIndex(TopIndexShowing(index));
  if (MarkState() != 0) return;
  // Each new selection starts the wait over, so the menu's expand button turns hot after four
  // seconds without a change.
  expandTimer_->Stop();
  if (Active() && RecentFirst() && !MenusExpanded() && BarManager().Options.ShowFullMenusAfterDelay)
    StartExpandTimer(TExpandTimer::MakeHot, kExpandDelayMs);
}

// Recent-first menus.

TRect TbxBarSubMenuControl::GetExpandButtonRect() const {
  // With nothing hidden the rectangle is empty, and the callers' hit tests fail without a test of
  // their own.
  if (!HasHiddenItems()) return {};
  const int indent = Painter().GetExpandButtonIndent(PaintedBar());
  // Client coordinates start at 0, 0, unlike ClientRect, which lies in the window below the edge
  // and the detach bar.
  const TRect client{0, 0, ClientRect().Width(), ClientRect().Height()};
  return {client.Left + BandWidth() + indent, client.Bottom - indent - expandHeight_,
          client.Right - indent, client.Bottom - indent};
}

void TbxBarSubMenuControl::SetActive(bool value) {
  const bool wasActive = Active();
  TCustombxBarControl::SetActive(value);
  if (!value) {
    expandTimer_->Stop();
    return;
  }
  // Started on becoming active, not on a repeated call, which would otherwise prolong the wait.
  if (!wasActive && RecentFirst() && !MenusExpanded() &&
      BarManager().Options.ShowFullMenusAfterDelay)
    StartExpandTimer(TExpandTimer::Expand, kExpandDelayMs);
}

void TbxBarSubMenuControl::StartExpandTimer(TExpandTimer kind, int ms) {
  expandTimerKind_ = kind;
  expandTimer_->Start(ms);
}

void TbxBarSubMenuControl::ExpandTimerTick() {
  // Stopped first, so each start gives one tick; SetMarkState may start the timer again.
  expandTimer_->Stop();
  if (expandTimerKind_ == TExpandTimer::Expand)
    SetMarkState(2);
  else if (!MenuMode().ChildSubMenu())
    SetMarkState(1);
}

// Drives the expand button: 0 is normal, 1 is hot, and 2 expands the menu at once, after which
// Expand sets it back to 0. Menus without the recent-first filter and menus being customized
// ignore it.
void TbxBarSubMenuControl::SetMarkState(int value) {
  if (IsCustomizing() || !RecentFirst()) return;
  TbxBarItemControl* selected = SelectedControl();
  // An editor in use keeps its place; making the button hot would lead on to expanding the menu
  // under it.
  if (value == 1 && selected && selected->IsWindowControl() && selected->IsEditing()) return;
  if (value != MarkState()) {
    SetMarkStateValue(value);
    if (value == 2) return Expand();
    // The button's rectangle is in client coordinates and update takes window coordinates, hence
    // the offset.
    update(GetExpandButtonRect().Offset(ClientOrigin().x(), ClientOrigin().y()).ToQRect());
  }
  // Without automatic expansion the user has to click, so a hint explains the hot button; with it,
  // the timer below takes over.
  if (!BarManager().Options.ShowFullMenusAfterDelay) {
    if (value == 1)
      barhints::UpdateHint(*this, true, BarString(TBarString::ExpandMenu));
    else
      barhints::UpdateHint(*this, false);
    return;
  }
  expandTimer_->Stop();
  // A hot button with the pointer on it expands after one second; elsewhere it just stays hot.
  if (value == 1 && GetExpandButtonRect().Contains(ToClient(CursorPos())))
    StartExpandTimer(TExpandTimer::Expand, kExpandButtonDelayMs);
}

void TbxBarSubMenuControl::Expand() {
  SetMarkStateValue(0);
  expandTimer_->Stop();
  if (!HasHiddenItems()) return;
  // The flag goes first, since UpdateRecentFilter reads it to let all links through; then the
  // newly visible links get controls and the window is sized again.
  SetMenusExpanded(true);
  UpdateRecentFilter();
  CreateControls();
  CalcPosition();
  update();
}

// Detachable menus.

bool TbxBarSubMenuControl::Detachable() const {
  const TCustombxBarSubItem* subItem = ItemLinks() ? ItemLinks()->Owner().SubItem : nullptr;
  return subItem && subItem->Detachable;
}

int TbxBarSubMenuControl::DetachBarHeight() const {
  if (!Detachable()) return 0;
  const int half = QFontMetrics(Font()).boundingRect(QStringLiteral("Qq")).height() / 2;
  // Made odd: a text height of 17 halves to 8 and becomes 9, while 14 gives 7 and stays.
  return half % 2 == 0 ? half + 1 : half;
}

TRect TbxBarSubMenuControl::ClientRect() const {
  const int detachBar = Detachable() ? Painter().GetDetachBarHeight(PaintedBar()) : 0;
  // Leaves out the one-pixel edge on all sides and the detach bar at the top, so a menu that
  // cannot detach starts its client area at 1, 1.
  return {1, 1 + detachBar, width() - 1, height() - 1};
}

TRect TbxBarSubMenuControl::GetDetachBarRect() const {
  if (!Detachable()) return {};
  // In window coordinates, as the detach bar lies outside the client area.
  TRect rect = Painter().AdjustExpandButtonRect(PaintedBar(), {0, 0, width(), height()});
  rect.Bottom = rect.Top + DetachBarHeight();
  return rect;
}

void TbxBarSubMenuControl::SetDetachHot(bool value) {
  // During a tear-off TMenuDetach holds the mouse, and the hot state must not change under it.
  if (value == detachHot_ || IsCustomizing() || TMenuDetach::Running()) return;
  detachHot_ = value;
  // Needed for MouseLeave to arrive and take the hot state and the cursor back.
  if (value) Mouse().BeginMouseLeaveTracking();
  update();
  Mouse().SetSizeAllCursor(value);
  if (value)
    barhints::UpdateHint(*this, true, BarString(TBarString::DragToFloat));
  else
    barhints::UpdateHint(*this, false);
}

// Painting.

bool TbxBarSubMenuControl::IsShowing() const {
  // During an animation the window holds a picture or is partly transparent, so the menu does not
  // count as showing yet.
  return TCustombxBarControl::IsShowing() && TbxMenuAnimator::Instance().AnimatingMenu() != this;
}

TbxBrush TbxBarSubMenuControl::GetBackgroundBrush() const {
  return Painter().GetMenuBrush(PaintedBar());
}

TRect TbxBarSubMenuControl::GetItemRectEx(const TbxBarItemControl* control, bool withGroup) const {
  TRect rect = GetItemRect(control);
  if (rect.IsEmpty()) return rect;
  // Takes in the one-pixel line that separates rare items from the recent ones.
  if (control->RecentBandStart && Painter().SeparatesRareItems()) --rect.Top;
  const int index = ShownIndexOf(control);
  // The first row drawn has no group separator above it. With an up button on the top row, the row
  // after it is the first.
  const bool firstInWindow = index == topIndex_ || (CanScrollUp() && index == topIndex_ + 1);
  if (withGroup && control->BeginsGroup() && !firstInWindow) rect.Top -= GetSeparatorSize();
  return rect;
}

const TbxPaintedItem* TbxBarSubMenuControl::ShownItem(int index) const {
  const int i = topIndex_ + index;
  // Null past the last link as well as for negative indexes.
  if (index < 0 || i >= ItemLinks()->VisibleItemCount()) return nullptr;
  return ItemLinks()->VisibleItems(i)->Control();
}

TCustombxBarControl::TItemAtPos TbxBarSubMenuControl::ItemAtPos(QPoint p) const {
  // The links under the scroll buttons still have rectangles, so without this test a click on a
  // button would hit the link it covers.
  if (GetScrollButtonRect(true).Contains(p) || GetScrollButtonRect(false).Contains(p) ||
      GetExpandButtonRect().Contains(p))
    return {};
  return TCustombxBarControl::ItemAtPos(p);
}

void TbxBarSubMenuControl::PaintWindow(TDC& dc, const QRect&) {
  const TbxBarItemControlPainter& painter = Painter();
  const TbxBrush background = GetBackgroundBrush();
  painter.DrawMenuFrame(PaintedBar(), dc, {0, 0, width(), height()});
  // The painter returns the area inside its border; the background and the band are drawn there,
  // and the band comes last, over the links' left part.
  const TRect inner = painter.DrawMenuBorder(PaintedBar(), dc, ClientRect(), background);
  painter.DrawMenuBackground(PaintedBar(), dc, inner, background, false);
  if (ItemLinks() && !layout_.empty()) PaintLinks(dc);
  PaintBand(dc, inner);
}

void TbxBarSubMenuControl::PaintBand(TDC& dc, const TRect& inner) {
  // A band width of 0 gives an empty rectangle, and no handler is called.
  const TRect band{inner.Left, inner.Top, inner.Left + BandWidth(), inner.Bottom};
  if (band.IsEmpty()) return;
  if (TbxBarPopupMenu* popup = PopupMenu()) {
    if (popup->OnPaintBar) popup->OnPaintBar(*popup, dc, band);
  } else if (TCustombxBarSubItem* subItem = ItemLinks()->Owner().SubItem) {
    if (subItem->OnPaintBar) subItem->OnPaintBar(*subItem, dc, band);
  }
}

void TbxBarSubMenuControl::PaintLinks(TDC& dc) {
  const TbxBarItemControlPainter& painter = Painter();
  painter.DrawMenuExtras(PaintedBar(), dc, std::max(GetVisibleCount(), 1));
  const int first = topIndex_ + (CanScrollUp() ? 1 : 0);
  const int last = topIndex_ + GetVisibleCount() - (CanScrollDown() ? 1 : 0);
  TbxBarItemControl* lastPainted = nullptr;
  for (int i = first; i < last; ++i) {
    TbxBarItemControl* control = ItemLinks()->VisibleItems(i)->Control();
    if (!control) continue;
    const TRect rect = ControlRect(*control);
    control->LineEnd = false;
    // Set anew before each item, because the painter view passes it on as the bar's brush while
    // that item is painted.
    itemBrush_ = control->NonRecent && !painter.DrawsRareItemBand()
                     ? RareBrush()
                     : painter.AdjustMenuItemBrush(PaintedBar(), painter.GetBarBrush(PaintedBar()));
    // No separator above the first row painted, in keeping with GetItemRectEx.
    if (control->BeginsGroup() && i != topIndex_ && i != first)
      painter.DrawMenuGroupSeparator(*control, dc, rect, 0, control->RecentBandStart);
    painter.DrawMenuItemBorder(*control, dc, rect, i - topIndex_, BandWidth());
    control->Paint(dc, rect, ptMenu);
    PainterView().DrawCustomizingFrame(dc, control);
    lastPainted = control;
  }
  if (lastPainted) lastPainted->LineEnd = true;
}

// Mouse.

bool TbxBarSubMenuControl::PassToChainWindow(QMouseEvent* event) {
  // Qt delivers mouse events to the topmost popup, even when the pointer is over another menu or
  // bar of the chain. This finds that window and sends it a copy of the event; true means that the
  // caller must do nothing more.
  const QPoint global = event->globalPosition().toPoint();
  QWidget* target = nullptr;
  if (!rect().contains(event->position().toPoint()))
    for (TCustombxBarControl* w = ActiveBarControl(); w && !target; w = w->MenuMode().PrevActive())
      if (w != this && w->isVisible() && ScreenRect(*w).contains(global)) target = w;
  if (passedTo_ && passedTo_ != target && event->type() == QEvent::MouseMove) {
    // Qt does not know that the other window was getting the mouse, so the Leave event that clears
    // its hot state has to be sent by hand.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(passedTo_, &leave);
  }
  passedTo_ = target;
  if (!target) return false;
  if (event->type() == QEvent::MouseMove) Mouse().EndMouseLeaveTracking();
  const QPointF local = target->mapFromGlobal(event->globalPosition());
  // The position is converted for the target while the global position stays, so both describe the
  // same point.
  QMouseEvent passed(event->type(), local, local, event->globalPosition(), event->button(),
                     event->buttons(), event->modifiers(), event->pointingDevice());
  QCoreApplication::sendEvent(target, &passed);
  return true;
}

void TbxBarSubMenuControl::mousePressEvent(QMouseEvent* event) {
  if (PassToChainWindow(event)) return;
  if (!rect().contains(event->position().toPoint())) {
    // A press outside the chain closes it and goes on to the widget below.
    CloseMenuChain();
    // After the chain has closed, so that widgetAt finds the widget below and not a menu.
    HandOn(*event);
    return;
  }
  const QPointer<TbxBarSubMenuControl> self(this);
  TCustombxBarControl::mousePressEvent(event);
  // Right and left button do the same in a popup chain; the base handler has run first and may
  // have closed the menu.
  if (event->button() == Qt::RightButton && Survived(self) && IsPopupChain())
    LeftButtonDown(ToClient(event->position().toPoint()), 0);
}

void TbxBarSubMenuControl::mouseMoveEvent(QMouseEvent* event) {
  if (PassToChainWindow(event)) return;
  if (!rect().contains(event->position().toPoint())) Mouse().EndMouseLeaveTracking();
  TCustombxBarControl::mouseMoveEvent(event);
}

void TbxBarSubMenuControl::mouseReleaseEvent(QMouseEvent* event) {
  if (PassToChainWindow(event)) return;
  if (event->button() == Qt::RightButton && IsPopupChain())
    LeftButtonUp(ToClient(event->position().toPoint()), 0);
  else
    TCustombxBarControl::mouseReleaseEvent(event);
}

void TbxBarSubMenuControl::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!PassToChainWindow(event)) TCustombxBarControl::mouseDoubleClickEvent(event);
}

void TbxBarSubMenuControl::MouseMove(QPoint p, TShiftState shift) {
  const QPointer<TbxBarSubMenuControl> self(this);
  // p is in client coordinates and the detach bar in window coordinates, so the origin is added.
  if (Detachable()) SetDetachHot(GetDetachBarRect().Contains(p + ClientOrigin()));
  const TRect client{0, 0, ClientRect().Width(), ClientRect().Height()};
  if (client.Contains(p) && !Mouse().IsMouseMoveIgnored(p)) {
    // The menu stays open while the pointer is over it.
    TCustombxBarControl* parent = MenuMode().ParentBar();
    // On its way here the pointer may have crossed another item of the parent, which then became
    // selected; activating the opener again keeps this menu in place.
    if (parent && opener_ && parent->SelectedControl() != opener_) {
      parent->ActivateItemControl(opener_);
      if (!Survived(self)) return;
    }
    if (HasHiddenItems()) {
      const int state = GetExpandButtonRect().Contains(p) ? 1 : 0;
      // The selection goes first, so that its hint does not take the button's away.
      if (state == 1 && MarkState() == 0) SelectItemControl(nullptr);
      if (state != MarkState() && Survived(self)) SetMarkState(state);
      if (!Survived(self) || closing_) return;
    }
    // Over a scroll button the base class is left out, as it would select the link beneath.
    if (TrackScrollButtons(p)) return;
  }
  TCustombxBarControl::MouseMove(p, shift);
}

void TbxBarSubMenuControl::MouseLeave() {
  SetDetachHot(false);
  scrollStep_ = 0;
  scrollTimer_->Stop();
  TCustombxBarControl::MouseLeave();
}

void TbxBarSubMenuControl::LeftButtonDown(QPoint p, TShiftState shift) {
  // While the pointer rests on a scroll button the menu scrolls by itself, and a press does
  // nothing.
  if (scrollTimer_->IsActive()) return;
  if (detachHot_) return TMenuDetach::Start(*this);
  if (GetExpandButtonRect().Contains(p)) {
    // A press on a hot button expands the menu; on one not yet hot it does what hovering does.
    if (MarkState() != 0) return SetMarkState(2);
    SelectItemControl(nullptr);
    return SetMarkState(1);
  }
  TCustombxBarControl::LeftButtonDown(p, shift);
}

void TbxBarSubMenuControl::DblClickControl(TbxBarItemControl* control) {
  auto* opened =
      control ? dynamic_cast<TbxBarSubMenuControl*>(control->GetOpenedSubMenu()) : nullptr;
  // Concerns the sub-menu opened by the clicked item, not this one: a double click shows its
  // hidden links.
  if (opened && opened->HasHiddenItems())
    opened->Expand();
  else
    TCustombxBarControl::DblClickControl(control);
}

// Keys.

void TbxBarSubMenuControl::KeyDown(TKeyCode& key, TShiftState shift) {
  TbxMenuAnimator::Instance().Finish(*this);
  const QPointer<TbxBarSubMenuControl> self(this);
  if (HasHiddenItems()) {
    if (key == VK_DOWN && shift == ssCtrl) return Expand();
    const bool onLast =
        SelectedControl() && ShownIndexOf(SelectedControl()) == ItemLinks()->VisibleItemCount() - 1;
    // Expands and then goes on, so that the base class moves from the former last link to one just
    // revealed.
    if ((key == VK_DOWN || key == VK_TAB) && shift == 0 && onLast) {
      Expand();
      if (!Survived(self)) return;
    }
  }
  TCustombxBarControl::KeyDown(key, shift);
  // The base handler may have closed this menu or the whole chain; nothing below may touch it
  // then.
  if (!Survived(self) || closing_ || !ActiveBarControl()) return;
  TbxBarItemControl* selected = SelectedControl();
  // A control that wants the key, such as an editor, gets it before the menu's own meaning
  // applies.
  if (selected && selected->WantsKey(key)) {
    selected->KeyDown(key);
    return;
  }
  TCustombxBarControl* parent = MenuMode().ParentBar();
  TCustombxBarControl* top = this;
  while (top->MenuMode().ParentBar()) top = top->MenuMode().ParentBar();
  switch (key) {
    case VK_RETURN:
      if (selected && selected->GetEnabled()) selected->ExecuteByKey(false);
      return;
    case VK_ESCAPE:
      if (parent && parent->SelectedControl()) {
        const QPointer<TCustombxBarControl> parentAlive(parent);
        // Closing goes through the parent's selected control, so that the parent knows its item is
        // no longer open. The menu may be gone afterwards, hence the two guarded pointers.
        parent->SelectedControl()->ControlInactivate(true);
        if (auto* toolbar = dynamic_cast<TbxBarControl*>(parentAlive.data()))
          toolbar->LeaveClickedIntoMenu();
        if (Survived(self)) CloseAndFree();
      } else {
        CloseAndFree();
      }
      return;
    case VK_LEFT:
      if (!parent || !parent->SelectedControl()) return;
      // Left goes back one level from a sub-menu. Below a vertical bar it acts as Escape, and
      // below a horizontal one the bar receives the key and can move to its neighbouring item.
      if (parent->IsMenuWindow()) {
        parent->SelectedControl()->ControlInactivate(true);
      } else if (IsVerticalStyle(top->DockingStyle())) {
        TKeyCode escape = VK_ESCAPE;
        KeyDown(escape, 0);
      } else {
        TKeyCode left = VK_LEFT;
        top->KeyDown(left, 0);
      }
      return;
    case VK_RIGHT:
      // Passed to the top bar, so that it can move on to its next item; a chain that starts with a
      // menu window has no such bar and ignores the key.
      if (top != this && !top->IsMenuWindow()) {
        TKeyCode right = VK_RIGHT;
        top->KeyDown(right, 0);
      }
      return;
    default:
      return;
  }
}
