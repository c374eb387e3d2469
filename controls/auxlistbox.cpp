/*
 * Shows the rows of a list model in a QListView and does its own measuring and painting. The view
 * asks the delegate, which hands both jobs back: ItemSize gives the layout its row size, DrawItem
 * paints the background, the indent, the text or the owner's drawing, and the focus frame. The
 * widest item is cached in widest_ for the scroll range, so a change that can alter a width has to
 * reach RecomputeWidest or ItemsInserted. During an update the current row is kept in savedIndex_,
 * because the model's reset loses it.
 */
#include "controls/auxlistbox.h"

#include <QAbstractItemDelegate>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextOption>
#include <algorithm>
#include <cmath>

#include "platform/style/textrows.h"

namespace auxctrls {

namespace {

// The gap between indent and text; ItemWidth counts it too, so the scroll range agrees with what
// DrawItem paints.
constexpr int kTextMargin = 2;

// Hands painting and measuring to the list box.
class TAuxListDelegate : public QAbstractItemDelegate {
 public:
  explicit TAuxListDelegate(TAuxCustomListBox& box) : QAbstractItemDelegate(&box), box_(box) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    box_.DrawItem(*painter, option, index.row());
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
    return box_.ItemSize(index.row());
  }

 private:
  TAuxCustomListBox& box_;
};

}  // namespace

TAuxCustomListBox::TAuxCustomListBox(QWidget* parent) : QListView(parent) {
  setModel(&model_);
  // setItemDelegate takes no ownership; the parent given to the delegate is what deletes it.
  setItemDelegate(new TAuxListDelegate(*this));
  setUniformItemSizes(true);
  setResizeMode(QListView::Adjust);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  UpdateSelectionMode();
  resize(121, 97);
  // Only inserts outside an update arrive here. An update ends in modelReset, which measures
  // everything.
  connect(&model_, &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex&, int first, int last) { ItemsInserted(first, last); });
  connect(&model_, &QAbstractItemModel::modelReset, this, [this] { RecomputeWidest(); });
  connect(this, &QAbstractItemView::clicked, this, [this] {
    if (OnClick) OnClick();
  });
  connect(this, &QAbstractItemView::doubleClicked, this, [this] {
    if (OnDblClick) OnDblClick();
  });
  // Inside this constructor the virtual MinItemHeight and TextIndent still resolve to this class's
  // versions, which return 0.
  ItemHeightChanged();
}

// A TabWidth of 8 with a "0" 7 pixels wide gives 7 * 8 * 0.25 = 14 pixels.
int TAuxCustomListBox::TabStopPixels() const {
  if (tabWidth_ <= 0) return 0;
  return static_cast<int>(
      std::lround(fontMetrics().horizontalAdvance(QLatin1Char('0')) * tabWidth_ * 0.25));
}

int TAuxCustomListBox::ItemWidth(int index) const {
  // The owner's width replaces the measured text and gets no text margin, only the indent.
  if (OwnerDrawn() && onGetItemWidth_) {
    int width = 0;
    onGetItemWidth_(index, width);
    return TextIndent() + width;
  }
  // The appended "x" adds one letter's width as spare room after the text.
  const QString text = model_.Item(index).shown + QLatin1Char('x');
  const int tabs = TabStopPixels();
  const int width = tabs > 0 ? fontMetrics().size(Qt::TextExpandTabs, text, tabs).width()
                             : fontMetrics().horizontalAdvance(text);
  return TextIndent() + kTextMargin + width;
}

// An insert can only widen the range, so measuring the new rows is enough, and the layout is
// redone only when the maximum grew.
void TAuxCustomListBox::ItemsInserted(int first, int last) {
  const int before = widest_;
  for (int i = first; i <= last; ++i) widest_ = std::max(widest_, ItemWidth(i));
  if (widest_ != before) scheduleDelayedItemsLayout();
}

void TAuxCustomListBox::RecomputeWidest() {
  widest_ = 0;
  for (int i = 0; i < Count(); ++i) widest_ = std::max(widest_, ItemWidth(i));
  scheduleDelayedItemsLayout();
}

void TAuxCustomListBox::Delete(int index) {
  // Measured before the item is gone. Only the loss of an item as wide as the maximum can narrow
  // the range and make a full measuring necessary.
  const bool widest = ItemWidth(index) >= widest_;
  // Keeps the saved row on its item: with 5 saved, deleting row 2 makes it 4, deleting row 5 makes
  // it -1, and deleting row 7 leaves it.
  if (model_.Updating() && savedIndex_ >= index)
    savedIndex_ = savedIndex_ == index ? -1 : savedIndex_ - 1;
  model_.Delete(index);
  if (widest && !model_.Updating()) RecomputeWidest();
}

void TAuxCustomListBox::Clear() {
  // Otherwise EndUpdate would select a row among items added after the clear.
  savedIndex_ = -1;
  model_.Clear();
}

void TAuxCustomListBox::BeginUpdate() {
  // Only the outermost call saves the row; a nested one would overwrite what Delete or Clear has
  // since adjusted.
  if (!model_.Updating()) savedIndex_ = ItemIndex();
  model_.BeginUpdate();
}

void TAuxCustomListBox::EndUpdate() {
  model_.EndUpdate();
  // The count is checked again because the list may have become shorter during the update.
  if (!model_.Updating() && savedIndex_ >= 0 && savedIndex_ < Count()) SetItemIndex(savedIndex_);
}

int TAuxCustomListBox::ItemIndex() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? current.row() : -1;
}

void TAuxCustomListBox::SetItemIndex(int index) {
  if (index == ItemIndex()) return;
  // Any index outside the list, not just -1, means no current item.
  if (index < 0 || index >= Count()) {
    clearSelection();
    setCurrentIndex({});
    return;
  }
  setCurrentIndex(model_.index(index));
}

bool TAuxCustomListBox::Selected(int index) const {
  if (index < 0 || index >= Count()) throw EStringListError(index);
  return selectionModel()->isRowSelected(index, {});
}

void TAuxCustomListBox::SetSelected(int index, bool value) {
  if (index < 0 || index >= Count()) throw EStringListError(index);
  // Going to the selection model directly leaves the current row, and so ItemIndex, where it is.
  selectionModel()->select(model_.index(index),
                           value ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

int TAuxCustomListBox::SelCount() const { return int(selectionModel()->selectedRows().size()); }

void TAuxCustomListBox::SetSorted(bool value) {
  if (value == Sorted()) return;
  // The outer update saves and restores the current row around the reset that sorting causes. It
  // is kept by number: if row 3 was current, row 3 is current afterwards, whichever item stands
  // there.
  BeginUpdate();
  model_.SetSorted(value);
  EndUpdate();
}

void TAuxCustomListBox::SetMultiSelect(bool value) {
  multiSelect_ = value;
  UpdateSelectionMode();
}

void TAuxCustomListBox::SetExtendedSelect(bool value) {
  extendedSelect_ = value;
  UpdateSelectionMode();
}

// ExtendedSelect is remembered but has no effect while MultiSelect is off, so the two can be set
// in either order.
void TAuxCustomListBox::UpdateSelectionMode() {
  if (!multiSelect_)
    setSelectionMode(QAbstractItemView::SingleSelection);
  else
    setSelectionMode(extendedSelect_ ? QAbstractItemView::ExtendedSelection
                                     : QAbstractItemView::MultiSelection);
}

void TAuxCustomListBox::SetGraySelection(bool value) {
  if (value == graySelection_) return;
  graySelection_ = value;
  viewport()->update();
}

int TAuxCustomListBox::ItemAtPos(QPoint point, bool existing) const {
  const QModelIndex at = indexAt(point);
  if (at.isValid()) return at.row();
  return existing ? -1 : Count();
}

QRect TAuxCustomListBox::ItemRect(int index) const { return visualRect(model_.index(index)); }

QSize TAuxCustomListBox::ItemSize(int index) const {
  int height = ItemHeight();
  if (style_ == lbOwnerDrawVariable && onMeasureItem_ && index >= 0) onMeasureItem_(index, height);
  // The columns share the list's width: 121 pixels and 2 columns give (121 + 2 - 3) / 2 = 60 each.
  if (columns_ > 0) return QSize((width() + columns_ - 3) / columns_, height);
  // A row is at least as wide as the viewport, so its selection background fills the line even
  // when the texts are short.
  return QSize(HorizontalRange() ? std::max(widest_, viewport()->width()) : viewport()->width(),
               height);
}

int TAuxCustomListBox::ItemHeight() const {
  if (style_ == lbStandard) return itemHeight_;
  // A descendant with a minimum height draws the text itself until a draw handler is set, so its
  // rows must not get too low: with itemHeight_ 20 and ownerItemHeight_ 16 they are 20 high, and
  // 16 once there is a handler.
  if (style_ == lbOwnerDrawFixed && !onDrawItem_ && MinItemHeight() > 0)
    return std::max(itemHeight_, ownerItemHeight_);
  return ownerItemHeight_;
}

void TAuxCustomListBox::ItemSizesChanged() {
  // With uniform sizes QListView takes one item's size for all, which would be wrong for measured
  // rows.
  setUniformItemSizes(style_ != lbOwnerDrawVariable);
  ResetHorizontalRange();
  viewport()->update();
}

void TAuxCustomListBox::SetItemHeight(int value) {
  // FitWholeRows divides by the row height, so zero must not get in.
  if (value <= 0 || value == ownerItemHeight_) return;
  ownerItemHeight_ = value;
  ItemSizesChanged();
}

void TAuxCustomListBox::SetStyle(TListBoxStyle value) {
  if (value == style_) return;
  style_ = value;
  ItemSizesChanged();
}

void TAuxCustomListBox::SetOnDrawItem(TDrawItemEvent handler) {
  // Setting or removing the handler can switch OwnerDrawn, and with it row heights and item
  // widths, hence the new layout.
  onDrawItem_ = std::move(handler);
  ItemSizesChanged();
}

void TAuxCustomListBox::SetOnMeasureItem(std::function<void(int, int&)> handler) {
  onMeasureItem_ = std::move(handler);
  ItemSizesChanged();
}

void TAuxCustomListBox::SetOnGetItemWidth(std::function<void(int, int&)> handler) {
  onGetItemWidth_ = std::move(handler);
  ItemSizesChanged();
}

int TAuxCustomListBox::TopIndex() const {
  // Probes a point just inside the viewport's corner; an empty list gives 0, not -1.
  const QModelIndex top = indexAt(QPoint(1, 1));
  return top.isValid() ? top.row() : 0;
}

void TAuxCustomListBox::SetTopIndex(int index) {
  if (index < 0 || index >= Count()) return;
  scrollTo(model_.index(index), QAbstractItemView::PositionAtTop);
}

void TAuxCustomListBox::ResetHorizontalRange() {
  horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
  RecomputeWidest();
}

void TAuxCustomListBox::SetAutoScroll(bool value) {
  if (value == autoScroll_) return;
  autoScroll_ = value;
  ResetHorizontalRange();
}

void TAuxCustomListBox::SetColumns(int value) {
  value = std::max(value, 0);
  if (value == columns_) return;
  columns_ = value;
  setWrapping(columns_ > 0);
  ResetHorizontalRange();
}

void TAuxCustomListBox::SetTabWidth(int value) {
  value = std::max(value, 0);
  if (value == tabWidth_) return;
  tabWidth_ = value;
  ResetHorizontalRange();
  viewport()->update();
}

void TAuxCustomListBox::ItemHeightChanged() {
  itemHeight_ = std::max(TextRowHeight(font()), MinItemHeight());
  RecomputeWidest();
}

QColor TAuxCustomListBox::ItemTextColor(int, bool selected) const {
  if (!selected) return palette().color(QPalette::Text);
  return graySelection_ && !hasFocus() ? palette().color(QPalette::ButtonText)
                                       : palette().color(QPalette::HighlightedText);
}

void TAuxCustomListBox::DrawItem(QPainter& painter, const QStyleOptionViewItem& option,
                                 int index) const {
  const bool selected = option.state.testFlag(QStyle::State_Selected);
  QColor background = palette().color(QPalette::Base);
  if (selected)
    background = graySelection_ && !hasFocus() ? palette().color(QPalette::Button)
                                               : palette().color(QPalette::Highlight);
  // The background is painted before the index check, so a row number outside the list still
  // leaves a filled row.
  painter.fillRect(option.rect, background);
  if (index < 0 || index >= Count()) return;
  const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
  const int indent = TextIndent();
  QRect indentRect = option.rect;
  QRect textRect = option.rect;
  // QRect::right() is the last pixel inside, hence the + 1. For a row from 0 to 99 with an indent
  // of 20, right-to-left puts the indent at 80 to 99 and ends the text at 77; left-to-right puts
  // the indent at 0 to 19 and starts the text at 22.
  if (rightToLeft) {
    indentRect.setLeft(option.rect.right() - indent + 1);
    textRect.setRight(option.rect.right() - indent - kTextMargin);
  } else {
    indentRect.setWidth(indent);
    textRect.setLeft(option.rect.left() + indent + kTextMargin);
  }
  if (indent > 0) DrawIndent(painter, indentRect, index);
  if (OwnerDrawn()) {
    // Without an indent the owner gets the full row, with no text margin taken off.
    QRect ownerRect = option.rect;
    if (indent > 0) {
      if (rightToLeft)
        ownerRect.setRight(option.rect.right() - indent - kTextMargin);
      else
        ownerRect.setLeft(option.rect.left() + indent + kTextMargin);
    }
    // Keeps the handler's pen, font or clipping from reaching the focus frame and the rows painted
    // next.
    painter.save();
    onDrawItem_(painter, index, ownerRect, option.state);
    painter.restore();
  } else {
    DrawText(painter, textRect, index, selected);
  }
  if (option.state.testFlag(QStyle::State_HasFocus)) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = option.rect;
    focus.backgroundColor = background;
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

void TAuxCustomListBox::DrawText(QPainter& painter, const QRect& textRect, int index,
                                 bool selected) const {
  const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
  painter.setPen(ItemTextColor(index, selected));
  painter.setFont(font());
  const Qt::Alignment align = Qt::AlignVCenter | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft);
  // QTextOption carries the tab distance in pixels; NoWrap keeps the text from wrapping at the
  // row's edge.
  if (const int tabs = TabStopPixels(); tabs > 0) {
    QTextOption option(align);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(tabs);
    painter.drawText(QRectF(textRect), model_.Item(index).shown, option);
  } else {
    painter.drawText(textRect, align | Qt::TextSingleLine, model_.Item(index).shown);
  }
}

void TAuxCustomListBox::keyPressEvent(QKeyEvent* event) {
  const int before = ItemIndex();
  QListView::keyPressEvent(event);
  // The base class moves the current row, so it is compared before and after; a key that leaves it
  // in place fires nothing here.
  if (ItemIndex() != before && OnClick) OnClick();
}

void TAuxCustomListBox::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  // Column widths come from the list's width, so the items must be laid out again.
  if (columns_ > 0) scheduleDelayedItemsLayout();
  FitWholeRows();
}

void TAuxCustomListBox::showEvent(QShowEvent* event) {
  QListView::showEvent(event);
  FitWholeRows();
}

void TAuxCustomListBox::SetIntegralHeight(bool value) {
  if (value == integralHeight_) return;
  integralHeight_ = value;
  FitWholeRows();
}

// Cuts the height to whole rows, but never below one. A list 97 high with a viewport of 95 and
// rows of 16 fits 95 / 16 = 5 rows and becomes 97 - 95 + 80 = 82 high. The resize comes back
// through resizeEvent, where the height already fits and nothing more happens.
void TAuxCustomListBox::FitWholeRows() {
  if (!integralHeight_ || style_ == lbOwnerDrawVariable) return;
  // The viewport is laid out once the list is shown.
  if (!isVisible()) return;
  const int row = ItemHeight(), rows = viewport()->height();
  const int fitted = height() - rows + std::max(1, rows / row) * row;
  if (fitted != height()) resize(width(), fitted);
}

void TAuxCustomListBox::changeEvent(QEvent* event) {
  QListView::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
    ItemHeightChanged();
}

void TAuxCustomListBox::focusInEvent(QFocusEvent* event) {
  QListView::focusInEvent(event);
  // With GraySelection the colours of all selected rows depend on the focus, so the whole viewport
  // is repainted.
  if (graySelection_) viewport()->update();
}

void TAuxCustomListBox::focusOutEvent(QFocusEvent* event) {
  QListView::focusOutEvent(event);
  if (graySelection_) viewport()->update();
}

}  // namespace auxctrls
