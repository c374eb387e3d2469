/*
 * Shows bar items as a list drawn by the customizing form's painter and reports clicks and drags
 * through callbacks. SetItems ties each row to its item, and the delegate, ItemAt and the drag
 * code get the item back from the row. A left press is remembered with its point until the mouse
 * has moved far enough to be a drag or the button is released. The painter is fetched through a
 * function at each use, so a change of painter shows at the next painting.
 */
#include "barsext/customize/commandslist.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "bars/items/item.h"
#include "barsext/customize/formentry.h"
#include "barsext/customize/formpainter.h"
#include "barsext/customize/listentry.h"

namespace {

class TCommandsDelegate : public QStyledItemDelegate {
 public:
  explicit TCommandsDelegate(TbxCommandsListBox& list) : QStyledItemDelegate(&list), list_(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    TbxBarItem* item = EntryObject<TbxBarItem>(index);
    if (!item) return;
    TDC dc(*painter);
    dc.SetFont(option.font);
    const TbxBarCustomizingFormPainter& formPainter = list_.Painter();
    const bool selected = option.state & QStyle::State_Selected;
    const TRect rect = TRect::FromQRect(option.rect);
    const std::string caption = FormEntryCaption(*item);
    if (IsEditEntry(*item))
      formPainter.DrawEditItem(dc, rect, selected, caption, *item);
    else
      formPainter.DrawButtonItem(dc, rect, selected, caption, *item);
    if (option.state & QStyle::State_HasFocus) formPainter.DrawFocusRect(dc, rect, *item);
  }

  // The same height for each row is what allows setUniformItemSizes in the constructor; the width
  // of 0 asks for no horizontal room.
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return {0, TbxCommandsListBox::kEntryHeight};
  }

 private:
  TbxCommandsListBox& list_;
};

}  // namespace

TbxCommandsListBox::TbxCommandsListBox(std::function<const TbxBarCustomizingFormPainter&()> painter,
                                       QWidget* parent)
    : QListWidget(parent), painter_(std::move(painter)) {
  setItemDelegate(new TCommandsDelegate(*this));
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Covers changes of row by keyboard or by code. A press that changes the row also calls OnClick
  // from mousePressEvent, so the handler must bear being called twice.
  connect(this, &QListWidget::currentRowChanged, this, [this] {
    if (OnClick) OnClick();
  });
}

void TbxCommandsListBox::SetItems(const std::vector<TbxBarItem*>& items) {
  clear();
  // An entry's text is the caption it shows, which an assistive technology reads as its name.
  for (TbxBarItem* item : items) AddEntry(*this, FormEntryCaption(*item), item);
}

TbxBarItem* TbxCommandsListBox::ItemAt(int row) const {
  return EntryObject<TbxBarItem>(*this, row);
}

void TbxCommandsListBox::mousePressEvent(QMouseEvent* event) {
  // The base class comes first because it selects the pressed row, which SelectedItem is then
  // asked for.
  QListWidget::mousePressEvent(event);
  pressed_ = event->button() == Qt::LeftButton && SelectedItem();
  pressPoint_ = event->position().toPoint();
  if (OnClick) OnClick();
}

void TbxCommandsListBox::mouseMoveEvent(QMouseEvent* event) {
  // The base class is not called for moves, so the list's own selecting by dragging does not run.
  if (!pressed_) return;
  // With a start distance of 10, a move by 6 and 3 is still a click, while 6 and 4 starts a drag.
  if ((event->position().toPoint() - pressPoint_).manhattanLength() <
      QApplication::startDragDistance())
    return;
  // Cleared before the callback, so one press starts at most one drag even if the release never
  // reaches the list.
  pressed_ = false;
  if (TbxBarItem* item = SelectedItem(); item && OnDragItem) OnDragItem(*item);
}

void TbxCommandsListBox::mouseReleaseEvent(QMouseEvent* event) {
  pressed_ = false;
  QListWidget::mouseReleaseEvent(event);
}

void TbxCommandsListBox::focusInEvent(QFocusEvent* event) {
  QListWidget::focusInEvent(event);
  // Gives the keyboard a row to start from; through currentRowChanged this also calls OnClick.
  if (currentRow() < 0 && count() > 0) setCurrentRow(0);
}

void TbxCommandsListBox::paintEvent(QPaintEvent* event) {
  QListWidget::paintEvent(event);
  if (count() == 0) return;
  // Below the last entry the list shows the painter's background.
  const QRect last = visualItemRect(item(count() - 1));
  // The rectangle is in viewport coordinates, so scrolling is accounted for. A last row ending at
  // y 59 starts the fill at 60; its height reaches past the viewport, where painting is clipped.
  const QRect below(0, last.bottom() + 1, viewport()->width(), viewport()->height());
  if (below.top() >= viewport()->height()) return;
  QPainter painter(viewport());
  TDC dc(painter);
  dc.FillRect(TRect::FromQRect(below), Painter().GetBackgroundColor(false));
}
