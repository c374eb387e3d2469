/*
 * Runs the popup round a tree-view combo's tree. Prepare sets the grip's corner and the size
 * before showing; painting the frame also records where the close button and the grip lie, and the
 * mouse handlers test against those rectangles. Keys reach the tree first and are filtered here.
 * Closing goes through the edited link's combo control where there is one, so that its
 * dropped-down state and the window agree; otherwise the window just hides.
 */
#include "barsext/items/treedropdown.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>

#include "bars/controls/combocontrol.h"
#include "bars/controls/itemcontrolparent.h"
#include "bars/model/link.h"
#include "bars/model/manager.h"
#include "bars/paint/painters.h"
#include "barsext/items/treeviewcombo.h"

namespace {

constexpr int kMinTreeSize = 100;

// The control of the combo's edited link, while it is a combo control.
TCustombxBarComboControl* EditingControl(TbxBarTreeViewCombo& combo) {
  // Null when no link is active or its control is of another kind; callers then hide the window
  // themselves.
  TbxBarItemLink* link = combo.GetActiveLink();
  return link ? qobject_cast<TCustombxBarComboControl*>(link->Control()) : nullptr;
}

}  // namespace

TbxBarTreeDropDown::TbxBarTreeDropDown(TbxBarTreeViewCombo& combo)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint),
      combo_(combo),
      tree_(new TbxBarTreeView(this)) {
  // The press that closes the popup is not replayed to the widget under it, where it could drop
  // the list down again. Mouse tracking delivers moves without a button held, which the close
  // button's hot state needs.
  setAttribute(Qt::WA_NoMouseReplay);
  setMouseTracking(true);
  tree_->installEventFilter(this);
  // Both signals stay connected and read ChooseByDblClick when they fire, so the option can change
  // at any time.
  connect(tree_, &QTreeWidget::itemClicked, this, [this] {
    if (!combo_.ChooseByDblClick) Choose();
  });
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this] {
    if (combo_.ChooseByDblClick) Choose();
  });
}

const TbxBarItemControlPainter& TbxBarTreeDropDown::Painter() const {
  const TbxBarManager* manager = combo_.BarManager();
  return manager ? manager->Look().Painter() : BarPainter(TbxPainterKind::Enhanced);
}

bool TbxBarTreeDropDown::Sizable() const { return combo_.AllowResizing; }

TRect TbxBarTreeDropDown::ClientRect() const {
  return Painter().CalcDropDownNonClient({0, 0, width(), height()}, corner_, Sizable());
}

void TbxBarTreeDropDown::Prepare(int corner) {
  corner_ = corner;
  // An empty rectangle comes back with negative sizes, the frame's thickness: a frame taking 4 in
  // all gives -4, and subtracting it makes the window 4 larger than the tree.
  const TRect client = Painter().CalcDropDownNonClient({0, 0, 0, 0}, corner_, Sizable());
  resize(combo_.DropDownWidth() - client.Width(), combo_.DropDownHeight() - client.Height());
  Layout();
  update();
}

void TbxBarTreeDropDown::resizeEvent(QResizeEvent*) { Layout(); }

// The frame's buttons are where a paint puts them: a paint on a scratch image finds them before
// the window shows.
void TbxBarTreeDropDown::Layout() {
  tree_->setGeometry(ClientRect().ToQRect());
  QImage scratch(size(), QImage::Format_RGB32);
  QPainter painter(&scratch);
  TDC dc(painter);
  PaintFrame(dc);
}

void TbxBarTreeDropDown::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  TDC dc(painter);
  PaintFrame(dc);
}

void TbxBarTreeDropDown::PaintFrame(TDC& dc) {
  TbxDropDownFrame frame;
  frame.Window = {0, 0, width(), height()};
  frame.Sizable = Sizable();
  frame.CloseHot = closeHot_;
  frame.CloseDown = closeDown_;
  frame.Corner = corner_;
  const TbxDropDownFrameHits hits = Painter().DrawDropDownNonClient(dc, frame);
  closeRect_ = hits.Close;
  gripRect_ = hits.Grip;
}

void TbxBarTreeDropDown::SetCloseState(bool hot, bool down) {
  if (hot == closeHot_ && down == closeDown_) return;
  closeHot_ = hot;
  closeDown_ = down;
  update();
}

void TbxBarTreeDropDown::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (!rect().contains(pos)) {
    QWidget::mousePressEvent(event);  // a press outside closes the popup
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  if (closeRect_.Contains(pos)) {
    SetCloseState(true, true);
  } else if (gripRect_.Contains(pos)) {
    sizing_ = true;
    sizeStart_ = event->globalPosition().toPoint();
    startGeometry_ = geometry();
  }
}

// The grip's corner follows the pointer; the opposite corner stays.
void TbxBarTreeDropDown::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (!sizing_) {
    // With a button held, the close button lights up just when the press began on it; dragging off
    // and back turns the light off and on while it stays down.
    SetCloseState(closeRect_.Contains(pos) && (closeDown_ || !event->buttons()), closeDown_);
    return;
  }
  const QPoint delta = event->globalPosition().toPoint() - sizeStart_;
  const TRect client = Painter().CalcDropDownNonClient({0, 0, 0, 0}, corner_, Sizable());
  // The tree's minimum plus the frame: a frame width of 4 gives 104.
  const int minWidth = kMinTreeSize - client.Width(), minHeight = kMinTreeSize - client.Height();
  QRect geometry = startGeometry_;
  // Bit 1 of the corner means the right edge moves, bit 2 the bottom edge. QRect's right is left +
  // width - 1, hence the 1: with left 50 and minimum 104, right stops at 153. The start geometry
  // is used throughout, so moves do not add up.
  if (corner_ & 1)
    geometry.setRight(std::max(geometry.right() + delta.x(), geometry.left() + minWidth - 1));
  else
    geometry.setLeft(std::min(geometry.left() + delta.x(), geometry.right() - minWidth + 1));
  if (corner_ & 2)
    geometry.setBottom(std::max(geometry.bottom() + delta.y(), geometry.top() + minHeight - 1));
  else
    geometry.setTop(std::min(geometry.top() + delta.y(), geometry.bottom() - minHeight + 1));
  setGeometry(geometry);
}

void TbxBarTreeDropDown::mouseReleaseEvent(QMouseEvent* event) {
  if (sizing_) {
    sizing_ = false;
    // The combo keeps the tree's size without the frame, since Prepare adds the frame again.
    const TRect client = ClientRect();
    combo_.SetDropDownWidth(client.Width());
    combo_.SetDropDownHeight(client.Height());
    return;
  }
  if (!closeDown_) return;
  // The button acts on release, so a press can be taken back by moving off it first.
  const bool over = closeRect_.Contains(event->position().toPoint());
  SetCloseState(over, false);
  if (!over) return;
  TCustombxBarComboControl* control = EditingControl(combo_);
  if (control)
    control->Parent().CloseMenuChain();
  else
    hide();
}

void TbxBarTreeDropDown::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  tree_->setFocus(Qt::PopupFocusReason);
}

void TbxBarTreeDropDown::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  sizing_ = false;
  SetCloseState(false, false);
  // Qt can hide a popup without CloseUp, as on a press outside, so the control is told here. The
  // DroppedDown test avoids telling it twice when the control itself began the closing.
  TCustombxBarComboControl* control = EditingControl(combo_);
  if (control && control->DroppedDown()) control->SetDroppedDown(false);
}

void TbxBarTreeDropDown::CloseUp() {
  TCustombxBarComboControl* control = EditingControl(combo_);
  if (control)
    control->SetDroppedDown(false);
  else
    hide();
}

// The menus close before the node is chosen, as they do for a combo's list.
void TbxBarTreeDropDown::Choose() {
  QTreeWidgetItem* node = tree_->currentItem();
  // The current node must also be selected and accepted by the combo; otherwise the drop-down
  // stays open.
  if (!node || !tree_->selectedItems().contains(node) || !combo_.CanSelectNode(node)) return;
  if (TbxBarItemLink* link = combo_.GetActiveLink()) {
    link->GetOriginalLink()->BringToTopInRecentList(true);
    if (TCustombxBarComboControl* control = EditingControl(combo_)) {
      // Closing may destroy the control, so it is checked before its parent is used.
      QPointer<TCustombxBarComboControl> guard(control);
      control->SetDroppedDown(false);
      if (guard) control->Parent().CloseMenuChain();
    }
  }
  // Needed when there is no editing control; after the close above it changes nothing.
  hide();
  combo_.SetSelectedNode(node);
}

bool TbxBarTreeDropDown::eventFilter(QObject* watched, QEvent* event) {
  if (watched != tree_ || event->type() != QEvent::KeyPress) return false;
  // True keeps the key from the tree; plain Up and Down return false and move the current node.
  return TreeKey(static_cast<QKeyEvent&>(*event));
}

bool TbxBarTreeDropDown::TreeKey(QKeyEvent& key) {
  const bool alt = key.modifiers() & Qt::AltModifier;
  switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Choose();
      return true;
    case Qt::Key_Escape:
    case Qt::Key_F4:
    case Qt::Key_Tab:
      CloseUp();
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
      if (!alt) return false;
      CloseUp();
      return true;
    default:
      return false;
  }
}
