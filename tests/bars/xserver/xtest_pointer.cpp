/*
 * Moves the X server's pointer and works its left button through XTest requests. Button only
 * queues a request, and Flush makes a round trip, so Tap's press and release go out with no wait
 * between them. MoveTo also waits until Qt reports the new position, and held_ lets the destructor
 * release a button still down.
 */
#include "tests/bars/xserver/xtest_pointer.h"

#include <xcb/xtest.h>

#include <QCursor>
#include <QTest>
#include <cstdlib>

#include "tests/bars/xserver/server_events.h"
#include "tests/bars/xserver/xconnection.h"
#include "tests/support/test_env.h"

namespace barstest {
namespace {

constexpr uint8_t kLeftButton = 1;

}  // namespace

XTestPointer::XTestPointer() {
  xcb_connection_t* c = XConnection();
  // Without an X11 connection available_ stays false, and the other methods must not be called, as
  // they use the connection unchecked.
  if (!c) return;
  xcb_test_get_version_reply_t* version =
      xcb_test_get_version_reply(c, xcb_test_get_version(c, 2, 2), nullptr);
  available_ = version != nullptr;
  std::free(version);
}

XTestPointer::~XTestPointer() {
  if (held_) Release();
}

void XTestPointer::MoveTo(QPoint global) {
  xcb_connection_t* c = XConnection();
  xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, XRoot(c), int16_t(global.x()),
                      int16_t(global.y()), 0);
  Flush();
  testenv::WaitFor([&] { return QCursor::pos() == global; });
  TakeServerEvents();
}

void XTestPointer::Tap(QPoint global) {
  MoveTo(global);
  Button(true);
  Button(false);
  Flush();
}

void XTestPointer::Press(QPoint global) {
  MoveTo(global);
  Button(true);
  Flush();
}

void XTestPointer::Release() {
  Button(false);
  Flush();
}

void XTestPointer::Button(bool down) {
  xcb_test_fake_input(XConnection(), down ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, kLeftButton,
                      XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  held_ = down;
}

// Waits until the server has made the events of the requests sent so far.
void XTestPointer::Flush() {
  // The server handles a connection's requests in order, so a reply to this one means the earlier
  // ones are done.
  xcb_connection_t* c = XConnection();
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

}  // namespace barstest
