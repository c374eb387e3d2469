/*
 * Runs the built program as a separate process in a throwaway home and watches its windows over an
 * X connection of its own. Take turns reparent events into entries of frames_, and later maps and
 * unmaps of those frames into sightings; Focused looks in the same map, so it knows only what Take
 * has already read. SetUp starts the program after the watch is listening and a window manager is
 * there, so its first windows are not missed.
 */
#include "tests/shell/start_on_x.h"

#include <poll.h>

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcessEnvironment>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace startx {
namespace {

template <class T>
using TReply = std::unique_ptr<T, decltype(&std::free)>;
// Replies from xcb are allocated with malloc and belong to the caller; a null reply is fine, as
// the deleter is then not run.
template <class T>
TReply<T> Reply(T* reply) {
  return TReply<T>(reply, &std::free);
}

}  // namespace

FrameWatch::FrameWatch() : c_(xcb_connect(nullptr, nullptr)) {
  // A failed connection is still an object to disconnect, never null. Returning here leaves root_
  // at 0, which is what Connected() tests.
  if (xcb_connection_has_error(c_)) return;
  root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
  type_ = Atom("_NET_WM_WINDOW_TYPE");
  splash_ = Atom("_NET_WM_WINDOW_TYPE_SPLASH");
  name_ = Atom("_NET_WM_NAME");
  utf8_ = Atom("UTF8_STRING");
  wmCheck_ = Atom("_NET_SUPPORTING_WM_CHECK");
  xcb_flush(c_);
}

FrameWatch::~FrameWatch() { xcb_disconnect(c_); }

// A window manager following the EWMH standard sets this property on the root.
bool FrameWatch::WindowManagerRuns() { return !Property(root_, wmCheck_, XCB_ATOM_WINDOW).empty(); }

void FrameWatch::Take(int ms, std::vector<Sighting>& seen) {
  pollfd ready{xcb_get_file_descriptor(c_), POLLIN, 0};
  // Waits only for the first event; the loop then empties the queue without waiting, including
  // events xcb queued while it read a reply.
  poll(&ready, 1, ms);
  while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
    // The top bit marks events sent by another client: 0x95 becomes 0x15, which is 21, a reparent.
    const std::uint8_t type = event->response_type & 0x7f;
    if (type == XCB_REPARENT_NOTIFY) {
      const auto* reparent = reinterpret_cast<xcb_reparent_notify_event_t*>(event);
      // A move back to the root is a client leaving its frame, and override-redirect windows are
      // not managed, so neither is recorded.
      if (reparent->parent != root_ && !reparent->override_redirect) Frame(*reparent);
    } else if (type == XCB_MAP_NOTIFY || type == XCB_UNMAP_NOTIFY) {
      // The same layout for the window in both.
      const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
      const auto framed = frames_.find(map->window);
      if (framed != frames_.end()) {
        // Works on a copy: shown stays false in frames_, so what Focused returns tells the kind
        // and title only.
        Sighting sighting = framed->second;
        sighting.shown = type == XCB_MAP_NOTIFY;
        seen.push_back(sighting);
      }
    }
    std::free(event);
  }
}

const Sighting* FrameWatch::Focused() {
  const auto focus = Reply(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
  if (!focus || focus->focus == XCB_WINDOW_NONE || focus->focus == root_ ||
      focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT)
    return nullptr;
  // The focus may sit on a window deep inside the frame, while frames_ is keyed by the child of
  // the root.
  const auto framed = frames_.find(TopWindow(focus->focus));
  return framed == frames_.end() ? nullptr : &framed->second;
}

// A client taken into a frame: what it is, known by the frame's top window.
void FrameWatch::Frame(const xcb_reparent_notify_event_t& reparent) {
  const std::vector<std::uint32_t> types = Property(reparent.window, type_, XCB_ATOM_ATOM);
  const bool splash = std::find(types.begin(), types.end(), splash_) != types.end();
  const bool transient =
      !Property(reparent.window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW).empty();
  // Splash is tested first, so a splash window that is also transient stays a splash. A window
  // with neither mark is the main one.
  const Kind kind = splash ? Kind::Splash : transient ? Kind::StartWindow : Kind::Main;
  // The title is the one at framing time; later changes are not followed.
  frames_[TopWindow(reparent.parent)] = {kind, false, Title(reparent.window)};
}

// The child of the root that holds the window.
xcb_window_t FrameWatch::TopWindow(xcb_window_t window) {
  for (;;) {
    const auto tree = Reply(xcb_query_tree_reply(c_, xcb_query_tree(c_, window), nullptr));
    // For a client inside an inner window inside a frame this climbs twice and returns the frame.
    // A window that is gone gives no reply, and the last one reached is returned.
    if (!tree || tree->parent == root_ || tree->parent == XCB_WINDOW_NONE) return window;
    window = tree->parent;
  }
}

std::string FrameWatch::Title(xcb_window_t window) {
  // The length counts 32-bit units, so up to 1024 bytes of title are read.
  const auto reply = Reply(
      xcb_get_property_reply(c_, xcb_get_property(c_, 0, window, name_, utf8_, 0, 256), nullptr));
  if (!reply) return {};
  return {static_cast<const char*>(xcb_get_property_value(reply.get())),
          static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
}

std::vector<std::uint32_t> FrameWatch::Property(xcb_window_t window, xcb_atom_t property,
                                                xcb_atom_t type) {
  const auto reply = Reply(
      xcb_get_property_reply(c_, xcb_get_property(c_, 0, window, property, type, 0, 16), nullptr));
  // A missing property comes back with format 0 and so yields an empty list.
  if (!reply || reply->format != 32) return {};
  const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  // The length is in bytes: 12 bytes are 3 values.
  return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

xcb_atom_t FrameWatch::Atom(const char* name) {
  // The 0 asks the server to create a missing atom.
  const auto reply = Reply(xcb_intern_atom_reply(
      c_, xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

ProgramRun::ProgramRun(const QStringList& arguments) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* folder : {"home", "config", "data", "cache", "tmp"})
    QDir(home_.path()).mkpath(folder);
  environment.insert("HOME", home_.filePath("home"));
  environment.insert("XDG_CONFIG_HOME", home_.filePath("config"));
  environment.insert("XDG_DATA_HOME", home_.filePath("data"));
  environment.insert("XDG_CACHE_HOME", home_.filePath("cache"));
  environment.insert("TMPDIR", home_.filePath("tmp"));
  // Forces X even where the environment names another platform, since the watch sees only X
  // windows.
  environment.insert("QT_QPA_PLATFORM", "xcb");
  program_.setProcessEnvironment(environment);
  program_.setStandardOutputFile(QProcess::nullDevice());
  program_.start(BP_PROGRAM, arguments);
}

ProgramRun::~ProgramRun() {
  if (program_.state() == QProcess::NotRunning) return;
  // Ends the process at once and waits, so it is gone before home_ removes its folder.
  program_.kill();
  program_.waitForFinished(kDeadlineMs);
}

void StartOnX::SetUp() {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
  ASSERT_TRUE(watch.Connected());
  QElapsedTimer clock;
  clock.start();
  while (!watch.WindowManagerRuns() && clock.elapsed() < kDeadlineMs) {
    // Nothing of the program runs yet, so these sightings are thrown away; Take serves as a 20 ms
    // pause.
    std::vector<Sighting> none;
    watch.Take(20, none);
  }
  ASSERT_TRUE(watch.WindowManagerRuns()) << "needs a window manager on the display";
  run = std::make_unique<ProgramRun>(arguments);
  ASSERT_TRUE(run->Started());
}

}  // namespace startx
