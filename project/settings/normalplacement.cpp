#include "project/settings/normalplacement.h"

#include <QEvent>
#include <QWidget>

namespace {

constexpr const char* kFollowerName = "NormalPlacement";

}  // namespace

TNormalPlacement::TNormalPlacement(QWidget& window)
    : QObject(&window), window_(window), placement_(window.pos(), window.size()) {
  setObjectName(kFollowerName);
  window.installEventFilter(this);
}

void TNormalPlacement::Follow(QWidget& window) {
  if (!FollowerOf(window)) new TNormalPlacement(window);  // owned by the window
}

std::optional<QRect> TNormalPlacement::Of(const QWidget& window) {
  if (InNormalState(window)) return QRect(window.pos(), window.size());
  if (const TNormalPlacement* follower = FollowerOf(window)) return follower->placement_;
  return std::nullopt;
}

const TNormalPlacement* TNormalPlacement::FollowerOf(const QWidget& window) {
  return window.findChild<TNormalPlacement*>(kFollowerName, Qt::FindDirectChildrenOnly);
}

bool TNormalPlacement::InNormalState(const QWidget& window) {
  return !(window.windowState() &
           (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

bool TNormalPlacement::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // A window manager may report the new state before or after the new geometry: the change
  // back to the normal state takes the geometry once more.
  if (watched == &window_ && InNormalState(window_) &&
      (type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowStateChange))
    placement_ = QRect(window_.pos(), window_.size());
  return false;
}
