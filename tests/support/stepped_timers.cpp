/*
 * Simulates timers on a counter of milliseconds. Each Timer enters itself in its factory's list
 * and leaves it when destroyed; Advance repeatedly picks the earliest due one, moves the clock to
 * it and runs its action. Owner and timers may die in either order, because the factory's
 * destructor clears the owner pointers.
 */
#include "tests/support/stepped_timers.h"

#include <algorithm>
#include <utility>

class SteppedTimers::Timer : public PlatformTimer {
 public:
  Timer(SteppedTimers& owner, std::function<void()> action)
      : owner_(&owner), action_(std::move(action)) {
    owner_->timers_.push_back(this);
  }
  ~Timer() override {
    if (owner_) std::erase(owner_->timers_, this);
  }
  void Start(int intervalMs) override {
    // At least 1, since an interval of 0 would stay due and keep Advance looping forever.
    interval_ = std::max(intervalMs, 1);
    active_ = owner_ != nullptr;
    if (owner_) due_ = owner_->now_ + interval_;
  }
  void Stop() override { active_ = false; }
  bool IsActive() const override { return active_; }

  SteppedTimers* owner_;  // null once the factory is gone: the timer never fires again
  std::function<void()> action_;
  int interval_ = 1;
  std::int64_t due_ = 0;
  bool active_ = false;
};

SteppedTimers::SteppedTimers() { SetTimerFactoryForTesting(this); }

SteppedTimers::~SteppedTimers() {
  SetTimerFactoryForTesting(nullptr);
  for (Timer* t : timers_) {
    t->owner_ = nullptr;
    t->active_ = false;
  }
}

std::unique_ptr<PlatformTimer> SteppedTimers::CreateTimer(std::function<void()> action) {
  return std::make_unique<Timer>(*this, std::move(action));
}

void SteppedTimers::Advance(std::int64_t ms) {
  const std::int64_t end = now_ + ms;
  for (;;) {
    Timer* next = nullptr;
    // Searched afresh after each action, which may have changed the list; on equal times the timer
    // created first wins.
    for (Timer* t : timers_) {
      if (t->active_ && t->due_ <= end && (!next || t->due_ < next->due_)) next = t;
    }
    if (!next) break;
    now_ = std::max(now_, next->due_);  // an overdue timer fires once, late
    // Set before the action, so that a Stop or Start inside it has the last word. Started with 10
    // at 1000 and stalled to 1025, a timer fires once at 1025 and is next due at 1035.
    next->due_ = now_ + next->interval_;
    next->action_();  // may stop or destroy any timer, this one too
  }
  now_ = end;
}

void SteppedTimers::Stall(std::int64_t ms) { now_ += ms; }

int SteppedTimers::ActiveCount() const {
  return static_cast<int>(std::ranges::count_if(timers_, [](Timer* t) { return t->active_; }));
}
