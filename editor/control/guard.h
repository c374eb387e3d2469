#pragma once
// Runs a function when the scope ends, also when an exception leaves it: the editor's paint
// locks, undo blocks and temporary options are always given back. The function may fire
// events whose handlers raise: that exception goes on, unless one is already on its way out,
// which then stays the one reported.
#include <exception>
#include <utility>

template <class F>
class TScopeExit {
 public:
  explicit TScopeExit(F f) : f_(std::move(f)) {}
  ~TScopeExit() noexcept(false) {
    if (std::uncaught_exceptions() == unwinding_) {
      f_();
      return;
    }
    try {
      f_();
    } catch (...) {
      // The exception already on its way out stays the one reported.
    }
  }
  TScopeExit(const TScopeExit&) = delete;
  TScopeExit& operator=(const TScopeExit&) = delete;

 private:
  F f_;
  int unwinding_ = std::uncaught_exceptions();
};
