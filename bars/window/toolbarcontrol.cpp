/*
 * Ties a bar's settings and links to its window. A layout pass makes a fresh layout from the bar,
 * the links and the present client size, calculates it, and writes the rectangles, line breaks and
 * truncation back to the window and its controls. Size queries for a dock or a floating drag run
 * the same layout with the limit on shown items lifted. Menu mode selects a control and activates
 * the window, and undoes both on leaving. Selecting can run user code, so the window is tested
 * again before its members are used.
 */
#include "bars/window/toolbarcontrol.h"

#include <QApplication>
#include <QCursor>

#include "bars/controls/itemcontrol.h"
#include "bars/customize/editwidthresize.h"
#include "bars/customize/itemdrag.h"
#include "bars/customize/quickcontrol.h"
#include "bars/dock/dockcontrol.h"
#include "bars/hints/barhints.h"
#include "bars/items/item.h"
#include "bars/model/bar.h"
#include "bars/model/link.h"
#include "bars/model/links.h"
#include "bars/model/manager.h"
#include "bars/model/strings.h"
#include "bars/paint/painter.h"
#include "bars/window/barchain.h"
#include "bars/window/floatingresize.h"
#include "bars/window/toolbarframevalues.h"
#include "bars/window/toolbarlinks.h"
#include "bars/window/toolbarpainterview.h"
#include "platform/shown/shownline.h"
#include "platform/style/sysmetrics.h"
#include "platform/text/wintext.h"
#include "platform/time/timerfactory.h"
#include "platform/windows/windowalpha.h"

TbxBarControl::TbxBarControl(TbxBarManager& manager, TbxBar& bar)
    : TCustombxBarControl(manager, manager.OwnerForm(),
                          std::make_unique<TbxToolbarPainterView>(*this, manager), kFloatingFlags),
      bar_(bar) {
  SetItemLinks(&bar.ItemLinks());
  UpdateFont();
  CalcMetrics();
  CaptionChanged();
  TbxItemDrag::StartFrom(*this);
  TEditWidthResize::Watch(*this);
}

TbxBarControl::~TbxBarControl() {
  // The timer goes first, since its tick reaches into this window. The links are detached last,
  // after HideAll has left menu mode.
  markTimer_.reset();
  LeaveDock();
  HideAll();
  SetItemLinks(nullptr);
}

QWidget* TbxBarControl::GetParentForm() const {
  if (TbxDockControl* dock = DockControl()) return dock->GetDockForm();
  return BarManager().OwnerForm();
}

bool TbxBarControl::IsMainMenu() const { return bar_.IsMainMenu(); }
TbxBarBorderStyle TbxBarControl::BorderStyle() const { return bar_.BorderStyle; }
bool TbxBarControl::IsRotated() const { return IsVertical() && bar_.RotateWhenVertical; }
bool TbxBarControl::ShowsGrip() const { return bar_.NotDocking != 0x1F; }
std::string TbxBarControl::Caption() const { return bar_.Caption(); }

bool TbxBarControl::HasCloseButton() const { return bar_.AllowClose && !bar_.IsMainMenu(); }

bool TbxBarControl::ShowsCaptionMark() const { return DockingStyle() == dsNone && MarkShown(); }

bool TbxBarControl::MarkShown() const {
  // The truncation comes from the last applied layout, so the mark can come and go as the window
  // is resized. Without truncation it takes both a painter that shows the mark and a bar that
  // allows quick customizing.
  return bar_.ShowMark &&
         (truncated_ || (Painter().ShowsToolbarMark() && bar_.AllowQuickCustomizing));
}

void TbxBarControl::CaptionChanged() {
  setWindowTitle(wintext::ToQt(ShownLineStart(bar_.Caption())));
  update();
}

// Frame.

bool TbxBarControl::SizeGripShown() const {
  if (!bar_.SizeGrip || !bar_.InGripPosition(DockingStyle())) return false;
  const QWidget* form = GetParentForm();
  if (!form || form->isMaximized()) return false;
  // The grip needs the bar's lower edge to reach the form's. In a form 400 high, a bar 22 high
  // shows it at y 378 but not at 377.
  const QPoint bottom = mapTo(form, QPoint(0, height()));
  return bottom.y() >= form->height();
}

TToolbarFrame TbxBarControl::FrameParts() const {
  // While a frame is stored it is returned as it stands, without asking the bar, the form or the
  // painter again.
  if (paintFrame_) return *paintFrame_;
  TToolbarFrameState state;
  state.Style = DockingStyle();
  state.Border = bar_.BorderStyle;
  state.InGripPosition = bar_.InGripPosition(DockingStyle());
  state.SizeGripShown = SizeGripShown();
  state.Gripless = !ShowsGrip();
  state.WindowSize = size();
  return {FrameMetrics(DockingStyle()), state};
}

TToolbarFrameMetrics TbxBarControl::FrameMetrics(TbxBarDockingStyle style) const {
  return ToolbarFrameMetrics(Painter(), PaintedBar(), style);
}

TBarSize TbxBarControl::NonClientSize(TbxBarDockingStyle style) const {
  const TToolbarFrameValues values(FrameMetrics(style));
  return {bar_.GetFrameWidth(style, values, SizeGripShown()), bar_.GetFrameHeight(style, values)};
}

TRect TbxBarControl::ClientRect() const {
  const TRect client = FrameParts().Client();
  // A window smaller than its frame gives an empty client area rather than a negative width or
  // height.
  return {client.Left, client.Top, std::max(client.Right, client.Left),
          std::max(client.Bottom, client.Top)};
}

TRect TbxBarControl::GetMarkRect() const {
  return MarkShown() ? Painter().GetMarkRect(PaintedBar()) : TRect{};
}

TRect TbxBarControl::MarkScreenRect() const {
  const TRect mark = GetMarkRect();
  const QPoint origin = mapToGlobal(QPoint(0, 0));
  return mark.Offset(origin.x(), origin.y());
}

// Layout.

TbxBarItemControl* TbxBarControl::VisibleControl(int index) const {
  TbxBarItemLink* link = ItemLinks() ? ItemLinks()->CanVisibleItems(index) : nullptr;
  if (!link) return nullptr;
  // Controls are made on first request, so merely measuring an item can create one.
  if (!link->Control()) link->CreateControl();
  return link->Control();
}

TBarSize TbxBarControl::ItemSize(int index, TbxBarDockingStyle style) const {
  const TbxBarItemControl* control = VisibleControl(index);
  if (!control) return {};
  TBarSize size{control->GetWidth(), control->GetHeight()};
  // The controls measure for the window's present style; a bar that rotates on side docks
  // turns its items there.
  const bool rotatedNow = IsRotated();
  const bool rotatedThen = IsVerticalStyle(style) && bar_.RotateWhenVertical;
  // An item measured as 60 by 22 in a horizontal bar counts as 22 by 60 for a side dock if the bar
  // rotates there. When the present and the asked style agree on rotation the size stands.
  if (rotatedNow != rotatedThen) std::swap(size.Width, size.Height);
  return size;
}

int TbxBarControl::ItemMinWidth(int index) const {
  const TbxBarItemControl* control = VisibleControl(index);
  return control ? control->GetMinWidth() : 0;
}

// Every call starts from the present state, and changes to the layout reach the window only
// through ApplyLayout or ApplyShownCount.
TToolbarLayout TbxBarControl::MakeLayout() const {
  TToolbarLayout layout(*this,
                        ItemLinks() ? ToolbarLinks(*ItemLinks()) : std::vector<TToolbarLink>{});
  layout.Style = DockingStyle();
  layout.MultiLine = bar_.MultiLine();
  layout.ShowMark = bar_.ShowMark;
  layout.UseRecentItems = ItemLinks() && ItemLinks()->RecentItemsActive();
  layout.WholeRow = bar_.WholeRow();
  layout.DefaultSize = {23, 22};
  layout.FloatClientWidth = bar_.FloatClientWidth;
  layout.CloseArea = MDIButtonsCloseArea();
  const TRect client = ClientRect();
  layout.ClientSize = {client.Width(), client.Height()};
  // A negative count means no limit, so the layout is then left to its own default.
  if (ItemLinks() && ItemLinks()->RecentItemCount() >= 0)
    layout.SetShownCount(ItemLinks()->RecentItemCount());
  auto& links = layout.Links();
  // Entry i must stand for CanVisibleItems(i), here and in ApplyLayout: line breaks go in and
  // results come back by index alone.
  for (int i = 0; i < static_cast<int>(links.size()); ++i)
    if (const TbxBarItemControl* control = ItemLinks()->CanVisibleItems(i)->Control())
      links[i].LineBreak = control->LineBreak;
  return layout;
}

void TbxBarControl::ApplyLayout(const TToolbarLayout& layout) {
  // Cleared first, so that a link which has dropped out of the layout keeps no old rectangle.
  ClearLinkRects();
  itemRects_.clear();
  if (!ItemLinks()) return;
  const auto& links = layout.Links();
  for (int i = 0; i < static_cast<int>(links.size()); ++i) {
    TbxBarItemLink* link = ItemLinks()->CanVisibleItems(i);
    SetLinkRect(link, links[i].Rect);
    // Links with an empty rectangle get no entry, and GetItemRect answers empty for them.
    if (!links[i].Rect.IsEmpty()) itemRects_[link] = layout.GetItemRect(i);
    if (TbxBarItemControl* control = link->Control()) {
      control->LineBreak = links[i].LineBreak;
      control->LineEnd = links[i].LineEnd;
    }
  }
  truncated_ = layout.Truncated;
}

void TbxBarControl::CalcLayout() {
  TToolbarLayout layout = MakeLayout();
  layout.CalcLayout();
  ApplyLayout(layout);
}

void TbxBarControl::ShowAllLinks() {
  TbxBarItemLinks* links = ItemLinks();
  // -1 stands for all links shown; there is nothing to lift then and the controls stay as they
  // are.
  if (!links || links->RecentItemCount() == -1) return;
  links->SetRecentItemCount(-1);
  CreateControls();
}

void TbxBarControl::ApplyShownCount(const TToolbarLayout& layout) {
  TbxBarItemLinks* links = ItemLinks();
  if (links && layout.ShownCount() != links->RecentItemCount())
    links->SetRecentItemCount(layout.ShownCount());
  ApplyLayout(layout);
}

TBarSize TbxBarControl::SizeFor(TbxBarDockingStyle style, int length, bool byHeight) {
  // Unlike GetSizeForStyle, this is no mere query: the shown count and the rectangles for the
  // asked size stay in force afterwards. Measuring starts with all links, or an earlier narrow
  // size would limit a later wide one.
  ShowAllLinks();
  TToolbarLayout layout = MakeLayout();
  layout.Breaks = &breaks_;
  const TBarSize size =
      byHeight ? layout.GetSizeForHeight(style, length) : layout.GetSizeForWidth(style, length);
  ApplyShownCount(layout);
  return size;
}

TBarSize TbxBarControl::GetSizeForStyle(TbxBarDockingStyle style) {
  // The count is remembered because measuring needs all links. It is put back afterwards and the
  // present layout run again, so asking for another style's size does not change which items are
  // shown.
  const int shown = ItemLinks() ? ItemLinks()->RecentItemCount() : -1;
  ShowAllLinks();
  TToolbarLayout layout = MakeLayout();
  const TBarSize size = layout.GetSizeForStyle(style);
  if (ItemLinks() && shown != -1) ItemLinks()->SetRecentItemCount(shown);
  CalcLayout();
  return size;
}

void TbxBarControl::FitFloatingSize() {
  if (DockingStyle() != dsNone) return;
  // A bar never floated before takes one line.
  const int width = bar_.FloatClientWidth > 0 ? bar_.FloatClientWidth : 32767;
  const TBarSize client = GetSizeForWidth(dsNone, width);
  const TBarSize frame = NonClientSize(dsNone);
  resize(client.Width + frame.Width, client.Height + frame.Height);
  // MakeLayout reads the client size, so the rectangles are worked out again once the window has
  // its new one.
  CalcLayout();
}

TRect TbxBarControl::GetItemRect(const TbxBarItemControl* control) const {
  if (!control) return {};
  const auto found = itemRects_.find(&control->Link());
  return found == itemRects_.end() ? TRect{} : found->second;
}

// Overrides of the base.

bool TbxBarControl::CanAlignControl(const TbxBarItemControl& control) const {
  const TbxBarItemLinks* links = ItemLinks();
  const int count = links ? links->CanVisibleItemCount() : 0;
  // True for the last link that can be visible and no other; false when there are no links.
  return count > 0 && &control.Link() == links->CanVisibleItems(count - 1);
}

bool TbxBarControl::IsDockedOrNotFlat() const {
  return DockingStyle() != dsNone || BarManager().Look().Style() != bmsFlat;
}

bool TbxBarControl::AllowCustomizing() const {
  return TCustombxBarControl::AllowCustomizing() || bar_.AllowCustomizing;
}

int TbxBarControl::GetSeparatorSize() const { return Painter().GetSeparatorSize(); }

TbxBrush TbxBarControl::GetBackgroundBrush() const {
  return Painter().GetToolbarBrush(PaintedBar());
}

void TbxBarControl::UpdateFont() { setFont(bar_.Font()); }

QFont TbxBarControl::Font() const { return bar_.Font(); }

void TbxBarControl::UpdateAlphaBlend() {
  // Only a floating window has an opacity of its own; a docked one is part of its form.
  if (!isWindow()) return;
  SetLayeredWindowAlpha(*this, DockingStyle() == dsNone ? bar_.AlphaBlendValue() : 255);
}

// A docked window has its dock lay out its rows again: its size may have changed. Under the
// manager's lock that waits for its release.
void TbxBarControl::UpdateLayout() {
  // The bar's own lock holds back a floating window only; a docked one goes on to its dock.
  if (Locked() || (DockingStyle() == dsNone && bar_.LockUpdate())) return;
  if (BarManager().LockUpdate()) {
    // The whole method runs again after the lock, so the window's state is judged at that time and
    // not now.
    BarManager().LayoutAfterLock(*this, [this] { UpdateLayout(); });
    return;
  }
  if (DockingStyle() != dsNone && DockControl()) DockControl()->UpdateLayout();
  RecalcFrame();
}

void TbxBarControl::LinksChanged() {
  // Several changes before the event loop runs again cost one rebuild.
  if (linksChangePosted_) return;
  linksChangePosted_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Reset before the rebuild, so that a link change made during it posts another one.
        linksChangePosted_ = false;
        if (IsDestroying() || IsCustomizing()) return;
        CreateControls();
        UpdateLayout();
        update();
      },
      Qt::QueuedConnection);
}

void TbxBarControl::WindowPosChanged() {
  TCustombxBarControl::WindowPosChanged();
  // While the window is being recreated or the manager destroyed, its position is not to be
  // recorded or corrected.
  if (IsRecreating() || BarManager().IsDestroying()) return;
  if (DockingStyle() == dsNone && isWindow()) {
    const TRect bounds = TRect::FromQRect(geometry());
    // The monitor is the one under the cursor, not the one holding most of the window. The
    // correction precedes UpdateBarPosition, which thus finds the window at its final place.
    const TRect kept = KeepFloatingOnWorkArea(
        bounds, TRect::FromQRect(sysmetrics::MonitorWorkArea(QCursor::pos())));
    if (kept != bounds) move(kept.Left, kept.Top);
  }
  CalcLayout();
  UpdateBarPosition();
  TbxBarQuickControl::OwnerMoved(*this);
}

// Menu mode.

void TbxBarControl::EnterMenuMode(TbxBarItemControl* control) {
  // Taken before anything is selected, since a control activated below may move the focus;
  // LeaveMenuMode gives it back.
  prevFocus_ = QApplication::focusWidget();
  menuModeEntered_ = true;
  // Without a given control the first visible one that can be selected is taken. If none
  // qualifies, the bar becomes active with nothing selected.
  if (!control && ItemLinks())
    for (int i = 0; i < ItemLinks()->VisibleItemCount() && !control; ++i)
      if (TbxBarItemControl* c = ItemLinks()->VisibleItems(i)->Control(); c && c->CanSelect())
        control = c;
  // Selecting presses or activates the control, which may destroy this window; the pointer must be
  // tested before any member is touched.
  const QPointer<TbxBarControl> self(this);
  SelectItemControl(control);
  if (!self || !IsBarControlAlive(this)) return;
  SetActive(true);
}

void TbxBarControl::LeaveMenuMode() {
  if (!menuModeEntered_) return;
  // Cleared before the calls below: SetActive can lead back here, and the second entry then
  // returns at once.
  menuModeEntered_ = false;
  const QPointer<TbxBarControl> self(this);
  SelectItemControl(nullptr);
  if (!self || !IsBarControlAlive(this)) return;
  SetActive(false);
  // With no active window the focus stays where it is, so leaving the menu does not reach for it
  // while another application is in front.
  if (prevFocus_ && prevFocus_->isVisible() && QApplication::activeWindow()) prevFocus_->setFocus();
}

void TbxBarControl::SetActive(bool value) {
  // Read and cleared before the base runs. Suppose Return opened a submenu: the next
  // SetActive(false) finds the flag set and leaves menu mode, which calls SetActive(false) again;
  // that call finds it cleared and the round ends.
  const bool clicked = clickedIntoMenu_;
  if (!value) clickedIntoMenu_ = false;
  TCustombxBarControl::SetActive(value);
  if (!value && clicked && !IsCustomizing()) LeaveMenuMode();
}

void TbxBarControl::SelectItemControl(TbxBarItemControl* control) {
  // Compared before the base call, which replaces the selection; afterwards the two would be
  // equal.
  const bool changed = control != SelectedControl();
  const QPointer<TbxBarControl> self(this);
  TCustombxBarControl::SelectItemControl(control);
  // Only a new selection outside customizing opens anything. During a mouse press this step is
  // skipped, so the control is not pressed or activated from here as well.
  if (!self || !IsBarControlAlive(this) || !changed || IsCustomizing() || !control ||
      mousePressing_)
    return;
  if (control->GetEnabled() && !control->Active()) {
    if (control->IsSubMenuControl())
      control->ControlPress(false);
    else
      control->ControlActivate(false);
  }
}

void TbxBarControl::HideAll() {
  LeaveMenuMode();
  // Leaving menu mode may have destroyed the window, hence the test before the base is called.
  if (IsBarControlAlive(this)) TCustombxBarControl::HideAll();
}

void TbxBarControl::KeyDown(TKeyCode& key, TShiftState shift) {
  TCustombxBarControl::KeyDown(key, shift);
  // The base may already have closed the chain of active bars with this key; then nothing is left
  // to handle.
  if (!ActiveBarControl()) return;
  TbxBarItemControl* selected = SelectedControl();
  // The selected control has first claim, so even Escape does not close the bar when the control
  // wants it.
  if (selected && selected->WantsKey(key)) return;
  if (key == VK_ESCAPE) {
    // Key is the caller's variable: zero tells it that the key is used up.
    key = 0;
    HideAll();
    return;
  }
  if (!selected || (key != VK_RETURN && key != VK_UP && key != VK_DOWN)) return;
  // Set before the key is executed, so that the deactivation which follows the submenu ends menu
  // mode through SetActive.
  if (selected->IsSubMenuControl() && selected->GetEnabled()) clickedIntoMenu_ = true;
  // Up and Down open submenus only; Return also executes plain controls.
  if (selected->IsSubMenuControl() || key == VK_RETURN) selected->ExecuteByKey(false);
}

// The mark.

void TbxBarControl::SetMarkState(int value) {
  if (IsCustomizing() || value == MarkState()) return;
  // Any change of state ends the polling; entering state 1 on a floating bar starts it anew below.
  if (markTimer_) markTimer_->Stop();
  SetMarkStateValue(value);
  if (value == 1) barhints::UpdateHint(*this, true, BarString(TBarString::MoreButtons));
  // With a control selected the hint is left alone.
  if (value == 0 && !SelectedControl()) barhints::UpdateHint(*this, false);
  TbxBarQuickControl::MarkStateChanged(*this, value);
  if (value == 1 && DockingStyle() == dsNone) {
    if (!markTimer_) markTimer_ = Timers().CreateTimer([this] { MarkTimerTick(); });
    markTimer_->Start(50);
  }
  update(GetMarkRect().ToQRect());
}

void TbxBarControl::MarkTimerTick() {
  // Polling goes on while the pointer rests on the visible mark. Once it has left, state 1 falls
  // back to 0 and any other state is kept.
  if (isVisible() && MarkScreenRect().Contains(QCursor::pos())) return;
  markTimer_->Stop();
  if (MarkState() == 1) SetMarkState(0);
}
