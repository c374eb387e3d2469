#include "platform/windowstacking.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>

void StackWindowsUnder(const std::vector<QWindow*>& windows, QWindow& above) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c || !above.handle()) return;
  const std::uint32_t values[] = {static_cast<std::uint32_t>(above.winId()), XCB_STACK_MODE_BELOW};
  std::vector<xcb_void_cookie_t> requests;
  for (QWindow* window : windows)
    if (window && window->handle())
      requests.push_back(xcb_configure_window_checked(
          c, static_cast<xcb_window_t>(window->winId()),
          XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values));
  // A framed window is no sibling of the window below it: the server refuses, nothing changes.
  // The first check waits for the server's answer to all of them.
  for (const xcb_void_cookie_t request : requests) std::free(xcb_request_check(c, request));
}
