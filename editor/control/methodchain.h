#pragma once
// A chain of notification listeners with an optional handler for listener errors. A
// highlighter's attribute-change chain is one; every listener receives the chain's sender.
#include <exception>
#include <functional>
#include <stdexcept>

#include "editor/control/method.h"

class QObject;

class ECodeMethodChain : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using TNotifyMethod = TMethod<void(QObject* sender)>;

class TCodeNotifyEventChain {
 public:
  // Called with a listener's error; setting doContinue to false ends the walk.
  using TExceptionHandler = std::function<void(TCodeNotifyEventChain& sender,
                                               const std::exception& error, bool& doContinue)>;

  explicit TCodeNotifyEventChain(QObject* sender) : sender_(sender) {}
  virtual ~TCodeNotifyEventChain() = default;

  // An empty method raises ECodeMethodChain.
  void Add(const TNotifyMethod& method);
  // Removes every entry equal to method.
  void Remove(const TNotifyMethod& method);
  // Calls every listener in order. A listener's error passes on without a handler; with one, the
  // handler decides whether to go on.
  void Notify();
  int Count() const { return entries_.Count(); }

  TExceptionHandler OnException;

 protected:
  virtual void CallEntry(const TNotifyMethod& entry) { entry(sender_); }
  // Whether to go on after a listener's error.
  virtual bool HandleEntryError(const std::exception& error);

 private:
  QObject* sender_;
  TMethodList<TNotifyMethod> entries_;
};
