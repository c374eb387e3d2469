/*
 * Lays out, paints and drives the drop-down list. MeasureRows turns the combo's MRU list and items
 * into a table of row tops, and painting, hit testing, scrolling and keyboard moves all work from
 * that table and the scroll bar's value. Open fixes the grip corner first, because the list area,
 * the bar, the grip and the close button are all derived from it. Choices go back to the combo
 * through SetItemIndex and CloseUp, and the entries and check marks stay with the combo.
 */
#include "flatcombo/popupwindow.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "flatcombo/checkboxstrip.h"
#include "flatcombo/customcombobox.h"
#include "flatcombo/popupplacement.h"
#include "flatcombo/rowlayout.h"
#include "flatcombo/valueedit.h"
#include "look/drawtextflags.h"
#include "look/lfpainter.h"
#include "look/sizegrip.h"
#include "platform/style/sysmetrics.h"
#include "platform/style/textrows.h"

namespace {

constexpr int kBorder = 1;
// The bar's height without the one-pixel line that parts it from the rows, which is why ListArea
// gives up kBar + 1.
constexpr int kBar = 18;

bool BarOnTop(int corner) { return (corner & 2) == 0; }
bool GripAtRight(int corner) { return (corner & 1) != 0; }

// The row buffer every list paints its rows through; it only grows.
QImage& RowBuffer(QSize atLeast) {
  // Painting a small row leaves older pixels of larger rows to its right and below, so a caller
  // must copy out just the row's own size.
  static QImage buffer;
  if (buffer.width() < atLeast.width() || buffer.height() < atLeast.height())
    buffer = QImage(std::max(buffer.width(), atLeast.width()),
                    std::max(buffer.height(), atLeast.height()), QImage::Format_RGB32);
  return buffer;
}

}  // namespace

TPopupWindow::TPopupWindow(TbxfCustomComboBox& combo)
    : QWidget(combo.window(), Qt::Popup | Qt::FramelessWindowHint),
      combo_(combo),
      scroll_(new QScrollBar(Qt::Vertical, this)) {
  // Without this Qt could pass the press that closes the popup on to the widget beneath it.
  setAttribute(Qt::WA_NoMouseReplay);
  // Qt then erases nothing before a paint, so paintEvent has to cover the whole window itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  setFont(combo.ListFont());
  scroll_->setFocusPolicy(Qt::NoFocus);
  connect(scroll_, &QScrollBar::valueChanged, this, [this] { update(); });
  MeasureRows();
}

// Removing the filter does nothing if Open never installed it.
TPopupWindow::~TPopupWindow() { qApp->removeEventFilter(this); }

void TPopupWindow::MeasureRows() {
  const int mruCount = combo_.MRUList().Count();
  const int rows = mruCount + combo_.Items().Count();
  const int textHeight = TextRowHeight(font());
  const int imageHeight = combo_.Images().empty() ? 0 : combo_.ImageSize().height();
  // The table holds one value more than there are rows, the last being the total height: rows 16,
  // 19 and 16 high give 0, 16, 35, 51. A row's height is the difference between its neighbours.
  rowTops_.assign(1, 0);
  rowTops_.reserve(rows + 1);
  for (int row = 0; row < rows; ++row) {
    // Without MRU entries this compares with -1, so no row counts as the last MRU row.
    const bool lastMRU = row == mruCount - 1;
    int height = RowHeight(textHeight, combo_.ShowCheckBoxes(), imageHeight, lastMRU);
    if (combo_.OnMeasureItem)
      combo_.OnMeasureItem(EntryOfRow(row), row < mruCount, lastMRU, height);
    rowTops_.push_back(rowTops_.back() + height);
  }
}

int TPopupWindow::EntryOfRow(int row) const {
  const int mruCount = combo_.MRUList().Count();
  // With two MRU entries, row 1 gives the second of them and row 2 gives entry 0.
  return row < mruCount ? combo_.MRUList().Entry(row) : row - mruCount;
}

void TPopupWindow::Refill() {
  MeasureRows();
  // The current row is kept by position, not by entry, and is dropped when it lies past the new
  // end.
  if (currentRow_ >= RowCount()) currentRow_ = -1;
  LayoutScrollBar();
  update();
}

void TPopupWindow::Open(const TRect& place, int currentRow) {
  // The corner must be known before the geometry is set, since resizing lays out the scroll bar
  // inside an area that depends on it.
  corner_ = GripCorner(combo_.ScreenRect(), place, AvailableScreens());
  setGeometry(place.ToQRect());
  currentRow_ = currentRow < RowCount() ? currentRow : -1;
  LayoutScrollBar();
  // Needs the scroll range that LayoutScrollBar has just set, as a value outside the range would
  // be clamped.
  EnsureVisible(currentRow_);
  qApp->installEventFilter(this);
  show();
}

TRect TPopupWindow::BarRect() const {
  const int top = BarOnTop(corner_) ? kBorder : height() - kBorder - kBar;
  return {kBorder, top, width() - kBorder, top + kBar};
}

TRect TPopupWindow::ListArea() const {
  TRect r{kBorder, kBorder, width() - kBorder, height() - kBorder};
  if (BarOnTop(corner_))
    r.Top += kBar + 1;
  else
    r.Bottom -= kBar + 1;
  return r;
}

TRect TPopupWindow::CloseButtonRect() const {
  const TRect bar = BarRect();
  // The button takes the end of the bar opposite the size grip. The pixel row next to the dividing
  // line is taken off before the box shrinks by one on each side.
  TRect box = GripAtRight(corner_) ? Bounds(bar.Left, bar.Top, kBar + 1, kBar)
                                   : Bounds(bar.Right - kBar - 1, bar.Top, kBar + 1, kBar);
  if (BarOnTop(corner_))
    box.Bottom -= 1;
  else
    box.Top += 1;
  return box.Inflated(-1, -1);
}

TRect TPopupWindow::GripRect() const {
  // PaintBar takes the empty rectangle to mean that there is no grip to draw.
  if (!combo_.ResizePopup()) return {};
  const TRect bar = BarRect();
  const int w = sysmetrics::GetSystemMetrics(SM_CXVSCROLL);
  const int h = std::min(sysmetrics::GetSystemMetrics(SM_CYHSCROLL), kBar - 2);
  const int left = GripAtRight(corner_) ? bar.Right - w - 2 : bar.Left + 2;
  const int top = BarOnTop(corner_) ? bar.Top + 2 : bar.Bottom - h - 2;
  return Bounds(left, top, w, h);
}

TRect TPopupWindow::RowRect(int row) const {
  const TRect list = ListArea();
  const int right = list.Right - (scroll_->isVisible() ? scroll_->width() : 0);
  // Scrolled rows can lie partly or wholly outside the list area, so painting clips to that area.
  const int top = list.Top + rowTops_[row] - scroll_->value();
  return {list.Left, top, right, top + rowTops_[row + 1] - rowTops_[row]};
}

int TPopupWindow::RowAt(QPoint at) const {
  const TRect list = ListArea();
  if (!list.Contains(at) || (scroll_->isVisible() && scroll_->geometry().contains(at))) return -1;
  const int y = at.y() - list.Top + scroll_->value();
  // Finds the first top beyond y and takes the row before it: with tops 0, 16, 35, a y of 16 gives
  // row 1. A y at or below the total height gives RowCount, which is turned into -1.
  const auto next = std::upper_bound(rowTops_.begin(), rowTops_.end(), y);
  const int row = static_cast<int>(next - rowTops_.begin()) - 1;
  return row >= 0 && row < RowCount() ? row : -1;
}

void TPopupWindow::LayoutScrollBar() {
  const TRect list = ListArea();
  const int overflow = rowTops_.back() - list.Height();
  scroll_->setVisible(overflow > 0);
  // Setting the range also pulls the current value back inside it when the list has become shorter
  // or the window taller.
  scroll_->setRange(0, std::max(overflow, 0));
  scroll_->setPageStep(list.Height());
  // The first row's height serves as the scroll step. An empty list has no rowTops_[1] to read.
  scroll_->setSingleStep(RowCount() > 0 ? rowTops_[1] : 1);
  const int w = sysmetrics::GetSystemMetrics(SM_CXVSCROLL);
  scroll_->setGeometry(list.Right - w, list.Top, w, list.Height());
}

// Scrolls by the least amount that shows the row: one above the view goes to its top, one below to
// its bottom. A row from 35 to 51 in a view 40 high, unscrolled, sets the value to 11.
void TPopupWindow::EnsureVisible(int row) {
  if (row < 0 || row >= RowCount()) return;
  const int height = ListArea().Height();
  if (rowTops_[row] < scroll_->value())
    scroll_->setValue(rowTops_[row]);
  else if (rowTops_[row + 1] > scroll_->value() + height)
    scroll_->setValue(rowTops_[row + 1] - height);
}

void TPopupWindow::SetCurrentRow(int row) {
  // Row -1 is allowed and clears the choice. An unchanged row returns early, so mouse moves within
  // one row cause no repaint.
  if (row < -1 || row >= RowCount() || row == currentRow_) return;
  currentRow_ = row;
  EnsureVisible(row);
  update();
}

void TPopupWindow::ListKey(int key) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    // With no row chosen the box keeps what was typed.
    if (currentRow_ >= 0) combo_.SetItemIndex(EntryOfRow(currentRow_));
    combo_.CloseUp();
    combo_.Edit().deselect();
    combo_.Edit().end(false);
    return;
  }
  // A page is one row less than fits, judging by the first row's height, and at least one: 160
  // pixels of 16-pixel rows move by 9.
  const int page = std::max(1, ListArea().Height() / std::max(1, scroll_->singleStep()) - 1);
  int row = currentRow_;
  if (key == Qt::Key_Up) row = std::max(0, row - 1);
  if (key == Qt::Key_Down) row = std::min(RowCount() - 1, row + 1);
  if (key == Qt::Key_PageUp) row = std::max(0, row - page);
  if (key == Qt::Key_PageDown) row = std::min(RowCount() - 1, row + page);
  // From no current row, each of the four keys leads to a valid row of a filled list. In an empty
  // list Up asks for row 0, which SetCurrentRow refuses.
  SetCurrentRow(row);
}

void TPopupWindow::ToggleRowCheck(int row) {
  if (row < 0 || row >= RowCount()) return;
  const int entry = EntryOfRow(row);
  combo_.SetItemChecked(entry, !combo_.GetItemChecked(entry));
  // Repaints the whole window because the same entry may show in the MRU section and again below
  // it.
  update();
}

void TPopupWindow::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  TDC dc(painter);
  dc.FrameRect({0, 0, width(), height()}, clWindowFrame);
  const TRect list = ListArea();
  const int lineY = BarOnTop(corner_) ? list.Top - 1 : list.Bottom;
  dc.FillRect({list.Left, lineY, list.Right, lineY + 1}, clWindowFrame);
  PaintBar(painter);
  painter.setClipRect(list.ToQRect());
  // RowAt gives -1 when the damaged area starts on the border or the bar, and painting then begins
  // at row 0, with the clip hiding what is scrolled away.
  const int first = std::max(RowAt({list.Left, event->rect().top()}), 0);
  int bottom = list.Bottom;
  for (int row = first; row < RowCount(); ++row) {
    const TRect r = RowRect(row);
    if (r.Top >= list.Bottom) break;
    PaintRow(painter, row);
    bottom = r.Bottom;
  }
  if (RowCount() == 0) bottom = list.Top;
  // Fills what the rows leave uncovered below them, since nothing else erases that space.
  dc.FillRect({list.Left, bottom, list.Right, list.Bottom}, combo_.Color());
}

void TPopupWindow::PaintRow(QPainter& painter, int row) {
  const TRect place = RowRect(row);
  const int mruCount = combo_.MRUList().Count();
  const int entry = EntryOfRow(row);
  TbxfDrawItem item;
  item.Index = entry;
  item.InMRUList = row < mruCount;
  item.LastInMRUList = row == mruCount - 1;
  item.Selected = row == currentRow_;
  item.ImageIndex = combo_.Items().ImageIndex(entry);
  item.Checked = combo_.Items().Checked(entry);
  item.Text = combo_.Items().Text(entry);
  item.Color = item.Selected    ? clHighlight
               : item.InMRUList ? combo_.MRUListColor()
                                : combo_.Color();
  item.Font = font();
  // The row is drawn at the buffer's origin; its place in the window comes in when the buffer is
  // copied.
  item.Rect = {0, 0, place.Width(), place.Height()};

  QImage& buffer = RowBuffer({place.Width(), place.Height()});
  PaintRowInto(buffer, item, row);
  painter.drawImage(place.Left, place.Top, buffer, 0, 0, place.Width(), place.Height());
}

void TPopupWindow::PaintRowInto(QImage& buffer, TbxfDrawItem& item, int row) {
  const TRect place = RowRect(row);
  // This painter ends when the method returns, before PaintRow copies the buffer to the window.
  // The same holds for dc, so item.DC must not be used later.
  QPainter bufferPainter(&buffer);
  TDC dc(bufferPainter);
  item.DC = &dc;
  dc.FillRect(item.Rect, combo_.Color());
  if (combo_.OnDrawItem) combo_.OnDrawItem(item);
  // Done is read after the handler has run. When it is clear, the default drawing is skipped and
  // no check box rectangle is stored for the row either.
  if (item.Done) {
    TRect r = item.Rect;
    // Leaves the three pixels that RowHeight added for the separator, which is drawn from r.Bottom
    // downwards.
    if (item.LastInMRUList) r.Bottom -= 3;
    dc.FillRect(r, item.Color);
    const std::vector<QImage>& images = combo_.Images();
    const int imageWidth = images.empty() ? 0 : combo_.ImageSize().width();
    if (item.ImageIndex >= 0 && item.ImageIndex < static_cast<int>(images.size()))
      dc.DrawImage(1, (r.Height() - images[item.ImageIndex].height()) / 2, images[item.ImageIndex]);
    const int style = combo_.CheckBoxStyle();
    const int checkSize = style != 0 ? CustomCheckSize() : SystemCheckSize();
    const TRowLayout layout = DefaultRowLayout(r, imageWidth, combo_.ShowCheckBoxes(), checkSize);
    if (combo_.ShowCheckBoxes()) {
      PaintItemCheckBox(dc, layout.CheckBox, style, item.Checked, item.Color);
      // Stored in window coordinates for the test in mouseReleaseEvent, and by row rather than
      // entry because one entry can have two rows.
      combo_.CheckRects().StoreRect(row, layout.CheckBox.Offset(place.Left, place.Top));
    }
    dc.SetFont(item.Font);
    const TColor textColor = item.Selected ? clHighlightText : clWindowText;
    if (combo_.MultiLineText()) {
      TRect text = r.Inflated(-2, -2);
      // The rectangle already starts 2 pixels in, so taking 2 off makes the text start exactly at
      // TextLeft.
      text.Left += layout.TextLeft - 2;
      dc.DrawText(item.Text, text, DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | DT_END_ELLIPSIS,
                  textColor);
    } else {
      const int textHeight = QFontMetrics(item.Font).height();
      TRect text{layout.TextLeft, (r.Height() - textHeight) / 2, r.Right, r.Bottom};
      dc.DrawText(item.Text, text, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP, textColor);
    }
    if (item.LastInMRUList) PaintMRUSeparator(dc, r);
  }
}

void TPopupWindow::PaintBar(QPainter& painter) {
  TDC dc(painter);
  dc.FillRect(BarRect(), clBtnFace);
  const TRect grip = GripRect();
  if (!grip.IsEmpty())
    dc.DrawImage(grip.Left, grip.Top, ClassicSizeGrip({grip.Width(), grip.Height()}, corner_));
  TlkPaintCanvas canvas(dc);
  // The button looks pressed only while the mouse is over it; a press dragged off it shows as hot
  // until the release.
  const TlkPaintButtonState state = closeHot_ && closePressed_   ? cxbsPressed
                                    : closeHot_ || closePressed_ ? cxbsHot
                                                                 : cxbsNormal;
  const TlkLookAndFeelKind look = state == cxbsNormal ? lfFlat : lfStandard;
  LookAndFeelPainter(look).PaintCloseButton(canvas, CloseButtonRect(), state);
}

void TPopupWindow::resizeEvent(QResizeEvent*) { LayoutScrollBar(); }

void TPopupWindow::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (!rect().contains(at)) return combo_.CloseUp();
  if (event->button() != Qt::LeftButton) return;
  if (GripRect().Inflated(2, 2).Contains(at)) {
    sizing_ = true;
    // ResizeTo works from this starting geometry and a global mouse position, because local
    // positions shift when the left or top edge moves.
    sizingStart_ = geometry();
    sizingFrom_ = event->globalPosition().toPoint();
  } else if (CloseButtonRect().Contains(at)) {
    closePressed_ = closeHot_ = true;
    update();
  }
}

void TPopupWindow::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (sizing_) return ResizeTo(event->globalPosition().toPoint());
  const bool hot = CloseButtonRect().Contains(at);
  if (hot != closeHot_) {
    closeHot_ = hot;
    update();
  }
  const int row = RowAt(at);
  // Leaving the rows keeps the last one current, so Return still takes it.
  if (row >= 0) SetCurrentRow(row);
}

void TPopupWindow::ResizeTo(QPoint global) {
  const QPoint delta = global - sizingFrom_;
  QRect r = sizingStart_;
  // Only the edges at the grip move. QRect edges are inclusive, hence the 1: with left at 100 and
  // a minimum width of 80, right stops at 179.
  if (GripAtRight(corner_))
    r.setRight(std::max(r.right() + delta.x(), r.left() + combo_.MinPopupWidth() - 1));
  else
    r.setLeft(std::min(r.left() + delta.x(), r.right() - combo_.MinPopupWidth() + 1));
  if (BarOnTop(corner_))
    r.setTop(std::min(r.top() + delta.y(), r.bottom() - combo_.MinPopupHeight() + 1));
  else
    r.setBottom(std::max(r.bottom() + delta.y(), r.top() + combo_.MinPopupHeight() - 1));
  setGeometry(r);
  combo_.SetPopupRect(TRect::FromQRect(r));
}

void TPopupWindow::mouseReleaseEvent(QMouseEvent* event) {
  combo_.ButtonUp();
  if (event->button() != Qt::LeftButton) return;
  // Returning here keeps the end of a resize from choosing the row under the mouse.
  if (sizing_) {
    sizing_ = false;
    return;
  }
  const QPoint at = event->position().toPoint();
  if (closePressed_) {
    closePressed_ = false;
    // A release away from the button cancels the close and chooses no row.
    if (CloseButtonRect().Contains(at)) return combo_.CloseUp();
    update();
    return;
  }
  const int row = RowAt(at);
  if (row < 0) return;
  // A click on the check box toggles it and leaves the list open, while a click elsewhere on the
  // row chooses the entry and closes.
  if (combo_.ShowCheckBoxes() && combo_.CheckRects().FetchRect(row).Contains(at))
    return ToggleRowCheck(row);
  combo_.SetItemIndex(EntryOfRow(row));
  combo_.CloseUp();
}

void TPopupWindow::keyPressEvent(QKeyEvent* event) {
  QCoreApplication::sendEvent(&combo_.Edit(), event);
}

void TPopupWindow::keyReleaseEvent(QKeyEvent* event) {
  QCoreApplication::sendEvent(&combo_.Edit(), event);
}

void TPopupWindow::wheelEvent(QWheelEvent* event) { QCoreApplication::sendEvent(scroll_, event); }

void TPopupWindow::leaveEvent(QEvent*) {
  if (!closeHot_) return;
  closeHot_ = false;
  update();
}

bool TPopupWindow::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick: {
      // The filter sits on the application and so sees presses for other objects too, such as
      // native windows; it acts on those delivered to widgets.
      if (!watched->isWidgetType() || !isVisible()) break;
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (geometry().contains(mouse->globalPosition().toPoint())) break;
      combo_.CloseUp();
      // Swallows the press, so the control under the mouse does not react to it.
      return true;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void PaintMRUSeparator(TDC& dc, const TRect& r) {
  // With r.Bottom at 16 the lines lie at 16 and 18 with one pixel between them, filling a 19-pixel
  // row.
  dc.FillRect({r.Left, r.Bottom, r.Right, r.Bottom + 1}, clBlack);
  dc.FillRect({r.Left, r.Bottom + 2, r.Right, r.Bottom + 3}, clBlack);
}
