#include "bars/window/barcontrol.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include "bars/customize/customizingpopup.h"
#include "bars/customize/editwidthresize.h"
#include "bars/customize/itemdrag.h"
#include "bars/customize/quickcontrol.h"
#include "bars/hints/barhints.h"
#include "bars/items/item.h"
#include "bars/keys/accelerators.h"
#include "bars/model/link.h"
#include "bars/model/links.h"
#include "bars/model/manager.h"
#include "bars/paint/painter.h"
#include "bars/shadow/barshadow.h"
#include "bars/window/barchain.h"
#include "bars/window/managerview.h"
#include "look/textcache.h"
#include "platform/qtkeys.h"
#include "platform/restoreonthrow.h"
#include "platform/sysmetrics.h"
#include "platform/wintext.h"

namespace {

// Whether a window survived a call that may have run user code.
bool Survived(const QPointer<TCustombxBarControl>& window) {
  return window && IsBarControlAlive(window.data());
}

QRect ScreenRect(const QWidget& widget) {
  return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

TShiftState MouseShift(const QMouseEvent& event) { return ShiftStateFromQt(event.modifiers()); }

constexpr TKeyCode kF10 = VK_F1 + 9;

// Keys that may be an item's accelerator: letters (of the Latin and Russian layouts) and digits.
bool IsAcceleratorKey(TKeyCode key) {
  return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') ||
         (key >= VK_OEM_1 && key <= VK_OEM_7);
}

}  // namespace

TCustombxBarControl::TCustombxBarControl(TbxBarManager& manager, QWidget* parent)
    : QWidget(parent),
      manager_(manager),
      managerView_(std::make_unique<TbxManagerView>(manager)),
      shadow_(std::make_unique<TbxBarShadow>(*this)) {
  AddBarControl(this);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  ApplyDoubleClickStyle();
  setVisible(false);
  setGeometry(100, 100, 50, 30);
}

TCustombxBarControl::~TCustombxBarControl() {
  destroying_ = true;
  // A failure of the selection's user code cannot leave a destructor; the chain is left anyway.
  try {
    SetActive(false);
  } catch (...) {
  }
  if (itemLinks_) SetItemLinks(nullptr);
  RemoveBarControl(this);
  if (ActiveBarControl() == this) SetActiveBarControl(nullptr);
}

const TbxBarItemControlPainter& TCustombxBarControl::Painter() const {
  return manager_.Look().Painter();
}

const TbxPaintedManager& TCustombxBarControl::Manager() const { return *managerView_; }

void TCustombxBarControl::SetItemLinks(TbxBarItemLinks* links) {
  if (links == itemLinks_) return;
  if (itemLinks_) {
    selectedControl_ = nullptr;
    EndCapture();
    for (int i = 0; i < itemLinks_->CanVisibleItemCount(); ++i)
      if (TbxBarItemControl* control = itemLinks_->CanVisibleItems(i)->Control())
        control->ParentHandleDestroying();
    DestroyControls();
    itemLinks_->SetBarControl(nullptr);
  }
  itemLinks_ = links;
  if (itemLinks_) {
    itemLinks_->SetBarControl(this);
    CreateControls();
  }
}

void TCustombxBarControl::SetDockControl(TbxDockControl* dock) {
  dockControl_ = dock;
  UpdateDoubleBuffered();
}

void TCustombxBarControl::SetOwner(TCustombxBarControl* bar, const TRect& rect) {
  ownerBar_ = bar;
  ownerRect_ = rect;
}

void TCustombxBarControl::ApplyDoubleClickStyle() {
  doubleClicks_ = manager_.Look().GetEffectiveStyle() != bmsStandard || IsCustomizing();
}

bool TCustombxBarControl::StillAlive() const { return IsBarControlAlive(this); }

// Controls.

void TCustombxBarControl::CreateControls() {
  if (!itemLinks_) return;
  for (int i = 0; i < itemLinks_->CanVisibleItemCount(); ++i)
    itemLinks_->CanVisibleItems(i)->CreateControl();
}

void TCustombxBarControl::DestroyControls() {
  if (!itemLinks_) return;
  const bool wasLocked = locked_;
  locked_ = true;
  const auto unlock = qScopeGuard([&] { locked_ = wasLocked; });
  for (int i = 0; i < itemLinks_->CanVisibleItemCount(); ++i)
    itemLinks_->CanVisibleItems(i)->DestroyControl();
}

void TCustombxBarControl::CalcMetrics() {
  textSize_ = QFontMetrics(QWidget::font()).height() + 6;
  arrowSize_ = std::max(textSize_ / 5, 4);
  const QFontMetrics item(Font());
  editHeight_ = Painter().GetEditHeight(item.height());
  comboButtonWidth_ =
      Painter().GetComboButtonWidth(*this, item.horizontalAdvance(QLatin1Char('0')));
}

bool TCustombxBarControl::CanAlignControl(const TbxBarItemControl*) const { return false; }

bool TCustombxBarControl::AllowCustomizing() const { return false; }

bool TCustombxBarControl::AttachesSubMenus() const { return Painter().AttachesSubMenus(*this); }

QFont TCustombxBarControl::Font() const { return manager_.Fonts().Font(); }

int TCustombxBarControl::TextHeight() const { return QFontMetrics(Font()).height(); }

int TCustombxBarControl::TextWidth(std::string_view text) const {
  return textcache::Advance(Font(), wintext::ToQt(text));
}

QPoint TCustombxBarControl::CursorPos() const { return mapFromGlobal(QCursor::pos()); }

bool TCustombxBarControl::PrimaryButtonDown() const {
  return QGuiApplication::mouseButtons() & Qt::LeftButton;
}

TRect TCustombxBarControl::GetItemRect(const TbxBarItemControl* control) const {
  if (!control) return {};
  const auto found = linkRects_.find(&control->Link());
  return found == linkRects_.end() ? TRect{} : found->second;
}

TRect TCustombxBarControl::ControlRect(const TbxBarItemControl& control) const {
  const TRect rect = GetItemRect(&control);
  return rect.IsEmpty() ? rect : rect.Offset(ClientOrigin().x(), ClientOrigin().y());
}

void TCustombxBarControl::SetLinkRect(const TbxBarItemLink* link, const TRect& rect) {
  linkRects_[link] = rect;
}

bool TCustombxBarControl::IsCustomizing() const { return manager_.IsCustomizing(); }

bool TCustombxBarControl::IsShowing() const { return Painter().HasShadow(*this) && isVisible(); }

TRect TCustombxBarControl::GetItemRectEx(const TbxBarItemControl* control, bool) const {
  return GetItemRect(control);
}

QRegion TCustombxBarControl::GetItemRegion(const TbxBarItemControl* control) const {
  return QRegion(GetItemRectEx(control, true).ToQRect());
}

TCustombxBarControl* TCustombxBarControl::GetOwnerBar() const {
  return ownerRect_.IsEmpty() ? nullptr : ownerBar_.data();
}

TbxBrush TCustombxBarControl::GetBackgroundBrush() const { return Painter().GetBarBrush(*this); }

TbxBrush TCustombxBarControl::GetCheckedBrush() const { return Painter().GetCheckedBrush(*this); }

TbxBrush TCustombxBarControl::GetPressedBrush() const { return Painter().GetPressedBrush(*this); }

TbxBrush TCustombxBarControl::GetSelectedBrush() const { return Painter().GetSelectedBrush(*this); }

TbxBrush TCustombxBarControl::GetToolbarsBrush() const { return Painter().GetToolbarsBrush(); }

TbxBrush TCustombxBarControl::OwnerBrush() const { return GetToolbarsBrush(); }

bool TCustombxBarControl::IsParentOf(const TCustombxBarControl* bar) const {
  for (const TCustombxBarControl* b = bar ? bar->ParentBar() : nullptr; b; b = b->ParentBar())
    if (b == this) return true;
  return false;
}

bool TCustombxBarControl::HasAttachedOwner() const {
  if (ownerRect_.IsEmpty()) return false;
  const TRect bounds = TRect::FromQRect(ScreenRect(*this));
  const TRect& o = ownerRect_;
  const bool spansX = o.Left < bounds.Right && bounds.Left < o.Right;
  const bool spansY = o.Top < bounds.Bottom && bounds.Top < o.Bottom;
  return ((o.Bottom == bounds.Top || bounds.Bottom == o.Top) && spansX) ||
         ((o.Right == bounds.Left || bounds.Right == o.Left) && spansY);
}

TRect TCustombxBarControl::OwnerArea() const { return GetOwnerEdgeRect(false); }

TRect TCustombxBarControl::GetOwnerEdgeRect(bool inParent) const {
  if (!HasAttachedOwner()) return {};
  const QPoint origin = mapToGlobal(QPoint(0, 0));
  const TRect owner = ownerRect_.Offset(-origin.x(), -origin.y());
  const TRect window{0, 0, width(), height()};
  const int outward = inParent ? 1 : 0;
  TRect r;
  if (owner.Bottom == window.Top || window.Bottom == owner.Top) {
    const int y = owner.Bottom == window.Top ? window.Top - outward : window.Bottom - 1 + outward;
    r = {std::max(owner.Left, window.Left) + 1, y, std::min(owner.Right, window.Right) - 1, y + 1};
  } else {
    const int x = owner.Right == window.Left ? window.Left - outward : window.Right - 1 + outward;
    r = {x, std::max(owner.Top, window.Top) + 1, x + 1, std::min(owner.Bottom, window.Bottom) - 1};
  }
  return inParent ? r.Offset(QWidget::x(), QWidget::y()) : r;
}

bool TCustombxBarControl::IsQuickCustomizingMenu() const { return false; }

bool TCustombxBarControl::HasBackgroundBitmap() const { return false; }

bool TCustombxBarControl::HasBackground() const { return false; }

void TCustombxBarControl::ClearBackgroundCache() { backgroundCache_ = QImage(); }

bool TCustombxBarControl::IsMouseMoveIgnored(QPoint) const {
  return IsCustomizing() || QCursor::pos() == lastMousePos_;
}

// Selection and menu mode.

bool TCustombxBarControl::InActiveChain() const {
  for (const TCustombxBarControl* w = ActiveBarControl(); w; w = w->PrevActive())
    if (w == this) return true;
  return false;
}

bool TCustombxBarControl::CanClickControl(const TbxBarItemControl&) const {
  return InActiveChain();
}

void TCustombxBarControl::ForgetSelection() {
  if (capturedControl_ == selectedControl_) EndCapture();
  selectedControl_ = nullptr;
}

void TCustombxBarControl::CloseMenuChain() {
  TCustombxBarControl* head = ActiveBarControl();
  (head ? head : this)->HideAll();
}

void TCustombxBarControl::RepaintItemControl(TbxBarItemControl* control) {
  bkBrush_ = GetBackgroundBrush();
  if (control) update(GetItemRegion(control).translated(ClientOrigin()));
}

void TCustombxBarControl::RepaintSelection(TbxBarItemControl* oldControl) {
  if (locked_) return;
  InvalidateOnRepaint = true;
  const auto done = qScopeGuard([this] { InvalidateOnRepaint = false; });
  if (oldControl && oldControl->Item()) RepaintItemControl(oldControl);
  if (selectedControl_) RepaintItemControl(selectedControl_);
}

void TCustombxBarControl::SetDockingStyle(TbxBarDockingStyle value) {
  if (value == dockingStyle_) return;
  dockingStyle_ = value;
  ClearBackgroundCache();
  UpdateFont();
  CalcMetrics();
  UpdateAlphaBlend();
}

void TCustombxBarControl::SetActive(bool value) {
  barhints::UpdateHint(*this, false);
  if (active_ == value) return;
  active_ = value;
  if (value) {
    if (!ActiveBarControl()) SetMenusExpanded(IsCustomizing());
    prevActive_ = ActiveBarControl();
    SetActiveBarControl(this);
    return;
  }
  // The chain loses this window also when inactivating the selection throws.
  const auto leaveChain = qScopeGuard([this] {
    if (ActiveBarControl() != this) return;
    TCustombxBarControl* previous = prevActive_.data();
    const bool headAlive = previous && IsBarControlAlive(previous) && previous->Active();
    SetActiveBarControl(headAlive ? previous : nullptr);
  });
  if (IsCustomizing())
    selectedControl_ = nullptr;
  else
    SelectItemControl(nullptr);
}

void TCustombxBarControl::SelectItemControl(TbxBarItemControl* control) {
  if (control == selectedControl_) return;
  if (selectedControl_ && selectedControl_->Active()) {
    const QPointer<TCustombxBarControl> self(this);
    selectedControl_->ControlInactivate(true);
    if (!Survived(self)) return;
  }
  if (control) control->SelectedByMouse = false;
  SetSelectedControl(control);
}

void TCustombxBarControl::ActivateItemControl(TbxBarItemControl* control) {
  if (control == selectedControl_) return;
  if (selectedControl_ && selectedControl_->IsWindowControl() && selectedControl_->IsEditing())
    return;
  const QPointer<TCustombxBarControl> self(this);
  if (selectedControl_ && selectedControl_->Active()) {
    selectedControl_->ControlInactivate(false);
    if (!Survived(self)) return;
  }
  if (control) control->SelectedByMouse = true;
  SetSelectedControl(control);
  if (!Survived(self) || !selectedControl_) return;
  selectedControl_->ControlActivate(false);
}

void TCustombxBarControl::SetSelectedControl(TbxBarItemControl* control) {
  if (control == selectedControl_) return;
  if (control) TbxBarQuickControl::ControlSelected(*this);
  TbxBarItemControl* old = selectedControl_;
  selectedControl_ = control;
  // The manager follows the windows that customize, and every window outside customizing.
  if ((control || manager_.SelectedItemControl() == old) &&
      (IsCustomizing() || !manager_.IsCustomizing())) {
    const QPointer<TCustombxBarControl> self(this);
    manager_.SetSelectedItemControl(control);
    if (!Survived(self)) return;
  }
  RepaintSelection(old);
  lastMousePos_ = QCursor::pos();
  if (!selectedControl_) unsetCursor();
  if (selectedControl_ || IsMenuWindow() || MarkState() == 0)
    barhints::UpdateHint(*this, selectedControl_ != nullptr);
}

void TCustombxBarControl::HideAll() {
  const QPointer<TCustombxBarControl> self(this);
  const QPointer<TCustombxBarControl> parent(ParentBar());
  // The parents leave menu mode also when this window's leaving throws.
  const TRestoreOnThrow hideParents([&] {
    if (Survived(parent)) parent->HideAll();
  });
  SetActive(false);
  if (Survived(self) && Survived(parent)) parent->HideAll();
}

void TCustombxBarControl::EnterMenuMode(TbxBarItemControl* control) {
  const QPointer<TCustombxBarControl> self(this);
  SetActive(true);
  if (Survived(self)) SelectItemControl(control);
}

void TCustombxBarControl::LeaveMenuMode() { SetActive(false); }

void TCustombxBarControl::DblClickControl(TbxBarItemControl* control) {
  if (control && !control->IsSubMenuControl()) control->DblClick();
}

// Keyboard navigation.

std::vector<TbxBarItemLink*> TCustombxBarControl::FullyShownLinks() const {
  std::vector<TbxBarItemLink*> links;
  if (!itemLinks_) return links;
  const bool bar = itemLinks_->Owner().Bar != nullptr;
  const TRect client{0, 0, ClientRect().Width(), ClientRect().Height()};
  for (int i = 0; i < itemLinks_->VisibleItemCount(); ++i) {
    TbxBarItemLink* link = itemLinks_->VisibleItems(i);
    if (bar) {
      const TRect rect = GetItemRect(link->Control());
      if (rect.IsEmpty() || rect.Intersected(client) != rect) break;
    }
    links.push_back(link);
  }
  return links;
}

TbxBarItemControl* TCustombxBarControl::EndControl(bool last) const {
  std::vector<TbxBarItemLink*> links = FullyShownLinks();
  if (last) std::reverse(links.begin(), links.end());
  for (TbxBarItemLink* link : links)
    if (link->Control() && link->Control()->CanSelect()) return link->Control();
  return nullptr;
}

TbxBarItemControl* TCustombxBarControl::NeighbourControl(int step) const {
  const std::vector<TbxBarItemLink*> links = FullyShownLinks();
  const int count = static_cast<int>(links.size());
  int from = -1;
  for (int i = 0; i < count; ++i)
    if (selectedControl_ && links[i]->Control() == selectedControl_) from = i;
  if (from < 0) return EndControl(false);
  for (int i = 1; i <= count; ++i) {
    TbxBarItemControl* control = links[((from + step * i) % count + count) % count]->Control();
    if (control && control->CanSelect()) return control;
  }
  return nullptr;
}

void TCustombxBarControl::KeyFromEditor(TKeyCode key, TShiftState shift) { KeyDown(key, shift); }

void TCustombxBarControl::KeyDown(TKeyCode& key, TShiftState shift) {
  if (!ActiveBarControl()) return;
  if (!IsMenuWindow() && IsVertical()) {
    switch (key) {
      case VK_LEFT:
        key = VK_UP;
        break;
      case VK_UP:
        key = VK_LEFT;
        break;
      case VK_RIGHT:
        key = VK_DOWN;
        break;
      case VK_DOWN:
        key = VK_RIGHT;
        break;
    }
  }
  TKeyCode nav = key;
  if (IsMenuWindow()) {
    if (key == VK_LEFT || key == VK_RIGHT) nav = 0;
    if (key == VK_UP) nav = VK_LEFT;
    if (key == VK_DOWN) nav = VK_RIGHT;
  }
  if (key == VK_TAB) {
    if (shift & ssCtrl) {
      MoveToNeighbourBar(!(shift & ssShift));
      return;
    }
    nav = shift & ssShift ? VK_LEFT : VK_RIGHT;
  }
  if (!IsMenuWindow()) key = nav;
  switch (nav) {
    case 0:
      return;
    case VK_END:
    case VK_HOME:
      if (TbxBarItemControl* control = EndControl(nav == VK_END)) SelectItemControl(control);
      return;
    case VK_LEFT:
    case VK_RIGHT:
      if (TbxBarItemControl* control = NeighbourControl(nav == VK_RIGHT ? 1 : -1))
        SelectItemControl(control);
      return;
    case VK_MENU:
      key = 0;
      HideAll();
      return;
    default:
      if (nav == kF10 && manager_.Options.UseF10ForMenu) {
        key = 0;
        HideAll();
        return;
      }
      if (IsAcceleratorKey(nav)) SelectByAccelerator(nav, shift);
  }
}

TbxBarItemLink* TCustombxBarControl::FindLinkByAccel(TKeyCode key, TShiftState shift,
                                                     TbxBarItemLink* start) const {
  if (!itemLinks_->Owner().Bar || !isVisible())
    return itemLinks_->FindLinkByAccel(key, shift, start);
  // A shown toolbar walks its selectable fully shown links, from the first without a start.
  std::vector<TbxBarItemLink*> links;
  for (TbxBarItemLink* link : FullyShownLinks())
    if (link->Control() && link->Control()->CanSelect()) links.push_back(link);
  const int count = static_cast<int>(links.size());
  const auto at = std::find(links.begin(), links.end(), start);
  const int from = at == links.end() ? -1 : static_cast<int>(at - links.begin());
  for (int step = 1; step <= count; ++step) {
    TbxBarItemLink* link = links[(from + step) % count];
    if (link->Item()->CanUseAccelerator(*link) && AcceleratorMatches(link->Caption(), key, shift))
      return link;
  }
  return nullptr;
}

void TCustombxBarControl::SelectByAccelerator(TKeyCode key, TShiftState shift) {
  if (!itemLinks_) return;
  TbxBarItemLink* start = selectedControl_ ? &selectedControl_->Link() : nullptr;
  TbxBarItemLink* found = FindLinkByAccel(key, shift, start);
  if (!found || !found->Item() || !found->Item()->Enabled()) return;
  bool unique = true;
  bool hidden = found->VisibleIndex() < 0;
  for (TbxBarItemLink* next = FindLinkByAccel(key, shift, found); next && next != found;
       next = FindLinkByAccel(key, shift, next)) {
    unique = false;
    hidden = hidden || next->VisibleIndex() < 0;
  }
  const QPointer<TCustombxBarControl> self(this);
  if (IsMenuWindow() && hidden && manager_.Look().GetEffectiveStyle() != bmsStandard) {
    SetMarkState(2);
    if (!Survived(self)) return;
  }
  if (!found->Control()) return;
  SelectItemControl(found->Control());
  if (!unique || !Survived(self)) return;
  TKeyCode enter = VK_RETURN;
  KeyDown(enter, 0);
}

void TCustombxBarControl::MoveToNeighbourBar(bool forward) {
  TCustombxBarControl* top = this;
  while (top->ParentBar()) top = top->ParentBar();
  TbxBar* start = top->ItemLinks() ? top->ItemLinks()->Owner().Bar : nullptr;
  if (!start) return;
  TbxBars& bars = start->Collection();
  const int count = bars.Count();
  for (int step = 1; step < count; ++step) {
    TbxBar* bar = bars.Items(((start->Index() + (forward ? step : -step)) % count + count) % count);
    auto* window = dynamic_cast<TCustombxBarControl*>(bar->ItemLinks().BarControl());
    if (!window || window->FullyShownLinks().empty()) continue;
    const QPointer<TCustombxBarControl> target(window);
    top->LeaveMenuMode();
    if (!Survived(target)) return;
    const std::vector<TbxBarItemLink*> links = target->FullyShownLinks();
    if (!links.empty()) target->EnterMenuMode(links.front()->Control());
    return;
  }
}

// Painting.

void TCustombxBarControl::DrawBackgroundEx(TDC& dc, const TRect& rect, bool withOffset,
                                           const TbxBrush& brush) const {
  const QPoint offset = withOffset ? GetBackgroundOffset() : QPoint();
  const TRect source = rect.Offset(offset.x(), offset.y());
  if (dockControl_)
    Painter().DrawDockedBarBackground(*this, dc, rect, source, brush);
  else
    Painter().DrawUndockedBarBackground(*this, dc, rect, source, brush);
}

void TCustombxBarControl::DrawBackgroundInRegion(TDC& dc, const QRegion& region, bool withOffset,
                                                 const TbxBrush& brush) const {
  QPainter& painter = dc.Painter();
  painter.save();
  const auto restore = qScopeGuard([&] { painter.restore(); });
  painter.setClipRegion(region, Qt::IntersectClip);
  DrawBackgroundEx(dc, {0, 0, width(), height()}, withOffset, brush);
}

void TCustombxBarControl::DrawBackground(TDC& dc, const TRect& rect, const TbxBrush& brush) const {
  DrawBackgroundEx(dc, rect, true, brush);
}

void TCustombxBarControl::DrawCustomizingFrame(TDC& dc, TbxBarItemControl* control) const {
  if (!control || !IsCustomizing() || control != selectedControl_) return;
  const TRect rect = ControlRect(*control);
  if (!IsMenuWindow() || !control->IsSubMenuControl()) {
    dc.FrameRect(rect, clWindowText, 2);
    return;
  }
  // Inverted outlines one pixel short at the right and bottom.
  for (const TRect& r : {rect, rect.Inflated(-1, -1)}) {
    const TRect outline{r.Left, r.Top, r.Right - 1, r.Bottom - 1};
    dc.InvertRect({outline.Left, outline.Top, outline.Right, outline.Top + 1});
    dc.InvertRect({outline.Left, outline.Bottom - 1, outline.Right, outline.Bottom});
    dc.InvertRect({outline.Left, outline.Top + 1, outline.Left + 1, outline.Bottom - 1});
    dc.InvertRect({outline.Right - 1, outline.Top + 1, outline.Right, outline.Bottom - 1});
  }
}

void TCustombxBarControl::PaintItemControl(TDC& dc, TbxBarItemControl* control,
                                           const TbxBrush& background) {
  bkBrush_ = background;
  control->Paint(dc, ControlRect(*control), control->PaintType());
  DrawCustomizingFrame(dc, control);
}

void TCustombxBarControl::PaintWindow(TDC& dc, const QRect& updateRect) {
  const TbxBrush background = GetBackgroundBrush();
  DrawBackgroundEx(dc, TRect::FromQRect(updateRect), true, background);
  if (!itemLinks_) return;
  for (int i = 0; i < itemLinks_->VisibleItemCount(); ++i) {
    TbxBarItemLink* link = itemLinks_->VisibleItems(i);
    if (!link->Control()) link->CreateControl();
    TbxBarItemControl* control = link->Control();
    if (control && ControlRect(*control).ToQRect().intersects(updateRect))
      PaintItemControl(dc, control, background);
  }
}

void TCustombxBarControl::paintEvent(QPaintEvent* event) {
  if (locked_) return;
  QPainter painter(this);
  TDC dc(painter);
  PaintWindow(dc, event->rect());
  if (const TbxItemDrag* drag = TbxItemDrag::Running()) drag->PaintMark(*this, dc);
  TEditWidthResize::PaintFrame(*this, dc);
}

// Mouse.

bool TCustombxBarControl::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      // While a chain of menus is open, only its windows take the mouse.
      if (locked_ || (ActiveBarControl() && !InActiveChain())) {
        event->accept();
        return true;
      }
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

void TCustombxBarControl::mousePressEvent(QMouseEvent* event) {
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

void TCustombxBarControl::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint p = ToClient(event->position().toPoint());
  // Without double clicks the second press is a press like the first.
  if (doubleClicks_)
    LeftButtonDblClick(p, MouseShift(*event) | ssDouble);
  else
    LeftButtonDown(p, MouseShift(*event));
}

void TCustombxBarControl::leaveEvent(QEvent*) {
  if (!mouseLeaveTracked_) return;
  mouseLeaveTracked_ = false;
  MouseLeave();
}

void TCustombxBarControl::EndMouseLeaveTracking() {
  if (!mouseLeaveTracked_) return;
  mouseLeaveTracked_ = false;
  MouseLeave();
}

void TCustombxBarControl::EndCapture() {
  const bool hadCapture = capturedControl_ || dragPending_;
  capturedControl_ = nullptr;
  dragPending_ = false;
  dragLink_ = nullptr;
  if (hadCapture && mouseGrabber() == this) releaseMouse();
}

void TCustombxBarControl::CaptureChanged() { EndCapture(); }

void TCustombxBarControl::ForwardToEditor(TbxBarItemControl* control, QEvent::Type type, QPoint p) {
  const QPoint window = p + ClientOrigin();
  if (control && control->IsWindowControl() && control->IsEditing() &&
      !control->GetEditRect().Contains(window))
    control->EditorMouse(type, window);
}

void TCustombxBarControl::LeftButtonDown(QPoint p, TShiftState) {
  if (ignoreNextMouseUp_ || !itemLinks_ || itemLinks_->CanVisibleItemCount() == 0) return;
  TbxBarItemControl* control = ItemAtPoint(p);
  if (IsCustomizing()) {
    CustomizingPress(control, p);
    return;
  }
  if (!control || !control->GetEnabled()) return;
  const QPointer<TCustombxBarControl> self(this);
  const QPointer<TbxBarItemControl> pressed(control);
  SelectItemControl(control);
  if (!Survived(self) || !pressed) return;
  control->ControlPress(true);
  if (!Survived(self) || !pressed || &control->Parent() != this) return;
  if (!IsMenuWindow() && control->NeedsMouseCapture()) {
    capturedControl_ = control;
    capturedInside_ = true;
    grabMouse();
    RepaintItemControl(control);
  }
  ForwardToEditor(control, QEvent::MouseButtonPress, p);
}

void TCustombxBarControl::CustomizingPress(TbxBarItemControl* control, QPoint p) {
  if (control && !control->BelongsToLinkManager()) return;
  const QPointer<TCustombxBarControl> self(this);
  const QPointer<TbxBarItemControl> pressed(control);
  if (control && control == selectedControl_) {
    if (control->Active())
      control->ControlInactivate(true);
    else
      control->ControlActivate(true);
    if (!Survived(self) || !pressed) return;
    RepaintItemControl(control);
  }
  ActivateItemControl(control);
  if (!Survived(self) || !pressed) return;
  dragStartPoint_ = p;
  dragLink_ = &control->Link();
  dragPending_ = true;
  grabMouse();
}

void TCustombxBarControl::MouseMove(QPoint p, TShiftState) {
  if (capturedControl_) {
    const bool inside = GetItemRect(capturedControl_).Contains(p);
    if (inside != capturedInside_) {
      capturedInside_ = inside;
      RepaintItemControl(capturedControl_);
    }
  }
  if (dragPending_) {
    const QSize drag(sysmetrics::GetSystemMetrics(SM_CXDRAG),
                     sysmetrics::GetSystemMetrics(SM_CYDRAG));
    const QRect still(dragStartPoint_ - QPoint(drag.width() / 2, drag.height() / 2), drag);
    if (still.contains(p)) return;
    const TbxBarItemLink* link = dragLink_;
    EndCapture();
    const QPointer<TCustombxBarControl> self(this);
    if (selectedControl_ && selectedControl_->Active()) selectedControl_->ControlInactivate(true);
    if (Survived(self)) emit ItemDragStarted(link);
    return;
  }
  const TRect client{0, 0, ClientRect().Width(), ClientRect().Height()};
  if (!client.Contains(p) || IsMouseMoveIgnored(p)) return;
  lastMousePos_ = QCursor::pos();
  TbxBarItemControl* control = ItemAtPoint(p);
  const bool editing =
      selectedControl_ && selectedControl_->IsWindowControl() && selectedControl_->IsEditing();
  if (!ActiveBarControl() || ActiveBarControl() == this) {
    const bool overEdit = control && control->IsWindowControl() &&
                          (!editing || control == selectedControl_) &&
                          control->GetEditRect().Contains(p + ClientOrigin());
    if (overEdit)
      setCursor(Qt::IBeamCursor);
    else
      unsetCursor();
  }
  if (editing) return;
  if (!mouseLeaveTracked_) {
    BeginMouseLeaveTracking();
    if (control && control == selectedControl_) RepaintItemControl(control);
  }
  if (control && !control->CanSelect()) control = nullptr;
  if (capturedControl_) return;
  if (!control && active_ && !IsMenuWindow()) return;
  if (!control && selectedControl_ && selectedControl_->GetOpenedSubMenu()) return;
  ActivateItemControl(control);
}

void TCustombxBarControl::LeftButtonUp(QPoint p, TShiftState) {
  if (ignoreNextMouseUp_) {
    ignoreNextMouseUp_ = false;
    return;
  }
  if (dragPending_) {
    EndCapture();
    return;
  }
  const bool captured = capturedControl_ != nullptr;
  if (captured) EndCapture();
  const QPointer<TCustombxBarControl> self(this);
  // A captured press ends menu mode, also when the click throws.
  const TRestoreOnThrow leaveMenuMode([&] {
    if (captured && Survived(self)) HideAll();
  });
  const TRect client{0, 0, ClientRect().Width(), ClientRect().Height()};
  if (client.Contains(p) && active_ && !IsCustomizing()) {
    TbxBarItemControl* control = ItemAtPoint(p);
    if (control && control == selectedControl_ && control->GetEnabled()) {
      if (control->IsWindowControl() && control->IsEditing())
        control->EditorMouse(QEvent::MouseButtonRelease, p + ClientOrigin());
      control->ControlClick();
    } else if (control && control != selectedControl_ && !control->GetEnabled() &&
               !IsMenuWindow() && !captured) {
      HideAll();
    }
  }
  if (captured && Survived(self)) HideAll();
}

void TCustombxBarControl::LeftButtonDblClick(QPoint p, TShiftState shift) {
  TbxBarItemControl* control = selectedControl_;
  if (!control || ItemAtPoint(p) != control) return;
  ForwardToEditor(control, QEvent::MouseButtonDblClick, p);
  if (control->WantsDblClick())
    DblClickControl(control);
  else
    LeftButtonDown(p, shift);
}

void TCustombxBarControl::RightButtonDown(QPoint pos) { RightButtonDown(ToClient(pos), 0); }

void TCustombxBarControl::RightButtonDown(QPoint p, TShiftState) {
  if (!IsCustomizing()) return;
  const QPointer<TCustombxBarControl> self(this);
  if (selectedControl_ && selectedControl_->Active()) {
    selectedControl_->ControlInactivate(true);
    if (!Survived(self)) return;
  }
  TbxBarItemControl* control = ItemAtPoint(p);
  if (!control) return;
  const QPointer<TbxBarItemControl> clicked(control);
  SelectItemControl(control);
  if (Survived(self) && clicked)
    TbxBarCustomizingPopup::ShowFor(manager_, control->Link(), mapToGlobal(p + ClientOrigin()));
}

void TCustombxBarControl::MouseLeave() {
  const QPointer<TCustombxBarControl> self(this);
  if (markState_ == 1) {
    SetMarkState(0);
    if (!Survived(self)) return;
  }
  if (childSubMenu_ || IsCustomizing() || capturedControl_) return;
  ActivateItemControl(nullptr);
}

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
    if (!control || !control->CanSelect() || !GetItemRegion(control).contains(p)) continue;
    const TRect item = GetItemRect(control);
    TRect rect = item;
    result.Control = control;
    result.InGroupArea = !item.Contains(p);
    if (result.InGroupArea) {
      if (p.y() < item.Top) result.Vertical = true;
      rect = GetItemRectEx(control, true);
      rect = result.Vertical ? TRect{rect.Left, rect.Top, rect.Right, item.Top}
                             : TRect{rect.Left, rect.Top, item.Left, rect.Bottom};
    }
    result.Before = result.Vertical ? p.y() < (rect.Top + rect.Bottom) / 2
                                    : p.x() < (rect.Left + rect.Right) / 2;
    return result;
  }
  return result;
}

bool TCustombxBarControl::IsMouseOver() const {
  return QApplication::widgetAt(QCursor::pos()) == this;
}

void TCustombxBarControl::SetSizeAllCursor(bool on) {
  if (on)
    setCursor(Qt::SizeAllCursor);
  else
    unsetCursor();
}

// Keys and window events.

void TCustombxBarControl::keyPressEvent(QKeyEvent* event) {
  TKeyCode key = 0;
  TShiftState shift = 0;
  if (!KeyEventToVirtualKey(*event, key, shift)) return;
  KeyDown(key, shift);
}

void TCustombxBarControl::moveEvent(QMoveEvent*) { WindowPosChanged(); }

void TCustombxBarControl::resizeEvent(QResizeEvent*) { WindowPosChanged(); }

void TCustombxBarControl::showEvent(QShowEvent*) { UpdateShadow(); }

void TCustombxBarControl::hideEvent(QHideEvent*) {
  shadow_->SetVisible(false);
  if (capturedControl_ || dragPending_) CaptureChanged();
}

void TCustombxBarControl::WindowPosChanged() {
  UpdateShadow();
  ClearBackgroundCache();
}

void TCustombxBarControl::UpdateShadow() {
  shadow_->SetRects(HasAttachedOwner() ? ownerRect_ : TRect{}, TRect::FromQRect(ScreenRect(*this)));
  shadow_->SetVisible(IsShowing());
}
