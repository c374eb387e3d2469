/*
 * Supplies timers and monotonic time through Qt, with a replaceable factory in front. Callers
 * reach both through Timers(), which looks up the installed pointer on each call and falls back to
 * one shared Qt factory.
 */
#include "platform/time/timerfactory.h"

#include <QElapsedTimer>
#include <QTimer>

namespace {

class QtPlatformTimer : public PlatformTimer {
 public:
  explicit QtPlatformTimer(std::function<void()> action) {
    // Qt's default coarse timers may drift by up to 5% of the interval.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, std::move(action));
  }
  void Start(int intervalMs) override { timer_.start(intervalMs); }
  void Stop() override { timer_.stop(); }
  bool IsActive() const override { return timer_.isActive(); }

 private:
  QTimer timer_;
};

class QtTimerFactory : public TimerFactory {
 public:
  QtTimerFactory() { clock_.start(); }
  std::int64_t NowMs() const override { return clock_.elapsed(); }
  std::unique_ptr<PlatformTimer> CreateTimer(std::function<void()> action) override {
    return std::make_unique<QtPlatformTimer>(std::move(action));
  }

 private:
  QElapsedTimer clock_;
};

TimerFactory*& Installed() {
  static TimerFactory* factory = nullptr;
  return factory;
}

}  // namespace

TimerFactory& Timers() {
  // Built on the first call, which is also where its NowMs starts counting.
  static QtTimerFactory real;
  return Installed() ? *Installed() : real;
}

// The caller keeps the factory alive while it is installed.
void SetTimerFactoryForTesting(TimerFactory* factory) { Installed() = factory; }
