/*
 * Turns mouse, key and short-cut input into calls on the popup-menu links of the manager that
 * belongs to the widget's form. Each entry point gets the links through LinksOf, which gives none
 * without a manager or while it is customizing, and the input then counts as not handled.
 */
#include "bars/hints/popuplinkevents.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QWidget>

#include "bars/hints/popupmenulinks.h"
#include "bars/model/manager.h"
#include "bars/model/managerlist.h"

namespace {

constexpr TKeyCode kF10 = VK_F1 + 9;

// The control a widget stands for: a scroll area's viewport is part of the area.
QWidget* ControlOf(QWidget& widget) {
  // A click in a text edit arrives at its viewport, while a link names the edit itself.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget.parentWidget()))
    if (area->viewport() == &widget) return area;
  return &widget;
}

TbxBarPopupMenuLinks* LinksOf(const QWidget& control) {
  TbxBarManager* manager = GetBarManagerOfForm(control.window());
  return manager && !manager->IsCustomizing() ? &manager->PopupMenuLinks() : nullptr;
}

}  // namespace

namespace popuplinks {

bool MouseRelease(QWidget& receiver, const QMouseEvent& event) {
  if (event.button() != Qt::RightButton) return false;
  QWidget* control = ControlOf(receiver);
  TbxBarPopupMenuLinks* links = LinksOf(*control);
  // Without an enabled control that a link serves, the release is reported as not taken.
  if (!links || !control->isEnabled() || !links->Serves(control)) return false;
  // Also a refused menu keeps the release from the control's parents, which would ask again.
  links->Popup(control, control, event.globalPosition().toPoint());
  return true;
}

bool ContextMenuKey(QWidget& focused, TKeyCode key, TShiftState shift, bool down) {
  // The menu key counts on its release, F10 on its press and only with Shift as the sole modifier.
  const bool request = (key == VK_APPS && !down) || (key == kF10 && down && shift == ssShift);
  if (!request) return false;
  TbxBarPopupMenuLinks* links = LinksOf(focused);
  // The point (-1, -1) makes Popup open the menu at the caret.
  return links && links->Popup(&focused, &focused, {-1, -1});
}

bool ShortCut(QWidget& focused, TShortCut shortCut) {
  TbxBarPopupMenuLinks* links = LinksOf(focused);
  return links && links->DoShortCut(&focused, shortCut);
}

bool SwallowsContextMenu(QWidget& receiver) {
  QWidget* control = ControlOf(receiver);
  const TbxBarPopupMenuLinks* links = LinksOf(*control);
  return links && links->Serves(control);
}

}  // namespace popuplinks
