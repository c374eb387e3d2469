#include "bars/window/floatingowner.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

// Lives as a child of the floating window: it goes with it. Follows the owner's window, which
// the owner may make anew before it shows, until it is on the screen (its first exposure).
class TOwnerShowWatch : public QObject {
 public:
  TOwnerShowWatch(QWidget& floating, QWidget& owner)
      : QObject(&floating), floating_(floating), owner_(&owner) {
    owner.installEventFilter(this);
    Follow(owner.windowHandle());
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched->isWidgetType()) {
      if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange)
        Follow(static_cast<QWidget*>(watched)->windowHandle());
    } else if (event->type() == QEvent::Expose && watched == window_ && window_->isExposed()) {
      if (owner_) owner_->removeEventFilter(this);
      window_->removeEventFilter(this);
      QMetaObject::invokeMethod(
          this,
          [this] {
            ShowOver();
            deleteLater();
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  void Follow(QWindow* window) {
    if (!window || window == window_) return;
    if (window_) window_->removeEventFilter(this);
    window_ = window;
    window_->installEventFilter(this);
  }

  void ShowOver() {
    if (!window_ || !owner_ || owner_->windowHandle() != window_) return;
    if (floating_.parentWidget() != owner_ || !floating_.isWindow() || !floating_.isVisible())
      return;
    if (floating_.windowHandle()) floating_.windowHandle()->setTransientParent(window_);
    // Mapped again now that the owner is: a window manager that took the bar before learns only
    // now that the bar belongs to the owner, and keeps it above.
    floating_.hide();
    floating_.show();
    floating_.raise();
  }

  QWidget& floating_;
  QPointer<QWidget> owner_;
  QPointer<QWindow> window_;
};

}  // namespace

void KeepAboveOwnerOnceShown(QWidget& floating) {
  QWidget* owner = floating.parentWidget();
  if (!floating.isWindow() || !owner) return;
  if (owner->windowHandle() && owner->windowHandle()->isExposed()) return;
  for (QObject* child : floating.children())
    if (dynamic_cast<TOwnerShowWatch*>(child)) return;
  new TOwnerShowWatch(floating, *owner);
}
