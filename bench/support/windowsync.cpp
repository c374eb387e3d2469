/*
 * Lets a timing program wait until its windows have really appeared. TPopupEvents counts popup
 * events as a filter on the whole application; the caller notes the counts, opens the popup, and
 * WaitForPopupPainted runs the event loop until both have changed, then waits for the X server.
 */
#include "bench/support/windowsync.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

namespace bench {

void WaitForWindowSystem() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return;
  // The server handles a connection's requests in order, so this reply arrives after it has
  // processed the earlier ones. The reply is the caller's to free.
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

bool WaitForExposed(QWidget& widget) {
  const QDeadlineTimer deadline(5000);
  // The window handle is null until the native window exists, so it is tested first.
  while (!(widget.window()->windowHandle() && widget.window()->windowHandle()->isExposed())) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  }
  QCoreApplication::processEvents();
  return true;
}

TPopupEvents::TPopupEvents() { qApp->installEventFilter(this); }

TPopupEvents::~TPopupEvents() { qApp->removeEventFilter(this); }

bool TPopupEvents::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Expose) {
    auto* window = qobject_cast<QWindow*>(watched);
    if (window && window->type() == Qt::Popup) ++exposes;
  } else if (event->type() == QEvent::Paint) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget->window()->windowType() == Qt::Popup) ++paints;
  }
  // Returning false lets the event go on to its receiver.
  return false;
}

bool WaitForPopupPainted(const TPopupEvents& events, int exposes, int paints) {
  const QDeadlineTimer deadline(5000);
  while (events.exposes == exposes || events.paints == paints) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  }
  WaitForWindowSystem();
  return true;
}

}  // namespace bench
