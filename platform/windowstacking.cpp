#include "platform/windowstacking.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>

void StackWindowUnder(QWindow& window, QWindow& above) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c || !window.handle() || !above.handle()) return;
  const std::uint32_t values[] = {static_cast<std::uint32_t>(above.winId()), XCB_STACK_MODE_BELOW};
  // A framed window is no sibling of the window below it: the server refuses, nothing changes.
  xcb_generic_error_t* error =
      xcb_request_check(c, xcb_configure_window_checked(
                               c, static_cast<xcb_window_t>(window.winId()),
                               XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values));
  std::free(error);
}
