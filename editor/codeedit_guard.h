#pragma once
// Runs a function when the scope ends, also when an exception leaves it: the editor's paint
// locks, undo blocks and temporary options are always given back.
#include <utility>

template <class F>
class TScopeExit {
 public:
  explicit TScopeExit(F f) : f_(std::move(f)) {}
  ~TScopeExit() { f_(); }
  TScopeExit(const TScopeExit&) = delete;
  TScopeExit& operator=(const TScopeExit&) = delete;

 private:
  F f_;
};
