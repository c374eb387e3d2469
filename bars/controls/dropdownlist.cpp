/*
 * A popup list that never takes the focus: the combo's editor keeps the keys and passes on those
 * meant for the list. SelectByUser moves the selection and previews it in the editing control,
 * while SetItemIndex moves it silently, for the control's own use. Releasing the mouse on the list
 * chooses the entry: the drop-down and menus close first, then the item takes the index. The
 * control is looked up through the combo's active link on each use, so it may be absent.
 */
#include "bars/controls/dropdownlist.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "bars/controls/combolistcontrol.h"
#include "bars/items/edititems.h"
#include "bars/model/link.h"
#include "bars/paint/painter.h"
#include "look/dc.h"
#include "look/drawtextflags.h"
#include "platform/keys/qtkeys.h"
#include "platform/text/wintext.h"

namespace {

// The frame and the space inside it, on every side.
constexpr int kFrame = 2;

}  // namespace

TbxBarDropDownListBox::TbxBarDropDownListBox(TbxBarCustomCombo& combo)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint), combo_(combo) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  // Keeps the press that closes the popup from being replayed to the widget below, where the
  // combo's button would open the list again.
  setAttribute(Qt::WA_NoMouseReplay);
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
}

TbxBarComboControl* TbxBarDropDownListBox::EditingControl() const {
  TbxBarItemLink* link = combo_.GetActiveLink();
  return link ? qobject_cast<TbxBarComboControl*>(link->Control()) : nullptr;
}

void TbxBarDropDownListBox::Prepare(const std::vector<std::string>& entries, int width, int rows) {
  // The font comes first because RowHeight measures with it. Six rows of 15 make a height of 2 * 2
  // + 90 = 94.
  if (TbxBarComboControl* control = EditingControl()) setFont(control->Parent().Font());
  entries_ = entries;
  // An index beyond a shortened list falls back to the last entry, or to -1 when the list is
  // empty.
  itemIndex_ = std::min(itemIndex_, Count() - 1);
  topIndex_ = 0;
  resize(width, 2 * kFrame + rows * RowHeight());
}

// At least 1, since VisibleRows and RowAt divide by it.
int TbxBarDropDownListBox::RowHeight() const { return std::max(1, combo_.MeasureItem(font())); }

int TbxBarDropDownListBox::TextWidth(const std::string& text) const {
  return QFontMetrics(font()).horizontalAdvance(wintext::ToQt(text));
}

int TbxBarDropDownListBox::VisibleRows() const {
  return std::max(1, (height() - 2 * kFrame) / RowHeight());
}

void TbxBarDropDownListBox::SetItemIndex(int index) {
  index = index < 0 || index >= Count() ? -1 : index;
  if (index >= 0 && index < topIndex_) topIndex_ = index;
  // Scrolls just far enough to show the entry as the last row: with 8 visible rows and top 0,
  // index 10 gives top 3.
  if (index >= topIndex_ + VisibleRows()) topIndex_ = index - VisibleRows() + 1;
  itemIndex_ = index;
  update();
}

void TbxBarDropDownListBox::SetTopIndex(int index) {
  // The last page stays full: 20 entries with 8 visible rows allow a top of at most 12, and a list
  // that fits stays at 0.
  topIndex_ = std::clamp(index, 0, std::max(0, Count() - VisibleRows()));
  update();
}

void TbxBarDropDownListBox::ScrollLines(int lines) { SetTopIndex(topIndex_ + lines); }

int TbxBarDropDownListBox::RowAt(QPoint pos) const {
  if (pos.x() < kFrame || pos.x() >= width() - kFrame || pos.y() < kFrame) return -1;
  const int row = topIndex_ + (pos.y() - kFrame) / RowHeight();
  // The space below the last entry and a cut-off row at the bottom count as no row.
  return row < Count() && row < topIndex_ + VisibleRows() ? row : -1;
}

void TbxBarDropDownListBox::SelectByUser(int index) {
  // Mouse moves within one row end here and do not rewrite the editor's text each time.
  if (index == itemIndex_) return;
  SetItemIndex(index);
  if (TbxBarComboControl* control = EditingControl()) control->SetCurItemIndex(index);
}

void TbxBarDropDownListBox::HandleKey(TKeyCode key) {
  if (Count() == 0) return;
  // With nothing selected the first visible row is taken. An arrow key stops there; the page keys
  // go on from it.
  if (itemIndex_ < 0) {
    SelectByUser(topIndex_);
    if (key == VK_UP || key == VK_DOWN) return;
  }
  const int page = VisibleRows();
  int index = itemIndex_;
  if (key == VK_UP) index -= 1;
  if (key == VK_DOWN) index += 1;
  // A page step keeps one row in common: 8 visible rows move the selection by 7.
  if (key == VK_PRIOR) index -= page - 1;
  if (key == VK_NEXT) index += page - 1;
  SelectByUser(std::clamp(index, 0, Count() - 1));
}

void TbxBarDropDownListBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  TDC dc(painter);
  const TRect whole{0, 0, width(), height()};
  dc.FillRect(whole, clWindow);
  if (TbxBarComboControl* control = EditingControl())
    control->GetPainter().DrawDropDownListBorder(dc, whole);
  else
    dc.FrameRect(whole, clWindowFrame);
  const int rowHeight = RowHeight();
  painter.setFont(font());
  for (int row = topIndex_; row < Count() && row < topIndex_ + VisibleRows(); ++row) {
    const int top = kFrame + (row - topIndex_) * rowHeight;
    const TRect rect{kFrame, top, width() - kFrame, top + rowHeight};
    const bool selected = row == itemIndex_;
    if (selected) dc.FillRect(rect, clHighlight);
    combo_.DrawItem(dc, rect, row, selected ? clHighlight : clWindow,
                    selected ? clHighlightText : clWindowText);
    // Drawn as focused: the editor keeps the keys, but the list is what they move.
    if (selected) {
      painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
      painter.drawRect(rect.ToQRect().adjusted(0, 0, -1, -1));
    }
  }
}

void TbxBarDropDownListBox::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  // While Tracking is set a release chooses nothing; the pointer coming inside clears it.
  if (Tracking && rect().contains(pos)) Tracking = false;
  const int row = RowAt(pos);
  if (row >= 0) SelectByUser(row);
}

void TbxBarDropDownListBox::mousePressEvent(QMouseEvent* event) {
  if (!rect().contains(event->position().toPoint())) {
    // QWidget closes a popup on a press outside it.
    QWidget::mousePressEvent(event);
    return;
  }
  const int row = RowAt(event->position().toPoint());
  if (row >= 0) SelectByUser(row);
}

// Choosing an entry ends the editing: the menus close and the item takes the entry.
void TbxBarDropDownListBox::mouseReleaseEvent(QMouseEvent* event) {
  if (Tracking) {
    Tracking = false;
    return;
  }
  if (!rect().contains(event->position().toPoint())) return;
  QPointer<TbxBarDropDownListBox> self(this);
  // Taken now, because closing the drop-down and the menus may change the selection or destroy the
  // list.
  const int chosen = itemIndex_;
  if (TbxBarItemLink* link = combo_.GetActiveLink()) {
    link->GetOriginalLink()->BringToTopInRecentList(true);
    if (auto* control = qobject_cast<TCustombxBarComboControl*>(link->Control())) {
      QPointer<TCustombxBarComboControl> guard(control);
      control->SetDroppedDown(false);
      // SetDroppedDown may have destroyed the control, so its parent is reached only through the
      // guard.
      if (guard) control->Parent().CloseMenuChain();
    }
  }
  if (self && chosen >= 0) combo_.SetItemIndex(chosen);
}

// A Qt popup receives the keys while it is open, so they are sent back to the editor. Those meant
// for the list return through HandleKey, not as key events, which keeps them from going round in a
// loop.
void TbxBarDropDownListBox::ForwardKey(QKeyEvent* event) {
  TbxBarComboControl* control = EditingControl();
  if (!control || !control->EditWindow()) return;
  QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text());
  QCoreApplication::sendEvent(control->EditWindow(), &copy);
}

void TbxBarDropDownListBox::keyPressEvent(QKeyEvent* event) {
  // With no combo control to edit in, the list moves its selection itself.
  if (!EditingControl()) {
    TKeyCode key = 0;
    TShiftState shift = 0;
    if (KeyEventToVirtualKey(*event, key, shift)) HandleKey(key);
    return;
  }
  ForwardKey(event);
}

void TbxBarDropDownListBox::keyReleaseEvent(QKeyEvent* event) { ForwardKey(event); }

void TbxBarDropDownListBox::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  // One row for each wheel event, whatever its delta; the selection stays where it is.
  if (delta != 0) ScrollLines(delta < 0 ? 1 : -1);
}

// Closed by a click elsewhere: the combo learns that it is no longer dropped down.
void TbxBarDropDownListBox::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  Tracking = false;
  TbxBarItemLink* link = combo_.GetActiveLink();
  auto* control = link ? qobject_cast<TCustombxBarComboControl*>(link->Control()) : nullptr;
  // When the control itself closed the list its flag is already false, and nothing is left to do.
  if (control && control->DroppedDown()) control->SetDroppedDown(false);
}
