/*
 * Works out the dialog's top-left corner from rectangles alone and moves no window itself.
 * PlaceByControl takes the first side of the control with room, while KeepOffSelection decides
 * whether to move and along which axis.
 */
#include "spell/checker/dialogplacement.h"

#include "spell/support/formplacement.h"

namespace {

// One past the last pixel, where QRect::right() would give the last one, so an exact fit passes: a
// control ending at 700 and a dialog 300 wide fit a monitor ending at 1000.
int RightEdge(const QRect& r) { return r.x() + r.width(); }
int BottomEdge(const QRect& r) { return r.y() + r.height(); }

}  // namespace

bool PlaceByControl(const QRect& monitor, const QSize& dialog, const QRect& control,
                    bool centreWhenNoRoom, QPoint& place) {
  const int w = dialog.width(), h = dialog.height();
  if (BottomEdge(control) + h <= BottomEdge(monitor))
    place = {control.x(), BottomEdge(control)};
  else if (RightEdge(control) + w <= RightEdge(monitor))
    place = {RightEdge(control), control.y()};
  else if (control.y() - h >= monitor.y())
    place = {control.x(), control.y() - h};
  else if (control.x() - w >= monitor.x())
    place = {control.x() - w, control.y()};
  else if (centreWhenNoRoom)
    place = {control.x() + control.width() / 2 - w / 2, control.y() + control.height() / 2 - h / 2};
  else
    return false;
  // The tests above look at one direction each, so a dialog that fits below may still stick out
  // sideways.
  place = ClampToMonitor(monitor, dialog, place.x(), place.y());
  return true;
}

QPoint KeepOffSelection(const QRect& monitor, const QRect& dialog, const QRect& selection,
                        TSpellDialogAvoidPos avoid) {
  const bool overlap = dialog.intersects(selection);
  bool move = false, horizontal = true;
  switch (avoid) {
    case saNone:
      break;
    case saAvoid:
      move = overlap;
      break;
    case saMove:
      move = true;
      break;
    case saAvoidUpDown:
      move = overlap;
      horizontal = false;
      break;
    case saMoveUpDown:
      move = true;
      horizontal = false;
      break;
  }
  if (!move) return dialog.topLeft();
  return PlaceBesideRect(monitor, dialog, selection, horizontal, true);
}
