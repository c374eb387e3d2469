#include "bars/access/barevents.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "bars/controls/itemcontrol.h"
#include "bars/window/barchain.h"
#include "bars/window/barcontrol.h"

namespace {

QPointer<QWidget>& MenuModeRoot() {
  static QPointer<QWidget> root;
  return root;
}

void Send(QObject* object, QAccessible::Event type) {
  QAccessibleEvent event(object, type);
  QAccessible::updateAccessibility(&event);
}

void SendStates(QObject* object, QAccessible::State changed) {
  QAccessibleStateChangeEvent event(object, changed);
  QAccessible::updateAccessibility(&event);
}

QAccessible::State SelectionStates() {
  QAccessible::State states;
  states.focused = true;
  states.selected = true;
  states.hotTracked = true;
  return states;
}

}  // namespace

void AccessSelectionMoved(QWidget&, TbxBarItemControl* old, TbxBarItemControl* now, bool menuMode) {
  if (!QAccessible::isActive()) return;
  if (old) SendStates(old, SelectionStates());
  if (!now) return;
  SendStates(now, SelectionStates());
  if (menuMode) Send(now, QAccessible::Focus);
}

void AccessMenuModeStarted(QWidget& window) {
  MenuModeRoot() = &window;
  if (QAccessible::isActive()) Send(&window, QAccessible::MenuStart);
}

void AccessMenuModeEnded() {
  QWidget* root = MenuModeRoot().data();
  MenuModeRoot() = nullptr;
  if (!root || !QAccessible::isActive()) return;
  Send(root, QAccessible::MenuEnd);
  // The keys go back to the widget that had them: a screen reader leaves the vanished item.
  if (QWidget* focus = QApplication::focusWidget()) Send(focus, QAccessible::Focus);
}

void AccessMenuWindowShown(QWidget& window, TbxBarItemControl* opener, bool shown) {
  if (!QAccessible::isActive()) return;
  Send(&window, shown ? QAccessible::PopupMenuStart : QAccessible::PopupMenuEnd);
  if (opener) AccessOpenerExpandedChanged(*opener);
  // A menu closed in menu mode (Escape, Left): the focus is on the item selected in the window
  // that heads the chain now, the title or the item that opened the menu. A menu that closes as
  // the selection moves on leaves the focus to the next item.
  TCustombxBarControl* head = ActiveBarControl();
  if (!shown && head && head != &window && head->SelectedControl() && !head->SelectionMoving())
    Send(head->SelectedControl(), QAccessible::Focus);
}

void AccessOpenerExpandedChanged(TbxBarItemControl& opener) {
  if (!QAccessible::isActive()) return;
  QAccessible::State expanded;
  expanded.expanded = true;
  expanded.collapsed = true;
  SendStates(&opener, expanded);
}

void AccessControlStateChanged(TbxBarItemControl& control, QAccessible::State changed) {
  if (QAccessible::isActive()) SendStates(&control, changed);
}

void AccessControlNameChanged(TbxBarItemControl& control) {
  if (QAccessible::isActive()) Send(&control, QAccessible::NameChanged);
}

void AccessChildrenChanged(QWidget& window) {
  if (QAccessible::isActive()) Send(&window, QAccessible::ObjectReorder);
}
