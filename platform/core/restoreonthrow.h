#pragma once
// Undoes a step when the scope is left by an exception, and lets that exception go on: handlers
// that run user code from events restore their state (capture, menu mode) this way. A failure of
// the undo itself is dropped, so that the first failure is the one that goes on.
#include <exception>
#include <utility>

template <class Restore>
class TRestoreOnThrow {
 public:
  explicit TRestoreOnThrow(Restore restore)
      : restore_(std::move(restore)), exceptions_(std::uncaught_exceptions()) {}
  ~TRestoreOnThrow() {
    if (std::uncaught_exceptions() <= exceptions_) return;
    try {
      restore_();
    } catch (...) {
    }
  }
  TRestoreOnThrow(const TRestoreOnThrow&) = delete;
  TRestoreOnThrow& operator=(const TRestoreOnThrow&) = delete;

 private:
  Restore restore_;
  int exceptions_;
};
