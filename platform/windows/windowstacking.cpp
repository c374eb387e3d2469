#include "platform/windows/windowstacking.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <cstdlib>

namespace {

// The window manager never frames popups, tool tips and windows that bypass it.
bool Unframed(const QWindow& window) {
  return window.type() == Qt::Popup || window.type() == Qt::ToolTip ||
         window.flags().testFlag(Qt::BypassWindowManagerHint);
}

// The child of the root that holds the window: the window itself, or the frame a window manager
// put it in. None when the server no longer knows it.
xcb_window_t TopLevelOf(xcb_connection_t* c, xcb_window_t window) {
  while (window != XCB_WINDOW_NONE) {
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
    if (!tree) return XCB_WINDOW_NONE;
    const bool top = tree->parent == tree->root;
    const xcb_window_t parent = tree->parent;
    std::free(tree);
    if (top) return window;
    window = parent;
  }
  return XCB_WINDOW_NONE;
}

}  // namespace

void StackWindowsUnder(const std::vector<QWindow*>& windows, QWindow& above) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c || !above.handle()) return;
  // A framed window is no sibling of the windows below it; its frame is. Stacked below the frame,
  // they go under whatever the window manager raises above the window.
  const xcb_window_t sibling = Unframed(above)
                                   ? static_cast<xcb_window_t>(above.winId())
                                   : TopLevelOf(c, static_cast<xcb_window_t>(above.winId()));
  if (sibling == XCB_WINDOW_NONE) return;
  const std::uint32_t values[] = {sibling, XCB_STACK_MODE_BELOW};
  constexpr std::uint16_t kMask = XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE;
  // A framed window among them is refused: the first check waits for the server's answer to all
  // of them. Unframed windows are always siblings: no answer to wait for.
  const bool check =
      std::any_of(windows.begin(), windows.end(), [](QWindow* w) { return w && !Unframed(*w); });
  std::vector<xcb_void_cookie_t> requests;
  for (QWindow* window : windows) {
    if (!window || !window->handle()) continue;
    const auto id = static_cast<xcb_window_t>(window->winId());
    if (check)
      requests.push_back(xcb_configure_window_checked(c, id, kMask, values));
    else
      xcb_configure_window(c, id, kMask, values);
  }
  for (const xcb_void_cookie_t request : requests) std::free(xcb_request_check(c, request));
}
