/*
 * Implements the base of the bar windows: it ties a set of item links to a widget and passes
 * painting, menu mode, keys, mouse and shadow to helper objects that it owns. SetItemLinks makes
 * and destroys the item controls. Qt's mouse events are turned into client points and handed to
 * the mouse helper, while selection changes made through SelectItemControl and ActivateItemControl
 * meet in SetSelectedControl, which tells the manager, repaints and updates accessibility and
 * hints. Calls into items or the manager may destroy the window, so methods hold a QPointer to it
 * and ask SurvivedUserCode before they touch members again.
 */
#include "bars/window/barcontrol.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include "bars/access/barevents.h"
#include "bars/customize/customizingpopup.h"
#include "bars/customize/editwidthresize.h"
#include "bars/customize/itemdrag.h"
#include "bars/customize/quickcontrol.h"
#include "bars/hints/barhints.h"
#include "bars/items/item.h"
#include "bars/keys/accelerators.h"
#include "bars/menu/submenucontrol.h"
#include "bars/model/link.h"
#include "bars/model/links.h"
#include "bars/model/manager.h"
#include "bars/paint/painter.h"
#include "bars/shadow/barshadow.h"
#include "bars/window/barchain.h"
#include "bars/window/barkeyboard.h"
#include "bars/window/eventpointer.h"
#include "bars/window/managerview.h"
#include "look/textcache.h"
#include "platform/core/restoreonthrow.h"
#include "platform/keys/qtkeys.h"
#include "platform/shown/shownline.h"
#include "platform/style/sysmetrics.h"
#include "platform/text/wintext.h"

namespace {

TShiftState MouseShift(const QMouseEvent& event) { return ShiftStateFromQt(event.modifiers()); }

QRegion ItemRegion(const TCustombxBarControl& window, const TbxBarItemControl* control) {
  // The flag asks for the group area beside the item as well; the base GetItemRectEx ignores it
  // and returns the item's own rectangle.
  return QRegion(window.GetItemRectEx(control, true).ToQRect());
}

}  // namespace

TCustombxBarControl::TCustombxBarControl(TbxBarManager& manager, QWidget* parent,
                                         std::unique_ptr<TbxBarPainterView> painterView,
                                         Qt::WindowFlags flags)
    : QWidget(parent, flags),
      manager_(manager),
      painterView_(painterView ? std::move(painterView)
                               : std::make_unique<TbxBarPainterView>(*this, manager)),
      menuMode_(std::make_unique<TbxBarMenuMode>(*this)),
      keyboard_(std::make_unique<TbxBarKeyboard>(*this)),
      mouse_(std::make_unique<TbxBarMouse>(*this)),
      shadow_(std::make_unique<TbxBarShadow>(*this)) {
  AddBarControl(this);
  setAttribute(Qt::WA_ShowWithoutActivating);
  // Qt does not erase the background of such a widget, so PaintWindow has to cover the whole
  // update rectangle.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  mouse_->ApplyDoubleClickStyle();
  // Counts as an explicit hide for Qt: showing the parent does not bring this window up with it.
  setVisible(false);
  setGeometry(100, 100, 50, 30);
}

TCustombxBarControl::~TCustombxBarControl() {
  destroying_ = true;
  // The descendant is gone: the painters see a plain window from here on.
  painterView_ = std::make_unique<TbxBarPainterView>(*this, manager_);
  // A failure of the selection's user code cannot leave a destructor; the chain is left anyway.
  try {
    SetActive(false);
  } catch (...) {
  }
  // Runs while the window is still in the list and its helpers exist, because detaching the links
  // destroys controls that may call back.
  if (itemLinks_) SetItemLinks(nullptr);
  // Sub-menus opened from here that are child windows go after this destructor: they must not
  // reach back into it.
  for (TbxBarSubMenuControl* menu : findChildren<TbxBarSubMenuControl*>(Qt::FindDirectChildrenOnly))
    if (menu->MenuMode().ParentBar() == this) menu->MenuMode().SetParentBar(nullptr);
  // Up to here the window counts as alive, so the SurvivedUserCode tests inside SetActive above
  // still passed.
  RemoveBarControl(this);
  // SetActive may have thrown or returned early; the head must not keep pointing to a destroyed
  // window.
  if (ActiveBarControl() == this) SetActiveBarControl(nullptr);
}

// Replaces the menu mode and mouse helpers to shed their state, while the links, painter view,
// keyboard helper and shadow stay. The selection is dropped without telling its control.
void TCustombxBarControl::ResetForReuse() {
  menuMode_ = std::make_unique<TbxBarMenuMode>(*this);
  mouse_ = std::make_unique<TbxBarMouse>(*this);
  mouse_->ApplyDoubleClickStyle();
  selectedControl_ = nullptr;
  markState_ = 0;
  linkRects_.clear();
  // The test keeps the window from being listed twice, which would make BarControlsOf return it
  // twice.
  if (!IsBarControlAlive(this)) AddBarControl(this);
}

const TbxBarItemControlPainter& TCustombxBarControl::Painter() const {
  return manager_.Look().Painter();
}

void TCustombxBarControl::SetItemLinks(TbxBarItemLinks* links) {
  if (links == itemLinks_) return;
  if (itemLinks_) {
    // Selection and capture go first, as both may refer to controls that are destroyed below.
    // ControlInactivate is not called.
    selectedControl_ = nullptr;
    mouse_->EndCapture();
    for (int i = 0; i < itemLinks_->CanVisibleItemCount(); ++i)
      if (TbxBarItemControl* control = itemLinks_->CanVisibleItems(i)->Control())
        control->ParentHandleDestroying();
    // Needs itemLinks_ to be the old set still, so it comes before the assignment below.
    DestroyControls();
    itemLinks_->SetBarControl(nullptr);
  }
  itemLinks_ = links;
  if (itemLinks_) {
    // The links know their window before the first control is created.
    itemLinks_->SetBarControl(this);
    CreateControls();
  }
}

// Controls.

void TCustombxBarControl::CreateControls() {
  if (!itemLinks_) return;
  for (int i = 0; i < itemLinks_->CanVisibleItemCount(); ++i)
    itemLinks_->CanVisibleItems(i)->CreateControl();
  AccessChildrenChanged(*this);
}

void TCustombxBarControl::DestroyControls() {
  if (!itemLinks_) return;
  const bool wasLocked = locked_;
  // A paint in the middle of this would create missing controls again through PaintWindow. While
  // locked, paintEvent draws nothing, mouse events are swallowed and selection changes do not
  // repaint. The earlier value is restored so that an outer lock survives.
  locked_ = true;
  const auto unlock = qScopeGuard([&] { locked_ = wasLocked; });
  for (int i = 0; i < itemLinks_->CanVisibleItemCount(); ++i)
    itemLinks_->CanVisibleItems(i)->DestroyControl();
}

void TCustombxBarControl::RebuildControls() {
  CreateControls();
  UpdateLayout();
  update();
}

// The order matters: the metrics are computed from the fonts and the painter, so they follow
// UpdateFont, and the layout comes after both.
void TCustombxBarControl::LookChanged() {
  painterView_->ClearBackgroundCache();
  UpdateFont();
  CalcMetrics();
  UpdateLayout();
  update();
}

void TCustombxBarControl::CalcMetrics() {
  // The bar's own font sets TextSize and ArrowSize, the manager's font the edit and combo sizes. A
  // font 24 high gives TextSize 30 and ArrowSize 6; one 12 high gives 18 and the minimum of 4.
  metrics_.TextSize = QFontMetrics(QWidget::font()).height() + 6;
  metrics_.ArrowSize = std::max(metrics_.TextSize / 5, 4);
  const QFontMetrics item(Font());
  metrics_.EditHeight = Painter().GetEditHeight(item.height());
  metrics_.ComboButtonWidth =
      Painter().GetComboButtonWidth(PaintedBar(), item.horizontalAdvance(QLatin1Char('0')));
}

bool TCustombxBarControl::CanAlignControl(const TbxBarItemControl&) const { return false; }

bool TCustombxBarControl::AllowCustomizing() const { return false; }

QFont TCustombxBarControl::Font() const { return manager_.Fonts().Font(); }

int TCustombxBarControl::TextHeight() const { return QFontMetrics(Font()).height(); }

int TCustombxBarControl::TextWidth(std::string_view text) const {
  return textcache::Advance(Font(), wintext::ToQt(ShownLineStart(text)));
}

QPoint TCustombxBarControl::CursorPos() const { return mapFromGlobal(PointerPos()); }

bool TCustombxBarControl::PrimaryButtonDown() const {
  return QGuiApplication::mouseButtons() & Qt::LeftButton;
}

// Looks the rectangle up by the address of the control's link, in client coordinates. A null
// control or a link without an entry gives an empty rectangle.
TRect TCustombxBarControl::GetItemRect(const TbxBarItemControl* control) const {
  if (!control) return {};
  const auto found = linkRects_.find(&control->Link());
  return found == linkRects_.end() ? TRect{} : found->second;
}

// Moves the client rectangle into widget coordinates for painting: with the client origin at (2,
// 2), a Left of 10 becomes 12. An empty rectangle is returned unmoved.
TRect TCustombxBarControl::ControlRect(const TbxBarItemControl& control) const {
  const TRect rect = GetItemRect(&control);
  return rect.IsEmpty() ? rect : rect.Offset(ClientOrigin().x(), ClientOrigin().y());
}

bool TCustombxBarControl::IsCustomizing() const { return manager_.IsCustomizing(); }

// Decides whether the shadow shows: the painter must want one and the window must be visible.
bool TCustombxBarControl::IsShowing() const {
  return Painter().HasShadow(PaintedBar()) && isVisible();
}

TRect TCustombxBarControl::GetItemRectEx(const TbxBarItemControl* control, bool) const {
  return GetItemRect(control);
}

TbxBrush TCustombxBarControl::GetBackgroundBrush() const {
  return Painter().GetBarBrush(PaintedBar());
}

// Drops the selection without ControlInactivate, repaint or word to the manager. Capture ends
// first if the selected control holds it.
void TCustombxBarControl::ForgetSelection() {
  if (mouse_->CapturedControl() == selectedControl_) mouse_->EndCapture();
  selectedControl_ = nullptr;
}

void TCustombxBarControl::CloseMenuChain() {
  // HideAll climbs from a window to its parents, so starting at the head closes the windows opened
  // from this one too.
  TCustombxBarControl* head = ActiveBarControl();
  (head ? head : this)->HideAll();
}

void TCustombxBarControl::RepaintControl(TbxBarItemControl& control) {
  painterView_->SetBarBrush(GetBackgroundBrush());
  update(ItemRegion(*this, &control).translated(ClientOrigin()));
}

void TCustombxBarControl::SetDockingStyle(TbxBarDockingStyle value) {
  if (value == dockingStyle_) return;
  dockingStyle_ = value;
  painterView_->ClearBackgroundCache();
  UpdateFont();
  CalcMetrics();
  UpdateAlphaBlend();
}

void TCustombxBarControl::SetActive(bool value) {
  // Comes before the early return, so the hint is updated even when the active state does not
  // change.
  barhints::UpdateHint(*this, false);
  if (menuMode_->Active() == value) return;
  if (value) {
    menuMode_->JoinChain();
    return;
  }
  // Cleared before the selection is inactivated, so that a nested SetActive(false) from user code
  // returns at the test above.
  menuMode_->ClearActive();
  // The chain loses this window also when inactivating the selection throws.
  const auto leaveChain = qScopeGuard([this] { menuMode_->LeaveChain(); });
  // While customizing, the selection is dropped without calling the control.
  if (IsCustomizing())
    selectedControl_ = nullptr;
  else
    SelectItemControl(nullptr);
}

// Needs a selected control; both callers test for one. selectionMoving_ is true during the call
// when another control is to follow, and is reset afterwards, on an exception too, provided the
// window still exists.
void TCustombxBarControl::InactivateSelection(TbxBarItemControl* next, bool immediate) {
  const QPointer<TCustombxBarControl> self(this);
  selectionMoving_ = next != nullptr;
  const auto moved = qScopeGuard([&] {
    if (SurvivedUserCode(self)) selectionMoving_ = false;
  });
  selectedControl_->ControlInactivate(immediate);
}

// Selects without activating: the old control is inactivated at once and the new one is marked as
// not selected by mouse. ActivateItemControl is the mouse counterpart and goes on to
// ControlActivate.
void TCustombxBarControl::SelectItemControl(TbxBarItemControl* control) {
  if (control == selectedControl_) return;
  if (selectedControl_ && selectedControl_->Active()) {
    const QPointer<TCustombxBarControl> self(this);
    InactivateSelection(control, true);
    if (!SurvivedUserCode(self)) return;
  }
  if (control) control->SelectedByMouse = false;
  SetSelectedControl(control);
}

void TCustombxBarControl::ActivateItemControl(TbxBarItemControl* control) {
  if (control == selectedControl_) return;
  // A window control that is being edited keeps the selection; the request is ignored.
  if (selectedControl_ && selectedControl_->IsWindowControl() && selectedControl_->IsEditing())
    return;
  const QPointer<TCustombxBarControl> self(this);
  if (selectedControl_ && selectedControl_->Active()) {
    InactivateSelection(control, false);
    if (!SurvivedUserCode(self)) return;
  }
  if (control) control->SelectedByMouse = true;
  SetSelectedControl(control);
  // Notifications in SetSelectedControl can destroy the window or change the selection, so the
  // control activated below is the one selected now, not necessarily the argument.
  if (!SurvivedUserCode(self) || !selectedControl_) return;
  selectedControl_->ControlActivate(false);
}

void TCustombxBarControl::SetSelectedControl(TbxBarItemControl* control) {
  if (control == selectedControl_) return;
  if (control) TbxBarQuickControl::ControlSelected(*this);
  TbxBarItemControl* old = selectedControl_;
  // Set before anyone is notified, so nested calls see the new selection and a repeated request
  // for it returns at once. A cleared selection reaches the manager only if the manager still
  // holds the old control; otherwise a window losing its selection late would wipe out the choice
  // of another window.
  selectedControl_ = control;
  // The manager follows the windows that customize, and every window outside customizing.
  if ((control || manager_.SelectedItemControl() == old) &&
      (IsCustomizing() || !manager_.IsCustomizing())) {
    const QPointer<TCustombxBarControl> self(this);
    manager_.SetSelectedItemControl(control);
    if (!SurvivedUserCode(self)) return;
  }
  // Repaints what is selected now, which user code may have changed during the manager's
  // notification.
  if (!locked_) {
    if (old && old->Item()) RepaintControl(*old);
    if (selectedControl_) RepaintControl(*selectedControl_);
  }
  AccessSelectionMoved(*this, old, selectedControl_, Active());
  mouse_->NoteCursorPos();
  if (!selectedControl_) unsetCursor();
  // When the selection clears in a window that is not a menu and has a nonzero MarkState, the hint
  // is left as it is.
  if (selectedControl_ || IsMenuWindow() || MarkState() == 0)
    barhints::UpdateHint(*this, selectedControl_ != nullptr);
}

void TCustombxBarControl::HideAll() {
  const QPointer<TCustombxBarControl> self(this);
  // Taken before SetActive, whose user code may destroy this window and menuMode_ with it.
  const QPointer<TCustombxBarControl> parent(menuMode_->ParentBar());
  // The parents leave menu mode also when this window's leaving throws.
  const TRestoreOnThrow hideParents([&] {
    if (SurvivedUserCode(parent)) parent->HideAll();
  });
  SetActive(false);
  // Climbs one parent at a time after this window has left: if A opened B and B opened C, the
  // order is C, B, A. If this window was destroyed on the way, the climb ends here.
  if (SurvivedUserCode(self) && SurvivedUserCode(parent)) parent->HideAll();
}

void TCustombxBarControl::EnterMenuMode(TbxBarItemControl* control) {
  const QPointer<TCustombxBarControl> self(this);
  // Activates first and selects second; user code run by the first step may have destroyed the
  // window.
  SetActive(true);
  if (SurvivedUserCode(self)) SelectItemControl(control);
}

void TCustombxBarControl::LeaveMenuMode() { SetActive(false); }

void TCustombxBarControl::DblClickControl(TbxBarItemControl* control) {
  if (control && !control->IsSubMenuControl()) control->DblClick();
}

void TCustombxBarControl::KeyDown(TKeyCode& key, TShiftState shift) {
  keyboard_->KeyDown(key, shift);
}

// Painting.

void TCustombxBarControl::PaintItemControl(TDC& dc, TbxBarItemControl* control,
                                           const TbxBrush& background) {
  painterView_->SetBarBrush(background);
  control->Paint(dc, ControlRect(*control), control->PaintType());
  // Drawn after the item so that the frame lies over it.
  painterView_->DrawCustomizingFrame(dc, control);
}

void TCustombxBarControl::PaintWindow(TDC& dc, const QRect& updateRect) {
  const TbxBrush background = GetBackgroundBrush();
  painterView_->DrawBackgroundEx(dc, TRect::FromQRect(updateRect), true, background);
  if (!itemLinks_) return;
  for (int i = 0; i < itemLinks_->VisibleItemCount(); ++i) {
    TbxBarItemLink* link = itemLinks_->VisibleItems(i);
    // Links that have no control yet get one at their first paint; the layout may still give it an
    // empty rectangle, and then it is not drawn.
    if (!link->Control()) link->CreateControl();
    TbxBarItemControl* control = link->Control();
    if (control && ControlRect(*control).ToQRect().intersects(updateRect))
      PaintItemControl(dc, control, background);
  }
}

void TCustombxBarControl::paintEvent(QPaintEvent* event) {
  // Qt takes the area as painted although nothing was drawn, so whoever clears the lock must call
  // update() for it.
  if (locked_) return;
  // Has to precede the QPainter, whose drawing is the first to write to new pages.
  backingPages_.BeforePaint(*this);
  QPainter painter(this);
  TDC dc(painter);
  PaintWindow(dc, event->rect());
  // The drag mark and the resize frame come after the items and so lie over them.
  if (const TbxItemDrag* drag = TbxItemDrag::Running()) drag->PaintMark(*this, dc);
  TEditWidthResize::PaintFrame(*this, dc);
}

// Mouse.

bool TCustombxBarControl::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
      // While a chain of menus is open, only its windows take the mouse.
      if (locked_ || (ActiveBarControl() && !menuMode_->InActiveChain())) {
        // Accepted, so that Qt does not offer the event to the parent widget.
        event->accept();
        return true;
      }
      const TEventPointer pointer(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
      return QWidget::event(event);
    }
    default:
      break;
  }
  return QWidget::event(event);
}

void TCustombxBarControl::mousePressEvent(QMouseEvent* event) {
  // Item rectangles are in client coordinates, so the event's widget position is converted before
  // any hit test.
  const QPoint p = ToClient(event->position().toPoint());
  if (event->button() == Qt::LeftButton) LeftButtonDown(p, MouseShift(*event));
  if (event->button() == Qt::RightButton) RightButtonDown(p, MouseShift(*event));
}

void TCustombxBarControl::mouseMoveEvent(QMouseEvent* event) {
  MouseMove(ToClient(event->position().toPoint()), MouseShift(*event));
}

void TCustombxBarControl::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    LeftButtonUp(ToClient(event->position().toPoint()), MouseShift(*event));
}

// Qt sends this event in place of the second press, so a window that takes no double clicks must
// treat it as a press or lose every second quick click.
void TCustombxBarControl::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint p = ToClient(event->position().toPoint());
  // Without double clicks the second press is a press like the first.
  if (mouse_->AcceptsDoubleClicks())
    LeftButtonDblClick(p, MouseShift(*event) | ssDouble);
  else
    LeftButtonDown(p, MouseShift(*event));
}

void TCustombxBarControl::leaveEvent(QEvent*) { mouse_->EndMouseLeaveTracking(); }

void TCustombxBarControl::LeftButtonDown(QPoint p, TShiftState) { mouse_->LeftButtonDown(p); }

void TCustombxBarControl::LeftButtonUp(QPoint p, TShiftState) { mouse_->LeftButtonUp(p); }

void TCustombxBarControl::MouseMove(QPoint p, TShiftState) { mouse_->MouseMove(p); }

void TCustombxBarControl::RightButtonDown(QPoint p, TShiftState) { mouse_->RightButtonDown(p); }

void TCustombxBarControl::MouseLeave() { mouse_->MouseLeave(); }

void TCustombxBarControl::LeftButtonDblClick(QPoint p, TShiftState shift) {
  TbxBarItemControl* control = selectedControl_;
  // A double click counts only on the item already selected; elsewhere it is dropped.
  if (!control || ItemAtPoint(p) != control) return;
  mouse_->ForwardToEditor(control, QEvent::MouseButtonDblClick, p);
  // A control that does not want double clicks gets a second press instead.
  if (control->WantsDblClick())
    DblClickControl(control);
  else
    LeftButtonDown(p, shift);
}

// Tests the item's own rectangle, without the group area that ItemAtPos includes. Finds nothing
// while customizing unless the window allows it.
TbxBarItemControl* TCustombxBarControl::ItemAtPoint(QPoint p) const {
  if (!itemLinks_ || (IsCustomizing() && !AllowCustomizing())) return nullptr;
  for (int i = 0; i < itemLinks_->VisibleItemCount(); ++i) {
    TbxBarItemControl* control = itemLinks_->VisibleItems(i)->Control();
    if (control && GetItemRect(control).Contains(p)) return control;
  }
  return nullptr;
}

TCustombxBarControl::TItemAtPos TCustombxBarControl::ItemAtPos(QPoint p) const {
  TItemAtPos result;
  result.Vertical = IsMenuWindow() || IsVertical();
  if (!itemLinks_) return result;
  for (int i = 0; i < itemLinks_->VisibleItemCount(); ++i) {
    TbxBarItemControl* control = itemLinks_->VisibleItems(i)->Control();
    // Includes the group area, so a hit here may lie outside the item's own rectangle.
    if (!control || !control->CanSelect() || !ItemRegion(*this, control).contains(p)) continue;
    const TRect item = GetItemRect(control);
    TRect rect = item;
    result.Control = control;
    result.InGroupArea = !item.Contains(p);
    if (result.InGroupArea) {
      // A point above the item lies in a group area that runs across the top, so it is judged by
      // height even in a horizontal bar.
      if (p.y() < item.Top) result.Vertical = true;
      rect = GetItemRectEx(control, true);
      rect = result.Vertical ? TRect{rect.Left, rect.Top, rect.Right, item.Top}
                             : TRect{rect.Left, rect.Top, item.Left, rect.Bottom};
    }
    // The middle of the hit area divides before from after: for an item from 100 to 140 in a
    // horizontal bar, x = 110 is before and x = 130 after.
    result.Before = result.Vertical ? p.y() < (rect.Top + rect.Bottom) / 2
                                    : p.x() < (rect.Left + rect.Right) / 2;
    return result;
  }
  return result;
}

// Keys and window events.

void TCustombxBarControl::keyPressEvent(QKeyEvent* event) {
  TKeyCode key = 0;
  TShiftState shift = 0;
  // Keys without a virtual key code end here and never reach the keyboard helper.
  if (!KeyEventToVirtualKey(*event, key, shift)) return;
  KeyDown(key, shift);
}

void TCustombxBarControl::moveEvent(QMoveEvent*) { WindowPosChanged(); }

void TCustombxBarControl::resizeEvent(QResizeEvent*) { WindowPosChanged(); }

void TCustombxBarControl::setVisible(bool visible) {
  QWidget::setVisible(visible);
  // Follows the base call because IsShowing asks isVisible. For a window shown this way showEvent
  // skips the shadow, so it is not updated twice.
  if (visible && isWindow()) UpdateShadow();
}

void TCustombxBarControl::showEvent(QShowEvent* event) {
  // Windows that show again by the window system's doing (restored) did not pass setVisible.
  if (!isWindow() || event->spontaneous()) UpdateShadow();
  if (IsMenuWindow()) AccessMenuWindowShown(*this, OpenerControl(), true);
}

void TCustombxBarControl::hideEvent(QHideEvent*) {
  if (IsMenuWindow()) AccessMenuWindowShown(*this, OpenerControl(), false);
  shadow_->SetVisible(false);
  // A hidden window must not go on holding the mouse.
  mouse_->EndCapture();
}

void TCustombxBarControl::UpdateShadow() {
  // Rectangles go in before visibility: a hidden shadow just stores them and then comes up in the
  // right place.
  shadow_->SetRects(menuMode_->HasAttachedOwner() ? menuMode_->OwnerRect() : TRect{},
                    TRect::FromQRect(ScreenRect(*this)));
  shadow_->SetVisible(IsShowing());
}

void TCustombxBarControl::WindowPosChanged() {
  // The shadow's rectangles are in screen coordinates, so a move matters as much as a resize.
  UpdateShadow();
  painterView_->ClearBackgroundCache();
}
