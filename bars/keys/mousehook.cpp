#include "bars/keys/mousehook.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QWidget>

#include "bars/keys/pressreplay.h"
#include "bars/menu/menuanimator.h"
#include "bars/window/barchain.h"
#include "bars/window/barcontrol.h"

namespace {

bool IsPress(QEvent::Type type) {
  return type == QEvent::MouseButtonPress || type == QEvent::NonClientAreaMouseButtonPress;
}

bool IsRelease(QEvent::Type type) {
  return type == QEvent::MouseButtonRelease || type == QEvent::NonClientAreaMouseButtonRelease;
}

// A window of the chain (the head and the windows it was opened from) or a direct child of one.
// `widget` is nullptr when the pointer is over no widget of the application.
bool InsideChain(const TCustombxBarControl& head, const QWidget* widget) {
  if (!widget) return false;
  for (const TCustombxBarControl* bar = &head; bar; bar = bar->MenuMode().ParentBar())
    if (widget == bar || widget->parentWidget() == bar) return true;
  return false;
}

bool OverItemControl(const TCustombxBarControl& head, const QWidget* widget) {
  const auto* bar = qobject_cast<const TCustombxBarControl*>(widget);
  if (bar && bar->SelectedControl()) return true;
  return QWidget::mouseGrabber() && head.SelectedControl();
}

bool ClosesChain(const TCustombxBarControl& head, const QWidget* widget, const QMouseEvent& event) {
  if (InsideChain(head, widget)) return false;
  if (!IsRelease(event.type())) return true;
  return event.button() == Qt::LeftButton && !OverItemControl(head, widget) &&
         !TbxMenuAnimator::Instance().AnimatingMenu() && !head.IsCustomizing() &&
         (head.IsToolbar() || head.MenuMode().ParentBar());
}

// The widget an event is for: the one under the pointer when a popup of the chain takes an
// event outside itself; nullptr when the pointer is over none of the application's widgets.
QWidget* EventWidget(QWidget& receiver, const QMouseEvent& event) {
  if (receiver.windowType() != Qt::Popup || receiver.rect().contains(event.position().toPoint()))
    return &receiver;
  return QApplication::widgetAt(event.globalPosition().toPoint());
}

void SwitchOffPopupReplay() {
  for (TCustombxBarControl* bar = ActiveBarControl(); bar; bar = bar->MenuMode().PrevActive())
    if (bar->windowType() == Qt::Popup) bar->setAttribute(Qt::WA_NoMouseReplay);
}

}  // namespace

bool TMouseHook::MouseEvent(QWidget& receiver, const QMouseEvent& event) {
  if (reentered_ || !ActiveBarControl()) return false;
  reentered_ = true;
  const auto leave = qScopeGuard([this] { reentered_ = false; });
  const QPointer<QWidget> target = EventWidget(receiver, event);
  const bool fromPopup = target != &receiver;
  TCustombxBarControl* head = ActiveBarControl();
  const bool outside = !OverItemControl(*head, target) && !InsideChain(*head, target);
  if (IsRelease(event.type()) && event.button() != Qt::LeftButton && outside) return true;
  if (fromPopup && IsPress(event.type()) && outside) SwitchOffPopupReplay();
  bool closed = false;
  for (; head && ClosesChain(*head, target, event); head = ActiveBarControl()) {
    closed = true;
    head->HideAll();
    if (ActiveBarControl() == head) break;
  }
  // The popup's event is the closing press: the widget under the pointer gets it instead.
  if (fromPopup) {
    if (closed && target && IsPress(event.type())) ReplayPress(*target, event);
    return closed;
  }
  return !target || !target->isVisible();
}
