// The built program's start on an X server under a window manager, as a person sees it: the
// splash is on the screen first, no start window maps while it is there, and the welcome window
// maps once it went. The windows are followed by the frames the window manager maps and unmaps
// on the root, in the order the server reports them. Skipped off X.
#include <xcb/xcb.h>

#include <poll.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr int kDeadlineMs = 60000;

enum class Kind { Splash, Main, StartWindow };

// One map or unmap of a window of the program.
struct Sighting {
  Kind kind;
  bool shown;
  std::string title;
};

template <class T>
using TReply = std::unique_ptr<T, decltype(&std::free)>;
template <class T>
TReply<T> Reply(T* reply) {
  return TReply<T>(reply, &std::free);
}

// The top-level windows of the display as the window manager shows them: each client window it
// takes into a frame, and the frame's maps and unmaps on the root.
class FrameWatch {
 public:
  FrameWatch() : c_(xcb_connect(nullptr, nullptr)) {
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
  ~FrameWatch() { xcb_disconnect(c_); }
  FrameWatch(const FrameWatch&) = delete;
  FrameWatch& operator=(const FrameWatch&) = delete;

  bool Connected() const { return root_ != 0; }
  bool WindowManagerRuns() { return !Property(root_, wmCheck_, XCB_ATOM_WINDOW).empty(); }

  // Waits up to `ms` for events and adds what they show, in order.
  void Take(int ms, std::vector<Sighting>& seen) {
    pollfd ready{xcb_get_file_descriptor(c_), POLLIN, 0};
    poll(&ready, 1, ms);
    while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
      const std::uint8_t type = event->response_type & 0x7f;
      if (type == XCB_REPARENT_NOTIFY) {
        const auto* reparent = reinterpret_cast<xcb_reparent_notify_event_t*>(event);
        if (reparent->parent != root_ && !reparent->override_redirect) Frame(*reparent);
      } else if (type == XCB_MAP_NOTIFY || type == XCB_UNMAP_NOTIFY) {
        // The same layout for the window in both.
        const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
        const auto framed = frames_.find(map->window);
        if (framed != frames_.end()) {
          Sighting sighting = framed->second;
          sighting.shown = type == XCB_MAP_NOTIFY;
          seen.push_back(sighting);
        }
      }
      std::free(event);
    }
  }

 private:
  // A client taken into a frame: what it is, known by the frame's top window.
  void Frame(const xcb_reparent_notify_event_t& reparent) {
    const std::vector<std::uint32_t> types = Property(reparent.window, type_, XCB_ATOM_ATOM);
    const bool splash = std::find(types.begin(), types.end(), splash_) != types.end();
    const bool transient =
        !Property(reparent.window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW).empty();
    const Kind kind = splash ? Kind::Splash : transient ? Kind::StartWindow : Kind::Main;
    frames_[TopWindow(reparent.parent)] = {kind, false, Title(reparent.window)};
  }

  // The child of the root that holds the window.
  xcb_window_t TopWindow(xcb_window_t window) {
    for (;;) {
      const auto tree = Reply(xcb_query_tree_reply(c_, xcb_query_tree(c_, window), nullptr));
      if (!tree || tree->parent == root_ || tree->parent == XCB_WINDOW_NONE) return window;
      window = tree->parent;
    }
  }

  std::string Title(xcb_window_t window) {
    const auto reply = Reply(
        xcb_get_property_reply(c_, xcb_get_property(c_, 0, window, name_, utf8_, 0, 256), nullptr));
    if (!reply) return {};
    return {static_cast<const char*>(xcb_get_property_value(reply.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
  }

  std::vector<std::uint32_t> Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
    const auto reply = Reply(xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, window, property, type, 0, 16), nullptr));
    if (!reply || reply->format != 32) return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
  }

  xcb_atom_t Atom(const char* name) {
    const auto reply = Reply(xcb_intern_atom_reply(
        c_, xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }

  xcb_connection_t* c_;
  xcb_window_t root_ = 0;
  xcb_atom_t type_ = 0, splash_ = 0, name_ = 0, utf8_ = 0, wmCheck_ = 0;
  std::map<xcb_window_t, Sighting> frames_;
};

// The built program with a settings folder never used: the welcome window and the tips are due.
class ProgramRun {
 public:
  ProgramRun() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* folder : {"home", "config", "data", "cache", "tmp"})
      QDir(home_.path()).mkpath(folder);
    environment.insert("HOME", home_.filePath("home"));
    environment.insert("XDG_CONFIG_HOME", home_.filePath("config"));
    environment.insert("XDG_DATA_HOME", home_.filePath("data"));
    environment.insert("XDG_CACHE_HOME", home_.filePath("cache"));
    environment.insert("TMPDIR", home_.filePath("tmp"));
    environment.insert("QT_QPA_PLATFORM", "xcb");
    program_.setProcessEnvironment(environment);
    program_.setStandardOutputFile(QProcess::nullDevice());
    program_.start(BP_PROGRAM, {});
  }
  ~ProgramRun() {
    if (program_.state() == QProcess::NotRunning) return;
    program_.kill();
    program_.waitForFinished(kDeadlineMs);
  }
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  bool Started() { return program_.waitForStarted(kDeadlineMs); }
  bool Running() { return !program_.waitForFinished(0); }
  qint64 Pid() const { return program_.processId(); }

 private:
  QTemporaryDir home_;
  QProcess program_;
};

// The program started on the display once its window manager runs; skipped off X.
class StartOnX : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    ASSERT_TRUE(watch.Connected());
    QElapsedTimer clock;
    clock.start();
    while (!watch.WindowManagerRuns() && clock.elapsed() < kDeadlineMs) {
      std::vector<Sighting> none;
      watch.Take(20, none);
    }
    ASSERT_TRUE(watch.WindowManagerRuns()) << "needs a window manager on the display";
    run = std::make_unique<ProgramRun>();
    ASSERT_TRUE(run->Started());
  }

  FrameWatch watch;
  std::unique_ptr<ProgramRun> run;
};

class FeltSpeedX : public StartOnX {};
class CleanRunStartX : public StartOnX {};

TEST_F(FeltSpeedX, NoStartWindowMapsWhileTheSplashIsOnTheScreen) {
  std::vector<Sighting> seen;
  int splashes = 0;         // on the screen now
  bool splashWent = false;  // a splash was on the screen and went
  bool startAfterSplash = false;
  std::vector<std::string> underSplash;  // start windows mapped while a splash was shown
  QElapsedTimer clock;
  clock.start();
  while (!startAfterSplash && run->Running() && clock.elapsed() < kDeadlineMs) {
    const std::size_t before = seen.size();
    watch.Take(20, seen);
    for (std::size_t i = before; i < seen.size(); ++i) {
      const Sighting& s = seen[i];
      if (s.kind == Kind::Splash) {
        splashes += s.shown ? 1 : -1;
        splashWent = splashWent || !s.shown;
      } else if (s.kind == Kind::StartWindow && s.shown) {
        if (splashes > 0) underSplash.push_back(s.title);
        startAfterSplash = splashWent && splashes == 0;
      }
    }
  }
  EXPECT_TRUE(splashWent) << "the splash never showed or never went";
  EXPECT_TRUE(underSplash.empty()) << "mapped under the splash: " << underSplash.front();
  EXPECT_TRUE(startAfterSplash) << "no start window after the splash";
}

// An OpenGL driver (on a machine without a graphics card, a software renderer of tens of megabytes
// with a thread per core) loads with the first browser, not at every start; Qt's small dispatch
// libraries load with the X platform anyway.
TEST_F(CleanRunStartX, TheProgramLoadsNoOpenGLBeforeItsStartWindows) {
  std::vector<Sighting> seen;
  const auto startWindow = [&seen] {
    return std::any_of(seen.begin(), seen.end(),
                       [](const Sighting& s) { return s.kind == Kind::StartWindow && s.shown; });
  };
  QElapsedTimer clock;
  clock.start();
  while (!startWindow() && run->Running() && clock.elapsed() < kDeadlineMs) watch.Take(20, seen);
  ASSERT_TRUE(startWindow()) << "no start window";
  QFile maps(QString("/proc/%1/maps").arg(run->Pid()));
  ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
  const QByteArray loaded = maps.readAll();
  for (const char* library : {"_dri.so", "libLLVM"})
    EXPECT_FALSE(loaded.contains(library)) << library;
}

}  // namespace
