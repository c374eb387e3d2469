/*
 * Reports the gap in front of a control as a separator, with its place worked out from the bar's
 * layout at each call. Both the window and the control are held weakly, and without either the
 * rectangle is empty.
 */
#include "bars/access/accessibleseparator.h"

#include <QWidget>
#include <QWindow>

#include "bars/window/barcontrol.h"

TbxAccessibleSeparator::TbxAccessibleSeparator(QWidget& window, TbxBarItemControl& next)
    : window_(&window), next_(&next) {}

QWindow* TbxAccessibleSeparator::window() const {
  return window_ ? window_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* TbxAccessibleSeparator::parent() const {
  return window_ ? QAccessible::queryAccessibleInterface(window_) : nullptr;
}

QRect TbxAccessibleSeparator::rect() const {
  auto* bar = qobject_cast<TCustombxBarControl*>(window_.data());
  if (!bar || !next_) return {};
  // The space between the control's rectangle with its group separator and without.
  const QRect withGroup = bar->GetItemRectEx(next_, true).ToQRect();
  const QRect item = bar->GetItemRect(next_).ToQRect();
  const int size = bar->GetSeparatorSize();
  QRect gap = withGroup;
  if (bar->IsMenuWindow() || bar->IsVertical()) {
    // If the group rectangle adds nothing, the gap is taken from the separator size: an item top
    // of 40 and a size of 6 give rows 34 to 39.
    if (withGroup == item) gap.setTop(item.top() - size);
    gap.setBottom(item.top() - 1);
  } else {
    if (withGroup == item) gap.setLeft(item.left() - size);
    gap.setRight(item.left() - 1);
  }
  // The bar's item rectangles are relative to its client origin, so they are shifted before the
  // mapping to the screen.
  gap.translate(bar->ClientOrigin());
  return gap.isValid() ? QRect(bar->mapToGlobal(gap.topLeft()), gap.size()) : QRect();
}

QAccessible::State TbxAccessibleSeparator::state() const {
  QAccessible::State s;
  s.invalid = !isValid();
  s.invisible = !window_ || !window_->isVisible();
  return s;
}
