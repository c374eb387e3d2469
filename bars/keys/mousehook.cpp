#include "bars/keys/mousehook.h"

#include <QMouseEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QWidget>

#include "bars/menuanimator.h"
#include "bars/window/barchain.h"
#include "bars/window/barcontrol.h"

namespace {

bool IsRelease(QEvent::Type type) {
  return type == QEvent::MouseButtonRelease || type == QEvent::NonClientAreaMouseButtonRelease;
}

// A window of the chain (the head and the windows it was opened from) or a direct child of one.
bool InsideChain(const TCustombxBarControl& head, const QWidget& widget) {
  for (const TCustombxBarControl* bar = &head; bar; bar = bar->ParentBar())
    if (&widget == bar || widget.parentWidget() == bar) return true;
  return false;
}

bool OverItemControl(const TCustombxBarControl& head, const QWidget& widget) {
  const auto* bar = qobject_cast<const TCustombxBarControl*>(&widget);
  if (bar && bar->SelectedControl()) return true;
  return QWidget::mouseGrabber() && head.SelectedControl();
}

bool ClosesChain(const TCustombxBarControl& head, const QWidget& widget, const QMouseEvent& event) {
  if (InsideChain(head, widget)) return false;
  if (!IsRelease(event.type())) return true;
  return event.button() == Qt::LeftButton && !OverItemControl(head, widget) &&
         !TbxMenuAnimator::Instance().AnimatingMenu() && !head.IsCustomizing() &&
         (head.IsToolbar() || head.ParentBar());
}

}  // namespace

bool TMouseHook::MouseEvent(QWidget& receiver, const QMouseEvent& event) {
  if (reentered_ || !ActiveBarControl()) return false;
  reentered_ = true;
  const auto leave = qScopeGuard([this] { reentered_ = false; });
  TCustombxBarControl* head = ActiveBarControl();
  if (IsRelease(event.type()) && event.button() != Qt::LeftButton &&
      !OverItemControl(*head, receiver) && !InsideChain(*head, receiver))
    return true;
  const QPointer<QWidget> target(&receiver);
  for (; head && ClosesChain(*head, receiver, event); head = ActiveBarControl()) {
    head->HideAll();
    if (ActiveBarControl() == head || !target) break;
  }
  return !target || !target->isVisible();
}
