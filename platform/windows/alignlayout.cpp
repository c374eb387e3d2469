/*
 * Keeps the items in the order they were added, which decides who lies nearest the edge among
 * children of one alignment. Both the minimum size and the placing read each widget's present
 * size, not its size hint. Changing the list or an alignment through the layout's own methods only
 * invalidates; the children move when Qt next calls setGeometry.
 */
#include "platform/windows/alignlayout.h"

#include <QWidget>

TAlignLayout::TAlignLayout(QWidget* parent) : QLayout(parent) { setContentsMargins(0, 0, 0, 0); }

// The layout owns its items, not the widgets they wrap.
TAlignLayout::~TAlignLayout() {
  for (const TEntry& entry : items_) delete entry.Item;
}

void TAlignLayout::AddWidget(QWidget* widget, TAlign align) {
  addChildWidget(widget);
  items_.push_back({new QWidgetItem(widget), align});
  invalidate();
}

void TAlignLayout::SetAlign(QWidget* widget, TAlign align) {
  for (TEntry& entry : items_)
    if (entry.Item->widget() == widget) entry.Align = align;
  invalidate();
}

TAlign TAlignLayout::AlignOf(const QWidget* widget) const {
  for (const TEntry& entry : items_)
    if (entry.Item->widget() == widget) return entry.Align;
  return TAlign::None;
}

// An item added through Qt's general interface has no alignment, so its widget stays put until
// SetAlign gives it one.
void TAlignLayout::addItem(QLayoutItem* item) { items_.push_back({item, TAlign::None}); }

QLayoutItem* TAlignLayout::itemAt(int index) const {
  return index >= 0 && index < count() ? items_[index].Item : nullptr;
}

// The item passes to the caller, who must delete it.
QLayoutItem* TAlignLayout::takeAt(int index) {
  if (index < 0 || index >= count()) return nullptr;
  QLayoutItem* item = items_[index].Item;
  items_.erase(items_.begin() + index);
  return item;
}

QSize TAlignLayout::sizeHint() const { return minimumSize(); }

// A top child 30 high, a bottom one 20 high and a left one 100 wide give 100 x 50; client children
// add nothing.
QSize TAlignLayout::minimumSize() const {
  int width = 0, height = 0;
  for (const TEntry& entry : items_) {
    const QWidget* widget = entry.Item->widget();
    if (!widget || widget->isHidden()) continue;
    if (entry.Align == TAlign::Top || entry.Align == TAlign::Bottom) height += widget->height();
    if (entry.Align == TAlign::Left || entry.Align == TAlign::Right) width += widget->width();
  }
  return {width, height};
}

void TAlignLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  QRect rest = rect;
  // Top and bottom come first and so take the full width; the side ones get the height left
  // between them.
  for (const TAlign align : {TAlign::Top, TAlign::Bottom, TAlign::Left, TAlign::Right}) {
    for (const TEntry& entry : items_) {
      QWidget* widget = entry.Item->widget();
      if (entry.Align != align || !widget || widget->isHidden()) continue;
      const int h = widget->height();
      const int w = widget->width();
      switch (align) {
        case TAlign::Top:
          widget->setGeometry(rest.left(), rest.top(), rest.width(), h);
          rest.setTop(rest.top() + h);
          break;
        case TAlign::Bottom:
          // QRect::bottom() is the last row inside, hence the + 1: with rows 0 to 99 and h = 20
          // the child starts at 80 and the rest ends at 79.
          widget->setGeometry(rest.left(), rest.bottom() + 1 - h, rest.width(), h);
          rest.setBottom(rest.bottom() - h);
          break;
        case TAlign::Left:
          widget->setGeometry(rest.left(), rest.top(), w, rest.height());
          rest.setLeft(rest.left() + w);
          break;
        default:
          widget->setGeometry(rest.right() + 1 - w, rest.top(), w, rest.height());
          rest.setRight(rest.right() - w);
          break;
      }
    }
  }
  // Last, once the edges have taken their share; several client children get the same rectangle
  // and overlap.
  for (const TEntry& entry : items_)
    if (QWidget* widget = entry.Item->widget();
        entry.Align == TAlign::Client && widget && !widget->isHidden())
      widget->setGeometry(rest);
}
