/*
 * Shows an image combo's entries in a list and hands the chosen row back to the combo. The
 * constructor fills and sizes the list, a delegate lets the combo draw and measure the rows, and
 * Run stores the result. Row numbers serve as entry indexes throughout, so the list has to keep
 * the combo's order.
 */
#include "barsext/items/imageselectdialog.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "barsext/items/imagecombo.h"
#include "look/dc.h"
#include "platform/style/sysmetrics.h"
#include "platform/text/wintext.h"

namespace {

// Rows drawn and measured by the combo.
class TComboEntryDelegate : public QStyledItemDelegate {
 public:
  TComboEntryDelegate(const TbxBarImageCombo& combo, QObject* parent)
      : QStyledItemDelegate(parent), combo_(combo) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    TDC dc(*painter);
    dc.SetFont(option.font);
    const TRect rect = TRect::FromQRect(option.rect);
    const TColor background = selected ? clHighlight : clWindow;
    dc.FillRect(rect, background);
    combo_.DrawItem(dc, rect, index.row(), background, selected ? clHighlightText : clWindowText);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int text = QFontMetrics(option.font).horizontalAdvance(index.data().toString());
    return {combo_.MeasureItemWidth(index.row(), text), combo_.MeasureItem(option.font)};
  }

 private:
  // Held by reference, so the combo must outlive the list that uses this delegate.
  const TbxBarImageCombo& combo_;
};

}  // namespace

TbxBarImageSelectDialog::TbxBarImageSelectDialog(TbxBarImageCombo& combo)
    : TbxBarSelectDialog(combo), combo_(combo), list_(new QListWidget(this)) {
  // The list is made the delegate's parent because setItemDelegate takes no ownership.
  list_->setItemDelegate(new TComboEntryDelegate(combo, list_));
  std::vector<int> widths;
  for (int i = 0; i < static_cast<int>(combo.Items().size()); ++i) {
    const QString text = wintext::ToQt(combo.Items()[i]);
    list_->addItem(text);
    widths.push_back(combo.MeasureItemWidth(i, QFontMetrics(font()).horizontalAdvance(text)));
  }
  list_->setCurrentRow(combo.ItemIndex());
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  // With 3 entries and a DropDownCount of 8 the list is 3 rows high; with 20 entries it is 8 and
  // scrolls.
  const int rows = std::min(static_cast<int>(combo.Items().size()), combo.DropDownCount);
  const int frame = 2 * list_->frameWidth();
  const int height =
      std::max(combo.MeasureItem(font()) * rows + frame, Margin() + 2 * ButtonHeight());
  const int width =
      combo.GetDropDownWidth(combo.Width(), widths, sysmetrics::GetSystemMetrics(SM_CXVSCROLL)) -
      4 + frame;
  Place(*list_, {width, height}, false);
}

bool TbxBarImageSelectDialog::Run() {
  // A cancelled dialog, or one accepted with no current row (-1, as in an empty list), leaves the
  // combo's entry unchanged.
  if (!RunModal() || list_->currentRow() < 0) return false;
  combo_.SetItemIndex(list_->currentRow());
  return true;
}
