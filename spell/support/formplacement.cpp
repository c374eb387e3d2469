/*
 * Works out where a window should go to stay on its monitor, and moves it there. The placement
 * rules are plain arithmetic on rectangles; the functions taking a widget feed them its screen and
 * its frame size, so title bar and borders count.
 */
#include "spell/support/formplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// Exclusive right and bottom edges, as the placement rules count them.
int RightEdge(const QRect& r) { return r.x() + r.width(); }
// QRect::bottom() would be one less, y + height - 1.
int BottomEdge(const QRect& r) { return r.y() + r.height(); }

QRect MonitorOf(const QWidget* form) {
  const QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect();
}

}  // namespace

QPoint ClampToMonitor(const QRect& monitor, const QSize& form, int x, int y) {
  x = std::max(x, monitor.x());
  y = std::max(y, monitor.y());
  if (x + form.width() > RightEdge(monitor)) x = RightEdge(monitor) - form.width();
  if (y + form.height() > BottomEdge(monitor)) y = BottomEdge(monitor) - form.height();
  return {x, y};
}

QPoint PlaceBesideRect(const QRect& monitor, const QRect& form, const QRect& rect, bool alignLeft,
                       bool aboveOrBelow) {
  int x = form.x(), y = form.y();
  if (alignLeft)
    x = rect.x() + form.width() <= RightEdge(monitor) ? rect.x() : RightEdge(monitor) - form.width();
  // With the monitor ending at 1000 and rect spanning 900 to 920, a form 200 high would reach
  // 1120, so it goes above, at 700.
  if (aboveOrBelow)
    y = BottomEdge(rect) + form.height() <= BottomEdge(monitor) ? BottomEdge(rect)
                                                                 : rect.y() - form.height();
  // Above may not fit either, so the result is still clamped.
  return ClampToMonitor(monitor, form.size(), x, y);
}

void ClampFormToMonitor(QWidget* form, int x, int y) {
  form->move(ClampToMonitor(MonitorOf(form), form->frameGeometry().size(), x, y));
}

void PlaceFormBesideRect(QWidget* form, const QRect& rect, bool alignLeft, bool aboveOrBelow) {
  form->move(PlaceBesideRect(MonitorOf(form), form->frameGeometry(), rect, alignLeft, aboveOrBelow));
}
