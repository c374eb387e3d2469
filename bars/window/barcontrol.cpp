#include "bars/window/barcontrol.h"

#include <QCursor>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include "bars/barshadow.h"
#include "bars/itemcontrol.h"
#include "bars/link.h"
#include "bars/links.h"
#include "bars/manager.h"
#include "bars/paint/painter.h"
#include "bars/window/barchain.h"
#include "bars/window/managerview.h"

namespace {

// Whether a window survived a call that may have run user code.
bool Survived(const QPointer<TCustombxBarControl>& window) {
  return window && IsBarControlAlive(window.data());
}

QRect ScreenRect(const QWidget& widget) {
  return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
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
  SetActive(false);
  if (itemLinks_) SetItemLinks(nullptr);
  RemoveBarControl(this);
  if (ActiveBarControl() == this) SetActiveBarControl(nullptr);
}

const TbxBarItemControlPainter& TCustombxBarControl::Painter() const { return manager_.Painter(); }

const TbxPaintedManager& TCustombxBarControl::Manager() const { return *managerView_; }

void TCustombxBarControl::SetItemLinks(TbxBarItemLinks* links) {
  if (links == itemLinks_) return;
  if (itemLinks_) {
    DestroyControls();
    selectedControl_ = nullptr;
    capturedControl_ = nullptr;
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
  doubleClicks_ = manager_.GetEffectiveStyle() != bmsStandard || IsCustomizing();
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
  textSize_ = QFontMetrics(QWidget::font()).boundingRect(QLatin1Char('0')).height() + 6;
  arrowSize_ = std::max(textSize_ / 5, 4);
  const QFontMetrics item(Font());
  const QRect zero = item.boundingRect(QLatin1Char('0'));
  editHeight_ = Painter().GetEditHeight(item.height());
  comboButtonWidth_ = Painter().GetComboButtonWidth(*this, zero.width());
}

bool TCustombxBarControl::CanAlignControl(const TbxBarItemControl*) const { return false; }

bool TCustombxBarControl::AllowCustomizing() const { return false; }

bool TCustombxBarControl::AttachesSubMenus() const { return Painter().AttachesSubMenus(*this); }

QFont TCustombxBarControl::Font() const { return manager_.Font(); }

TRect TCustombxBarControl::GetItemRect(const TbxBarItemControl* control) const {
  if (!control) return {};
  const auto found = linkRects_.find(&control->Link());
  return found == linkRects_.end() ? TRect{} : found->second;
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
  if (ownerRect_.IsEmpty() || !HasAttachedOwner()) return {};
  const QPoint origin = mapToGlobal(QPoint(0, 0));
  const TRect owner = ownerRect_.Offset(-origin.x(), -origin.y());
  const TRect window{0, 0, width(), height()};
  const int outward = inParent ? 1 : 0;
  TRect r;
  if (owner.Bottom == window.Top || window.Bottom == owner.Top) {
    const bool above = owner.Bottom <= window.Top;
    const int y = above ? window.Top - outward : window.Bottom - 1 + outward;
    r = {std::max(owner.Left, window.Left) + 1, y, std::min(owner.Right, window.Right) - 1, y + 1};
  } else {
    const bool before = owner.Right <= window.Left;
    const int x = before ? window.Left - outward : window.Right - 1 + outward;
    r = {x, std::max(owner.Top, window.Top) + 1, x + 1, std::min(owner.Bottom, window.Bottom) - 1};
  }
  return inParent ? r.Offset(x(), y()) : r;
}

bool TCustombxBarControl::IsQuickCustomizingMenu() const { return false; }

bool TCustombxBarControl::HasBackgroundBitmap() const { return false; }

bool TCustombxBarControl::HasBackground() const { return false; }

void TCustombxBarControl::ClearBackgroundCache() { backgroundCache_ = QImage(); }

bool TCustombxBarControl::IsMouseMoveIgnored(QPoint) const {
  return IsCustomizing() || QCursor::pos() == lastMousePos_;
}

// Selection and menu mode.

void TCustombxBarControl::RepaintItemControl(TbxBarItemControl* control) {
  bkBrush_ = GetBackgroundBrush();
  if (!control) return;
  update(GetItemRegion(control).translated(ClientOrigin()));
}

void TCustombxBarControl::RepaintSelection(TbxBarItemControl* oldControl) {
  if (locked_) return;
  InvalidateOnRepaint = true;
  const auto done = qScopeGuard([this] { InvalidateOnRepaint = false; });
  if (oldControl) RepaintItemControl(oldControl);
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
  if (active_ == value) return;
  active_ = value;
  if (value) {
    if (!ActiveBarControl()) SetMenusExpanded(IsCustomizing());
    prevActive_ = ActiveBarControl();
    SetActiveBarControl(this);
    return;
  }
  if (IsCustomizing())
    selectedControl_ = nullptr;
  else
    SelectItemControl(nullptr);
  if (ActiveBarControl() != this) return;
  TCustombxBarControl* previous = prevActive_.data();
  SetActiveBarControl(previous && IsBarControlAlive(previous) && previous->Active() ? previous
                                                                                    : nullptr);
}

void TCustombxBarControl::SelectItemControl(TbxBarItemControl* control) {
  if (control == selectedControl_) return;
  if (selectedControl_ && selectedControl_->Active()) {
    const QPointer<TCustombxBarControl> self(this);
    selectedControl_->SetActive(false);
    if (!Survived(self)) return;
  }
  SetSelectedControl(control);
}

void TCustombxBarControl::ActivateItemControl(TbxBarItemControl* control) {
  if (control == selectedControl_) return;
  if (selectedControl_ && selectedControl_->Active()) selectedControl_->SetActive(false);
  const QPointer<TCustombxBarControl> self(this);
  SetSelectedControl(control);
  if (!Survived(self) || !selectedControl_) return;
  selectedControl_->SetActive(true);
}

void TCustombxBarControl::SetSelectedControl(TbxBarItemControl* control) {
  if (control == selectedControl_) return;
  TbxBarItemControl* old = selectedControl_;
  selectedControl_ = control;
  RepaintSelection(old);
  lastMousePos_ = QCursor::pos();
  if (!selectedControl_) unsetCursor();
}

void TCustombxBarControl::HideAll() {
  const QPointer<TCustombxBarControl> self(this);
  SetActive(false);
  if (!Survived(self)) return;
  if (TCustombxBarControl* parent = ParentBar()) parent->HideAll();
}

void TCustombxBarControl::EnterMenuMode(TbxBarItemControl* control) {
  const QPointer<TCustombxBarControl> self(this);
  SetActive(true);
  if (Survived(self)) SelectItemControl(control);
}

void TCustombxBarControl::LeaveMenuMode() { SetActive(false); }

void TCustombxBarControl::DblClickControl(TbxBarItemControl*) {}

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

void TCustombxBarControl::DrawCustomizingFrame(TDC&, TbxBarItemControl*) const {}

void TCustombxBarControl::PaintItemControl(TDC& dc, TbxBarItemControl* control) {
  bkBrush_ = GetBackgroundBrush();
  DrawCustomizingFrame(dc, control);
}

void TCustombxBarControl::PaintWindow(TDC& dc, const QRect& updateRect) {
  DrawBackgroundEx(dc, TRect::FromQRect(updateRect), true, GetBackgroundBrush());
  if (!itemLinks_) return;
  for (int i = 0; i < itemLinks_->VisibleItemCount(); ++i) {
    TbxBarItemControl* control = itemLinks_->VisibleItems(i)->Control();
    if (control && !GetItemRect(control).IsEmpty()) PaintItemControl(dc, control);
  }
}

void TCustombxBarControl::paintEvent(QPaintEvent* event) {
  if (locked_) return;
  QPainter painter(this);
  TDC dc(painter);
  PaintWindow(dc, event->rect());
}

// Events.

bool TCustombxBarControl::event(QEvent* event) { return QWidget::event(event); }

void TCustombxBarControl::mousePressEvent(QMouseEvent* event) { QWidget::mousePressEvent(event); }

void TCustombxBarControl::mouseMoveEvent(QMouseEvent* event) { QWidget::mouseMoveEvent(event); }

void TCustombxBarControl::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
}

void TCustombxBarControl::mouseDoubleClickEvent(QMouseEvent* event) {
  QWidget::mouseDoubleClickEvent(event);
}

void TCustombxBarControl::leaveEvent(QEvent* event) { QWidget::leaveEvent(event); }

void TCustombxBarControl::keyPressEvent(QKeyEvent* event) { QWidget::keyPressEvent(event); }

void TCustombxBarControl::KeyDown(TKeyCode&, TShiftState) {}

void TCustombxBarControl::moveEvent(QMoveEvent*) { WindowPosChanged(); }

void TCustombxBarControl::resizeEvent(QResizeEvent*) { WindowPosChanged(); }

void TCustombxBarControl::showEvent(QShowEvent*) { UpdateShadow(); }

void TCustombxBarControl::hideEvent(QHideEvent*) { shadow_->SetVisible(false); }

void TCustombxBarControl::WindowPosChanged() {
  UpdateShadow();
  ClearBackgroundCache();
}

void TCustombxBarControl::UpdateShadow() {
  shadow_->SetRects(HasAttachedOwner() ? ownerRect_ : TRect{}, TRect::FromQRect(ScreenRect(*this)));
  shadow_->SetVisible(IsShowing());
}

void TCustombxBarControl::CaptureChanged() {}

void TCustombxBarControl::EndCapture() {}

void TCustombxBarControl::LeftButtonDown(QPoint, TShiftState) {}
void TCustombxBarControl::LeftButtonUp(QPoint, TShiftState) {}
void TCustombxBarControl::LeftButtonDblClick(QPoint, TShiftState) {}
void TCustombxBarControl::MouseMove(QPoint, TShiftState) {}
void TCustombxBarControl::RightButtonDown(QPoint, TShiftState) {}
void TCustombxBarControl::MouseLeave() {}

TbxBarItemControl* TCustombxBarControl::ItemAtPoint(QPoint p) const {
  if (!itemLinks_ || (IsCustomizing() && !AllowCustomizing())) return nullptr;
  for (int i = 0; i < itemLinks_->VisibleItemCount(); ++i) {
    TbxBarItemControl* control = itemLinks_->VisibleItems(i)->Control();
    if (control && GetItemRect(control).Contains(p)) return control;
  }
  return nullptr;
}

TCustombxBarControl::TItemAtPos TCustombxBarControl::ItemAtPos(QPoint) const { return {}; }

bool TCustombxBarControl::IsMouseOver() const { return QWidget::window() && underMouse(); }

void TCustombxBarControl::SetSizeAllCursor(bool on) {
  if (on)
    setCursor(Qt::SizeAllCursor);
  else
    unsetCursor();
}
