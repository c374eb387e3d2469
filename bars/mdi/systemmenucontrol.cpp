/*
 * Draws the child's icon over the bar's background and closes the child on a double click,
 * reaching it through the item at each call, since the child can be gone before the control.
 */
#include "bars/mdi/systemmenucontrol.h"

#include <QIcon>
#include <QMdiSubWindow>
#include <QPointer>

#include "bars/controls/itemcontrolparent.h"
#include "bars/mdi/systemmenuitem.h"
#include "look/dc.h"
#include "platform/style/sysmetrics.h"

bool TSystemMenuSubItemControl::CanSelect() const { return !Parent().IsCustomizing(); }

int TSystemMenuSubItemControl::GetHeight() const {
  return sysmetrics::GetSystemMetrics(SM_CYSMICON);
}

int TSystemMenuSubItemControl::GetWidth() const {
  return sysmetrics::GetSystemMetrics(SM_CXSMICON);
}

void TSystemMenuSubItemControl::Paint(TDC& dc, const TRect& rect, TbxPaintType) {
  const TbxPaintedBar& bar = Parent().PaintedBar();
  bar.DrawBackground(dc, rect, bar.BackgroundBrush());
  const auto* item = qobject_cast<const TSystemMenuSubItem*>(Item());
  if (!item || !item->Child()) return;
  // A pixmap smaller than asked for is stretched to the whole rectangle.
  const QRect target = rect.ToQRect();
  dc.Painter().drawPixmap(target, item->Child()->windowIcon().pixmap(target.size()));
}

void TSystemMenuSubItemControl::DblClick() {
  const auto* item = qobject_cast<const TSystemMenuSubItem*>(Item());
  // Taken before the menu chain closes, so nothing of the item is needed afterwards; the guarded
  // pointer turns null if the child goes meanwhile.
  const QPointer<QMdiSubWindow> child = item ? item->Child() : nullptr;
  Parent().CloseMenuChain();
  if (child) child->close();
}
