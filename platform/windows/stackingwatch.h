#pragma once
// Calls back after the window manager changed the stacking order of the windows it manages, as
// it does when a click raises a window with the windows it owns (X11: the manager announces each
// change on the root window). The callback comes from the event loop, never inside the change.
// Off X, or without such a manager, it never calls.
#include <QAbstractNativeEventFilter>
#include <QObject>
#include <cstdint>
#include <functional>

class TStackingWatch : public QObject, public QAbstractNativeEventFilter {
 public:
  explicit TStackingWatch(std::function<void()> changed);
  ~TStackingWatch() override;
  TStackingWatch(const TStackingWatch&) = delete;
  TStackingWatch& operator=(const TStackingWatch&) = delete;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

 private:
  std::function<void()> changed_;
  std::uint32_t root_ = 0;
  std::uint32_t atom_ = 0;
  bool pending_ = false;
};
