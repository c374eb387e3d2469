#include "bars/window/floatingowner.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

// Lives as a child of the floating window: it goes with it.
class TOwnerShowWatch : public QObject {
 public:
  TOwnerShowWatch(QWidget& floating, QWidget& owner) : QObject(&floating), floating_(floating) {
    owner.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    watched->removeEventFilter(this);
    // Queued: the owner's window is mapped after its show event.
    QPointer<QWidget> owner = static_cast<QWidget*>(watched);
    QMetaObject::invokeMethod(
        this,
        [this, owner] {
          RaiseOver(owner);
          deleteLater();
        },
        Qt::QueuedConnection);
    return false;
  }

 private:
  void RaiseOver(QWidget* owner) {
    if (!owner || !floating_.isWindow() || !floating_.isVisible()) return;
    if (floating_.parentWidget() != owner) return;
    if (floating_.windowHandle() && owner->windowHandle())
      floating_.windowHandle()->setTransientParent(owner->windowHandle());
    floating_.raise();
  }

  QWidget& floating_;
};

}  // namespace

void KeepAboveOwnerOnceShown(QWidget& floating) {
  QWidget* owner = floating.parentWidget();
  if (!floating.isWindow() || !owner || owner->isVisible()) return;
  if (floating.findChild<TOwnerShowWatch*>(QString(), Qt::FindDirectChildrenOnly)) return;
  new TOwnerShowWatch(floating, *owner);
}
