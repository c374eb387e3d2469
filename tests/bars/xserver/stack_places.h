#pragma once
// Places in the X server's stack of top-level windows, from the bottom, taken when made. A window
// that a window manager put into a frame has its frame's place.
#include <xcb/xcb.h>

#include <vector>

class QWindow;

namespace barstest {

class StackPlaces {
 public:
  StackPlaces();
  // Past the top when the server has no such window.
  long Of(const QWindow& window) const;

 private:
  std::vector<xcb_window_t> stack_;
};

}  // namespace barstest
