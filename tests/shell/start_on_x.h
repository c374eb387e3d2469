#pragma once
// The built program started on an X server under a window manager, with a settings folder never
// used (the welcome window and the tips are due), and its top-level windows followed by the
// frames the window manager maps and unmaps on the root, in the order the server reports them.
#include <xcb/xcb.h>

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace startx {

constexpr int kDeadlineMs = 60000;

enum class Kind { Splash, Main, StartWindow };

// One map or unmap of a window of the program.
struct Sighting {
  Kind kind;
  bool shown;
  std::string title;
};

// The top-level windows of the display as the window manager shows them: each client window it
// takes into a frame, and the frame's maps and unmaps on the root.
class FrameWatch {
 public:
  FrameWatch();
  ~FrameWatch();
  FrameWatch(const FrameWatch&) = delete;
  FrameWatch& operator=(const FrameWatch&) = delete;

  bool Connected() const { return root_ != 0; }
  bool WindowManagerRuns();
  // Waits up to `ms` for events and adds what they show, in order.
  void Take(int ms, std::vector<Sighting>& seen);
  // The framed window that holds the keyboard's focus; null when none of them does.
  const Sighting* Focused();

 private:
  void Frame(const xcb_reparent_notify_event_t& reparent);
  xcb_window_t TopWindow(xcb_window_t window);
  std::string Title(xcb_window_t window);
  std::vector<std::uint32_t> Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type);
  xcb_atom_t Atom(const char* name);

  xcb_connection_t* c_;
  xcb_window_t root_ = 0;
  xcb_atom_t type_ = 0, splash_ = 0, name_ = 0, utf8_ = 0, wmCheck_ = 0;
  std::map<xcb_window_t, Sighting> frames_;
};

// The built program with a settings folder never used, started with the arguments.
class ProgramRun {
 public:
  explicit ProgramRun(const QStringList& arguments);
  ~ProgramRun();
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
  void SetUp() override;

  QStringList arguments;  // of the program, set before SetUp
  FrameWatch watch;
  std::unique_ptr<ProgramRun> run;
};

}  // namespace startx
