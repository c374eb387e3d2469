#pragma once
// The pointer's screen position as the bar windows read it: that of the mouse event a bar window
// is handling, else the window system's, which on X is a round trip to the server.
#include <QPoint>
#include <optional>

QPoint PointerPos();

// Set while a bar window handles a mouse event; an event loop run meanwhile asks the system.
class TEventPointer {
 public:
  explicit TEventPointer(QPoint global);
  ~TEventPointer();
  TEventPointer(const TEventPointer&) = delete;
  TEventPointer& operator=(const TEventPointer&) = delete;

 private:
  struct TState {
    QPoint Pos;
    int LoopLevel = 0;
  };
  std::optional<TState> saved_;
};
