#include "bench/support/windowsync.h"

#include <xcb/xcb.h>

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
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

bool WaitForExposed(QWidget& widget) {
  const QDeadlineTimer deadline(5000);
  while (!(widget.window()->windowHandle() && widget.window()->windowHandle()->isExposed())) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  }
  QCoreApplication::processEvents();
  return true;
}

}  // namespace bench
