/*
 * Finds the links that serve a control and opens their menu or runs a short cut through it.
 * ForServingLinks walks from the control up to its window and stops at the first link whose
 * callback answers; Serves, DoShortCut and Popup differ only in that callback. In the last two,
 * OnAction runs first and can refuse.
 */
#include "bars/hints/popupmenulinks.h"

#include <QVariant>
#include <QWidget>

#include "bars/menu/popupmenu.h"
#include "bars/model/links.h"
#include "bars/model/manager.h"

namespace {

constexpr QPoint kKeyboardPoint{-1, -1};

// The caret of a text control in its coordinates; (0, 0) without one.
QPoint CaretPos(QWidget& window) {
  // Widgets that take no text input have no caret to ask for, so the menu opens at their top left
  // corner.
  if (!window.testAttribute(Qt::WA_InputMethodEnabled)) return {};
  const QVariant caret = window.inputMethodQuery(Qt::ImCursorRectangle);
  return caret.isValid() ? caret.toRect().topLeft() : QPoint();
}

template <class T>
T* NamedIn(QWidget* form, const QObject* source) {
  // Without a name, findChild would match any child of the type.
  if (!form || !source || source->objectName().isEmpty()) return nullptr;
  return form->findChild<T*>(source->objectName());
}

}  // namespace

void TbxBarPopupMenuLink::SetControl(QWidget* value) {
  control_ = value && value->window() == manager_.OwnerForm() ? value : nullptr;
}

void TbxBarPopupMenuLink::Assign(const TbxBarPopupMenuLink& source) {
  QWidget* form = manager_.OwnerForm();
  SetControl(NamedIn<QWidget>(form, source.Control()));
  SetPopupMenu(NamedIn<TbxBarPopupMenu>(form, source.PopupMenu()));
  ProcessChildren = source.ProcessChildren;
}

TbxBarPopupMenuLink& TbxBarPopupMenuLinks::Add() {
  links_.push_back(std::make_unique<TbxBarPopupMenuLink>(manager_));
  return *links_.back();
}

void TbxBarPopupMenuLinks::Delete(int index) { links_.erase(links_.begin() + index); }

bool TbxBarPopupMenuLinks::ForServingLinks(
    const QWidget* control, const std::function<bool(TbxBarPopupMenuLink&)>& tryLink) const {
  bool own = true;
  // Ends at the top-level window, so a dialog does not use links of the form that is its parent.
  for (const QWidget* w = control; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
    // A link on a panel with ProcessChildren off serves the panel but not a button inside it. A
    // link that does not answer lets the search go on to later links and parents.
    for (const auto& link : links_)
      if (link->Control() == w && (own || link->ProcessChildren) && tryLink(*link)) return true;
    own = false;
  }
  return false;
}

bool TbxBarPopupMenuLinks::Serves(const QWidget* control) const {
  return ForServingLinks(control, [](TbxBarPopupMenuLink&) { return true; });
}

bool TbxBarPopupMenuLinks::DoShortCut(QWidget* control, TShortCut shortCut) {
  return ForServingLinks(control, [shortCut](TbxBarPopupMenuLink& link) {
    bool allowPopup = link.PopupMenu() != nullptr;
    int x = -1, y = -1;
    if (link.OnAction) link.OnAction(link, x, y, false, allowPopup);
    // The menu is read again because the handler may have set or removed it.
    return allowPopup && link.PopupMenu() && link.PopupMenu()->ItemLinks().DoShortCut(shortCut);
  });
}

bool TbxBarPopupMenuLinks::Popup(QWidget* control, QWidget* window, QPoint point) {
  if (!window) return false;
  return ForServingLinks(control, [this, window, point](TbxBarPopupMenuLink& link) {
    return PopupLink(link, window, point);
  });
}

bool TbxBarPopupMenuLinks::PopupLink(TbxBarPopupMenuLink& link, QWidget* window, QPoint point) {
  const bool clickedByMouse = point != kKeyboardPoint;
  const QPoint p = clickedByMouse ? window->mapFromGlobal(point) : CaretPos(*window);
  QWidget* control = link.Control();
  // Goes through screen coordinates: a caret at (10, 5) in an edit placed at (30, 40) in the
  // linked panel becomes (40, 45).
  QPoint inControl = control->mapFromGlobal(window->mapToGlobal(p));
  bool allowPopup = link.PopupMenu() != nullptr;
  if (link.OnAction) {
    int x = inControl.x(), y = inControl.y();
    link.OnAction(link, x, y, clickedByMouse, allowPopup);
    inControl = {x, y};
  }
  TbxBarPopupMenu* menu = link.PopupMenu();
  // A refusal returns false, so the next serving link is tried. If the handler allows the popup
  // but no menu is set, the request still counts as answered. The control is checked again because
  // the handler may have cleared it.
  if (!allowPopup || !menu || !link.Control()) return allowPopup;
  const QPoint screen = link.Control()->mapToGlobal(inControl);
  if (window->isEnabled()) window->setFocus(Qt::PopupFocusReason);
  menu->Popup(screen);
  return true;
}
