/*
 * Sends a client message with a fresh serial through the X server to a private window, then runs
 * the event loop until a native event filter meets it. X delivers events to a connection in order,
 * so whatever the server queued earlier has reached Qt by then. The atom and the window are made
 * once and reused, while the serial and the filter belong to a single call.
 */
#include "tests/bars/xserver/server_events.h"

#include <xcb/xcb.h>

#include <gtest/gtest.h>
#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <cstdlib>

#include "tests/bars/xserver/xconnection.h"
#include "tests/support/posted_events.h"
#include "tests/support/test_env.h"

namespace barstest {
namespace {

xcb_atom_t MarkerAtom(xcb_connection_t* c) {
  static constexpr char kName[] = "BP_TEST_SERVER_EVENTS";
  // X takes the name's length without the terminating zero, hence the minus one.
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof kName - 1, kName), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

// An unmapped input-only window of ours that receives the markers.
xcb_window_t MarkerWindow(xcb_connection_t* c) {
  static const xcb_window_t window = [c] {
    const xcb_window_t id = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, id, XRoot(c), 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    return id;
  }();
  return window;
}

class MarkerFilter : public QAbstractNativeEventFilter {
 public:
  MarkerFilter(xcb_atom_t atom, uint32_t serial) : atom_(atom), serial_(serial) {
    qApp->installNativeEventFilter(this);
  }
  ~MarkerFilter() override { qApp->removeNativeEventFilter(this); }
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The server sets the top bit in events that come from xcb_send_event, as the marker does: 33
    // arrives as 161, and the mask brings back 33.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    const auto* marker = static_cast<const xcb_client_message_event_t*>(message);
    // The serial keeps a late marker of an earlier wait from ending this one.
    if (marker->type != atom_ || marker->data.data32[0] != serial_) return false;
    seen = true;
    return true;
  }
  bool seen = false;

 private:
  xcb_atom_t atom_;
  uint32_t serial_;
};

}  // namespace

void TakeServerEvents() {
  xcb_connection_t* c = XConnection();
  ASSERT_NE(c, nullptr) << "not on X11";
  static uint32_t serial = 0;
  static const xcb_atom_t atom = MarkerAtom(c);
  const xcb_window_t window = MarkerWindow(c);
  // Installed before the marker goes out, so that it cannot pass unseen.
  MarkerFilter filter(atom, ++serial);
  xcb_client_message_event_t marker{};
  marker.response_type = XCB_CLIENT_MESSAGE;
  marker.format = 32;
  marker.window = window;
  marker.type = atom;
  marker.data.data32[0] = serial;
  // With an empty event mask the message goes to the client that created the window.
  xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&marker));
  xcb_flush(c);
  ASSERT_TRUE(testenv::WaitFor([&filter] { return filter.seen; })) << "the marker did not come";
  testenv::DeliverPosted();
}

}  // namespace barstest
