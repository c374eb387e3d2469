// Every dialog of the program: Tab walks its controls as they are drawn, top to bottom and left
// to right, on each of its pages.
#include <gtest/gtest.h>

#include <string>

#include "tests/shell/everyform.h"

namespace shelltest {
namespace {

// The controls Tab stops at (disabled ones too: they take part once enabled), in the order Tab
// takes them, as QWidget::focusNextPrevChild walks the focus chain.
QList<QWidget*> TabStops(QWidget& window) {
  QList<QWidget*> stops;
  for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain()) {
    if (w->window() != &window || !w->isVisibleTo(&window) || w->focusProxy()) continue;
    if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) stops.push_back(w);
  }
  return stops;
}

QRect Place(QWidget* w, QWidget& window) {
  return QRect(w->mapTo(&window, QPoint(0, 0)), w->size());
}

// Tab may go right along a row, down to a later row, or up to a column of its own on the right
// (the buttons beside a form); it never goes back left or up to the left.
bool GoesBack(const QRect& from, const QRect& to) {
  const bool sameRow = to.top() < from.bottom() && from.top() < to.bottom();
  if (sameRow) return to.left() < from.left() && to.right() < from.right();
  return to.bottom() <= from.top() && to.left() < from.right();
}

// Tab goes round the stops once: one step of the round goes back to its start, no other does.
void ExpectReadingOrder(QWidget& window) {
  const QList<QWidget*> stops = TabStops(window);
  std::string backs;
  int count = 0;
  for (qsizetype i = 0; i < stops.size(); ++i) {
    QWidget* from = stops[i];
    QWidget* to = stops[(i + 1) % stops.size()];
    if (from->isAncestorOf(to) || to->isAncestorOf(from)) continue;
    if (!GoesBack(Place(from, window), Place(to, window))) continue;
    ++count;
    backs += std::string(" ") + from->objectName().toStdString() + " -> " +
             to->objectName().toStdString() + ";";
  }
  EXPECT_LE(count, 1) << "Tab goes back:" << backs;
}

class InPassingTabOrder : public EveryFormTest {};

TEST_F(InPassingTabOrder, EveryDialogTabsAsItIsDrawn) {
  OnEveryShownForm(*form, checker, browse, [](QWidget& window) {
    ExpectReadingOrder(window);
    OnEveryPage(window, [&] { ExpectReadingOrder(window); });
  });
}

}  // namespace
}  // namespace shelltest
