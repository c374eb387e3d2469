#include "editor/keys/kbdhandler.h"

namespace {

// Sets a re-entry flag for the life of one chain run, errors included.
class TReentryGuard {
 public:
  explicit TReentryGuard(bool& flag) : flag_(flag), entered_(!flag) { flag_ = true; }
  ~TReentryGuard() {
    if (entered_) flag_ = false;
  }
  bool Entered() const { return entered_; }

 private:
  bool& flag_;
  bool entered_;
};

// Calls the listeners (a copy, so that a listener may remove itself) from the last to the first,
// stopping after the one that made done() true.
template <class M, class Done, class... Args>
void RunChain(const TMethodList<M>& chain, bool& flag, Done done, Args&&... args) {
  TReentryGuard guard(flag);
  if (!guard.Entered()) return;
  std::vector<M> listeners = chain.All();
  for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
    (*it)(args...);
    if (done()) return;
  }
}

}  // namespace

void TCodeEditKbdHandler::RunKeyDownChain(QObject* sender, TKeyCode& key, TShiftState shift) {
  RunChain(
      keyDown_, inKeyDown_, [&key] { return key == 0; }, sender, key, shift);
}

void TCodeEditKbdHandler::RunKeyUpChain(QObject* sender, TKeyCode& key, TShiftState shift) {
  RunChain(
      keyUp_, inKeyUp_, [&key] { return key == 0; }, sender, key, shift);
}

void TCodeEditKbdHandler::RunKeyPressChain(QObject* sender, char& key) {
  RunChain(
      keyPress_, inKeyPress_, [&key] { return key == '\0'; }, sender, key);
}

void TCodeEditKbdHandler::RunMouseDownChain(QObject* sender, TMouseButton button, TShiftState shift,
                                            int x, int y) {
  RunChain(
      mouseDown_, inMouseDown_, [] { return false; }, sender, button, shift, x, y);
}

void TCodeEditKbdHandler::RunMouseUpChain(QObject* sender, TMouseButton button, TShiftState shift,
                                          int x, int y) {
  RunChain(
      mouseUp_, inMouseUp_, [] { return false; }, sender, button, shift, x, y);
}

void TCodeEditKbdHandler::RunMouseCursorChain(QObject* sender, const TBufferCoord& position,
                                              Qt::CursorShape& cursor) {
  RunChain(
      mouseCursor_, inMouseCursor_, [] { return false; }, sender, position, cursor);
}
