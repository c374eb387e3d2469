/*
 * Shows the manager's bars as a list with a check square per row that reflects and switches a
 * bar's visibility. Rows hold a pointer to their bar, and the delegate reads caption, visibility
 * and closability from it at paint time, so a listed bar must outlive its row. Mouse and keyboard
 * input meet in Toggle, while OnClick reports selection changes and presses.
 */
#include "barsext/customize/toolbarchecklist.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "bars/model/bar.h"
#include "barsext/customize/listentry.h"
#include "look/dc.h"
#include "look/drawtextflags.h"

namespace {

// A push-button check box: sunken while checked, with its mark grey when inactive.
void DrawCheckBox(TDC& dc, const TRect& square, bool checked, bool active) {
  TRect face = dc.DrawEdge(square.Inflated(-1, -1), checked ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  dc.FillRect(face, clBtnFace);
  if (!checked) return;
  const TColor mark = active ? clBtnText : clBtnShadow;
  // The mark is six vertical strokes. For a face at 2,2 sized 11 by 11, x is 4 and y is 6; the
  // strokes start at heights 6, 7, 8 and then 7, 6, 5, forming the short falling and the longer
  // rising arm.
  const int x = face.Left + face.Width() / 2 - 3, y = face.Top + face.Height() / 2 - 1;
  for (int i = 0; i < 3; ++i) {
    dc.Line(x + i, y + i, x + i, y + i + 3, mark);
    dc.Line(x + 3 + i, y + 1 - i, x + 3 + i, y + 4 - i, mark);
  }
}

class TCheckListDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    TbxBar* bar = EntryObject<TbxBar>(index);
    if (!bar) return;
    TDC dc(*painter);
    dc.SetFont(option.font);
    const TRect rect = TRect::FromQRect(option.rect);
    // The square is as wide as the row is high; CheckSquare uses the same rule for hit testing, so
    // the two must change together.
    const int square = rect.Height();
    DrawCheckBox(dc, {rect.Left, rect.Top, rect.Left + square, rect.Bottom}, bar->Visible(),
                 bar->CanClose());
    const bool selected = option.state & QStyle::State_Selected;
    TRect text{rect.Left + square, rect.Top, rect.Right, rect.Bottom};
    dc.FillRect(text, selected ? clHighlight : clWindow);
    text.Left += 2;
    dc.DrawText(bar->Caption(), text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX,
                selected ? clHighlightText : clWindowText);
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    // Two pixels above the font height: a 16-pixel font gives an 18-pixel row and thus an 18 by 18
    // square.
    return {0, option.fontMetrics.height() + 2};
  }
};

}  // namespace

TbxToolbarCheckList::TbxToolbarCheckList(QWidget* parent) : QListWidget(parent) {
  setItemDelegate(new TCheckListDelegate(this));
  setUniformItemSizes(true);
  // Covers keyboard moves and changes made by code, which involve no mouse press.
  connect(this, &QListWidget::currentRowChanged, this, [this] {
    if (OnClick) OnClick();
  });
}

void TbxToolbarCheckList::AddBar(TbxBar& bar) { AddEntry(*this, bar.Caption(), &bar); }

TbxBar* TbxToolbarCheckList::BarAt(int row) const { return EntryObject<TbxBar>(*this, row); }

int TbxToolbarCheckList::RowOf(const TbxBar& bar) const {
  for (int row = 0; row < count(); ++row)
    if (BarAt(row) == &bar) return row;
  return -1;
}

QRect TbxToolbarCheckList::CheckSquare(int row) const {
  const QRect rect = visualItemRect(item(row));
  return {rect.left(), rect.top(), rect.height(), rect.height()};
}

// A bar that cannot be closed answers with a beep and keeps its state, in either direction.
void TbxToolbarCheckList::Toggle(int row) {
  TbxBar* bar = BarAt(row);
  if (!bar) return;
  if (!bar->CanClose()) {
    QApplication::beep();
    return;
  }
  bar->SetVisible(!bar->Visible());
  viewport()->update(CheckSquare(row));
}

void TbxToolbarCheckList::mousePressEvent(QMouseEvent* event) {
  QListWidget::mousePressEvent(event);
  const int row = indexAt(event->position().toPoint()).row();
  if (event->button() == Qt::LeftButton && row >= 0 &&
      CheckSquare(row).contains(event->position().toPoint()))
    Toggle(row);
  // Runs after a possible toggle, so the handler sees the new visibility. A press that also moves
  // the current row has already called it once through currentRowChanged.
  if (OnClick) OnClick();
}

void TbxToolbarCheckList::mouseDoubleClickEvent(QMouseEvent* event) {
  const int row = indexAt(event->position().toPoint()).row();
  // The whole row reacts, not just the square. On the square the first press has already toggled,
  // so a double click there restores the original state.
  if (event->button() == Qt::LeftButton && row >= 0) Toggle(row);
}

void TbxToolbarCheckList::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space && currentRow() >= 0) {
    Toggle(currentRow());
    // Space is consumed here and does not reach the base list's own key handling.
    return;
  }
  QListWidget::keyPressEvent(event);
}
