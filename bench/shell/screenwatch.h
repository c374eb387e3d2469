#pragma once
// What a person at an X display sees of a starting program: an Xvfb server of the bench's own,
// and a client of it that learns from the server (its DAMAGE extension) when drawing reached the
// screen, and answers each window that is transient for another (a start question) with Escape
// once it is painted, as a person dismisses it.
#include <sys/types.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bench {

// Xvfb on a free display, stopped by its process id on destruction.
class TXServer {
 public:
  TXServer(int width, int height);
  ~TXServer();
  TXServer(const TXServer&) = delete;
  TXServer& operator=(const TXServer&) = delete;
  bool Running() const { return !display_.empty(); }
  const std::string& Display() const { return display_; }  // ":12"

 private:
  pid_t pid_ = -1;
  std::string display_;
};

class TScreenWatch {
 public:
  explicit TScreenWatch(const std::string& display);
  ~TScreenWatch();
  TScreenWatch(const TScreenWatch&) = delete;
  TScreenWatch& operator=(const TScreenWatch&) = delete;
  bool Connected() const { return damageEvent_ != 0; }

  struct TSettled {
    bool ok = false;
    double lastPaint = 0;  // steady-clock seconds the last drawing reached the server
    // The last drawing of the main window's first showing: before the first question was mapped
    // or the drawing rested for `kFirstShowingGap`, whichever came first.
    double firstShown = 0;
    int answered = 0;  // start questions dismissed
  };
  // Follows the screen until a normal window is mapped and painted, `startQuestions` questions
  // were dismissed and none is open, and nothing but a caret was drawn for `quietSeconds`; not ok
  // when `pid` ends first (it is left to be reaped) or by `deadline` (steady seconds).
  static constexpr double kFirstShowingGap = 0.1;
  // Idle also means the program's CPU time (`cpuSeconds`) grew no more than a blinking caret's.
  TSettled WaitSettled(pid_t pid, int startQuestions, double quietSeconds, double deadline,
                       const std::function<double()>& cpuSeconds);
  // Waits until no window is mapped on the screen, then drops the events so far: a program that
  // ended leaves nothing to the next one. False when windows stay by `deadline`.
  bool WaitUntilBare(double deadline);

 private:
  struct TWindow;
  void Answer(xcb_window_t window);
  std::vector<std::uint32_t> Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type);
  xcb_atom_t Atom(const char* name);

  xcb_connection_t* c_ = nullptr;
  xcb_window_t root_ = 0;
  std::uint8_t damageEvent_ = 0;
  std::uint32_t damage_ = 0;
  xcb_keycode_t escape_ = 0;
  xcb_atom_t type_ = 0, normal_ = 0, splash_ = 0;
};

// Steady-clock seconds.
double SteadyNow();

}  // namespace bench
