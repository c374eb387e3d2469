/*
 * Asks the X server for the pointer's state and turns the button bits of the reply into Qt's
 * flags. Without an X connection or a reply it falls back to Qt's record.
 */
#include "platform/windows/pointerbuttons.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>

Qt::MouseButtons PointerButtonsNow() {
  auto* x11 = QGuiApplication::platformName() == QLatin1String("xcb")
                  ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                  : nullptr;
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return QGuiApplication::mouseButtons();
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_query_pointer_reply_t* reply =
      xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr);
  if (!reply) return QGuiApplication::mouseButtons();
  const uint16_t mask = reply->mask;
  std::free(reply);
  Qt::MouseButtons buttons;
  if (mask & XCB_BUTTON_MASK_1) buttons |= Qt::LeftButton;
  // X counts the middle button as 2 and the right one as 3.
  if (mask & XCB_BUTTON_MASK_2) buttons |= Qt::MiddleButton;
  if (mask & XCB_BUTTON_MASK_3) buttons |= Qt::RightButton;
  return buttons;
}
