/*
 * Starts a virtual X server and watches its screen to find out when a program showing its windows
 * there has settled. The watcher listens on the root window for windows being mapped and unmapped
 * and for every rectangle drawn. From these it keeps a record per window, dismisses questions with
 * Escape once they are drawn, and notes the time of the last real paint. That time, the program's
 * CPU use and the count of answered questions go to IsIdle, which decides when to stop.
 * WaitUntilBare belongs before a start, as it discards events left by earlier windows.
 */
#include "bench/shell/screenwatch.h"

#include "bench/shell/idledecision.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace bench {
namespace {

constexpr std::uint32_t kEscapeKeysym = 0xff1b;
// A caret's blink draws a rectangle this narrow; it is no paint of the window's content.
constexpr int kCaretWidth = 3;
constexpr double kBlinkingCpuSeconds = 0.02;

// XCB replies are allocated with malloc and owned by the caller, hence free as the deleter. A
// failed request yields null, which the pointer holds without calling free, so callers test it
// before use.
template <class T>
using TReply = std::unique_ptr<T, decltype(&std::free)>;
template <class T>
TReply<T> Reply(T* reply) {
  return TReply<T>(reply, &std::free);
}

// True when the two rectangles overlap at all, not only when one contains the other. Touching
// edges do not count: a window at x 100 and 50 wide is not hit by an area starting at x 150.
bool Inside(const xcb_rectangle_t& area, const xcb_rectangle_t& window) {
  return area.x < window.x + window.width && window.x < area.x + area.width &&
         area.y < window.y + window.height && window.y < area.y + area.height;
}

}  // namespace

// Seconds on a clock that setting the system time does not move. The origin is arbitrary, so
// deadlines handed to the waiting methods must be built from this same function.
double SteadyNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The server picks a free display itself and reports it through the inherited pipe end, so no
// number has to be guessed. display_ is set only when a complete line arrives.
TXServer::TXServer(int width, int height) {
  int fds[2];
  if (pipe(fds) != 0) return;
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  pid_ = fork();
  if (pid_ == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
           "tcp", nullptr);
    // Reached only if the server could not be executed. _exit keeps the child from running the
    // parent's exit handlers or flushing its copied output buffers.
    _exit(127);
  }
  // With the parent's copy of the write end closed, a server that dies early gives end of file,
  // and the read loop ends at once instead of waiting out the timeout.
  close(fds[1]);
  // The server writes its display number, then a line feed, once it accepts clients; it fails
  // when the pipe closes between the two.
  std::string number;
  pollfd ready{fds[0], POLLIN, 0};
  char byte = 0;
  // The 20 seconds are allowed for each byte, not for the whole line.
  while (pid_ > 0 && number.find('\n') == std::string::npos && poll(&ready, 1, 20000) == 1 &&
         read(fds[0], &byte, 1) == 1)
    number += byte;
  // "99" and a line feed become ":99".
  if (number.find('\n') != std::string::npos) display_ = ":" + number.substr(0, number.find('\n'));
  close(fds[0]);
}

TXServer::~TXServer() {
  // kill with 0 or -1 would signal a whole group of processes, not one server.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

// What is known of one window from its mapping to its unmapping; mapping it again starts a fresh
// record.
struct TScreenWatch::TWindow {
  xcb_rectangle_t place{};
  bool question = false;
  bool normal = false;
  bool answered = false;
  bool painted = false;  // drawn on since it was mapped
};

TScreenWatch::TScreenWatch(const std::string& display) {
  c_ = xcb_connect(display.c_str(), nullptr);
  if (xcb_connection_has_error(c_)) return;
  const xcb_setup_t* setup = xcb_get_setup(c_);
  root_ = xcb_setup_roots_iterator(setup).data->root;
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c_, &xcb_damage_id);
  if (!extension || !extension->present) return;
  // The extension requires the version exchange before its other requests; the reply's content is
  // not needed.
  Reply(xcb_damage_query_version_reply(
      c_, xcb_damage_query_version(c_, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
      nullptr));
  // Every drawing on the screen, as rectangles of the root.
  damage_ = xcb_generate_id(c_);
  xcb_damage_create(c_, damage_, root_, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
  const auto keys = Reply(xcb_get_keyboard_mapping_reply(
      c_,
      xcb_get_keyboard_mapping(c_, setup->min_keycode, setup->max_keycode - setup->min_keycode + 1),
      nullptr));
  if (keys) {
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(keys.get());
    const int count = xcb_get_keyboard_mapping_keysyms_length(keys.get());
    // The table holds keysyms_per_keycode entries for each key in turn. With 7 per key and a
    // lowest keycode of 8, index 7 is the first entry of keycode 9.
    for (int i = 0; i < count && !escape_; ++i)
      if (syms[i] == kEscapeKeysym) escape_ = setup->min_keycode + i / keys->keysyms_per_keycode;
  }
  type_ = Atom("_NET_WM_WINDOW_TYPE");
  normal_ = Atom("_NET_WM_WINDOW_TYPE_NORMAL");
  splash_ = Atom("_NET_WM_WINDOW_TYPE_SPLASH");
  xcb_flush(c_);
  // Set last, so it keeps its initial value when the connection, the extension or an Escape key is
  // lacking.
  if (escape_) damageEvent_ = extension->first_event + XCB_DAMAGE_NOTIFY;
}

TScreenWatch::~TScreenWatch() {
  if (damage_) xcb_damage_destroy(c_, damage_);
  xcb_disconnect(c_);
}

xcb_atom_t TScreenWatch::Atom(const char* name) {
  const auto reply = Reply(xcb_intern_atom_reply(
      c_, xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The 32-bit values of a window's property (at most 16); none when it has none.
std::vector<std::uint32_t> TScreenWatch::Property(xcb_window_t window, xcb_atom_t property,
                                                  xcb_atom_t type) {
  const auto reply = Reply(
      xcb_get_property_reply(c_, xcb_get_property(c_, 0, window, property, type, 0, 16), nullptr));
  if (!reply || reply->format != 32) return {};
  const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// Escape on the window, with the pointer over it and the keyboard given to it as a person's
// click would: a window shown beside the main one does not take the keyboard itself.
void TScreenWatch::Answer(xcb_window_t window) {
  const auto geometry = Reply(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window), nullptr));
  if (geometry)
    xcb_test_fake_input(c_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_,
                        geometry->x + geometry->width / 2, geometry->y + geometry->height / 2, 0);
  // A faked key goes to whichever window has the focus, so this must precede the key press.
  xcb_set_input_focus(c_, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
  xcb_test_fake_input(c_, XCB_KEY_PRESS, escape_, XCB_CURRENT_TIME, root_, 0, 0, 0);
  xcb_test_fake_input(c_, XCB_KEY_RELEASE, escape_, XCB_CURRENT_TIME, root_, 0, 0, 0);
  xcb_flush(c_);
}

// Looks every 10 ms until no child of the root is mapped, then empties the event queue so that old
// paints are not credited to the next program. False on a lost connection or a passed deadline.
bool TScreenWatch::WaitUntilBare(double deadline) {
  for (;;) {
    const auto tree = Reply(xcb_query_tree_reply(c_, xcb_query_tree(c_, root_), nullptr));
    if (!tree) return false;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    bool shown = false;
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()) && !shown; ++i) {
      const auto attributes = Reply(
          xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, children[i]), nullptr));
      shown = attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
    }
    if (!shown) break;
    if (SteadyNow() > deadline) return false;
    usleep(10000);
  }
  while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) std::free(event);
  return true;
}

// Each turn handles the queued events, then updates the CPU baseline, then tests for idleness.
// Returning with ok unset means the connection broke, the deadline passed or the process ended.
TScreenWatch::TSettled TScreenWatch::WaitSettled(pid_t pid, int startQuestions, double quietSeconds,
                                                 double deadline,
                                                 const std::function<double()>& cpuSeconds) {
  double idleSince = SteadyNow(), idleCpu = cpuSeconds();
  std::map<xcb_window_t, TWindow> mapped;
  TSettled settled;
  const int fd = xcb_get_file_descriptor(c_);
  const auto normalPainted = [&mapped] {
    return std::any_of(mapped.begin(), mapped.end(), [](const auto& entry) {
      return entry.second.normal && entry.second.painted;
    });
  };
  for (;;) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
      // The top bit only marks events sent by another client; without it the type compares
      // directly.
      const std::uint8_t type = event->response_type & 0x7f;
      if (type == XCB_MAP_NOTIFY) {
        const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
        TWindow& window = mapped[map->window];
        const auto geometry =
            Reply(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, map->window), nullptr));
        if (geometry) window.place = {geometry->x, geometry->y, geometry->width, geometry->height};
        // The splash, transient too, closes by itself, waits for no one and is no main window.
        const std::vector<std::uint32_t> kinds = Property(map->window, type_, XCB_ATOM_ATOM);
        const auto is = [&kinds](xcb_atom_t kind) {
          return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
        };
        window.question =
            !map->override_redirect && !is(splash_) &&
            !Property(map->window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW).empty();
        window.normal = !map->override_redirect && !window.question && is(normal_) && !is(splash_);
        // A question mapped over a painted main window ends the first showing. Its own drawing has
        // not been handled yet, so lastPaint still belongs to what came before.
        if (window.question && normalPainted() && !settled.firstShown)
          settled.firstShown = settled.lastPaint;
      } else if (type == XCB_UNMAP_NOTIFY) {
        mapped.erase(reinterpret_cast<xcb_unmap_notify_event_t*>(event)->window);
      } else if (type == damageEvent_) {
        const xcb_rectangle_t area = reinterpret_cast<xcb_damage_notify_event_t*>(event)->area;
        if (area.width > kCaretWidth) settled.lastPaint = SteadyNow();
        for (auto& [id, window] : mapped) {
          if (!Inside(area, window.place)) continue;
          window.painted = true;
          // A question is answered at its first drawing, and once only, however often it repaints.
          if (!window.question || window.answered) continue;
          window.answered = true;
          ++settled.answered;
          Answer(id);
        }
      }
      std::free(event);
    }
    if (xcb_connection_has_error(c_)) return settled;
    const double now = SteadyNow();
    // Busy while it takes more than a caret's blinking needs.
    if (const double cpu = cpuSeconds(); cpu - idleCpu > kBlinkingCpuSeconds) {
      // The baseline moves only when the limit is passed, so small amounts add up: 0.015 s and
      // later 0.006 s make 0.021 s and restart the idle time.
      idleSince = now;
      idleCpu = cpu;
    }
    const bool normal = normalPainted();
    const bool question = std::any_of(mapped.begin(), mapped.end(),
                                      [](const auto& entry) { return entry.second.question; });
    // Without a question, the first showing ends at the last paint before a long enough gap, not
    // at the moment the gap is noticed.
    if (normal && !settled.firstShown && now - settled.lastPaint >= kFirstShowingGap)
      settled.firstShown = settled.lastPaint;
    if (IsIdle(
            {normal, question, settled.answered, startQuestions, settled.lastPaint, idleSince, now},
            quietSeconds)) {
      settled.ok = true;
      return settled;
    }
    // While the process runs, waitid succeeds and leaves si_pid zero. WNOWAIT leaves an ended
    // process to be reaped by its owner.
    siginfo_t ended{};
    if (now > deadline || waitid(P_PID, pid, &ended, WEXITED | WNOHANG | WNOWAIT) != 0 ||
        ended.si_pid != 0)
      return settled;
    pollfd ready{fd, POLLIN, 0};
    // Wakes early for X traffic, and after 20 ms regardless, since CPU use, quiet time and the
    // deadline change without any event.
    poll(&ready, 1, 20);
  }
}

}  // namespace bench
