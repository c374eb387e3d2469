/*
 * Routes a widget's events through the hooks attached to it. SetActive and SetWinControl attach a
 * hook when it is active and has a widget; the registry then yields the widget's single
 * TControlHook, whose eventFilter runs the before handlers, the widget's own event() and the after
 * handlers. Filter and hooks point at each other with raw pointers, so each clears the other's
 * pointer when it is destroyed.
 */
#include "controls/windowhook.h"

#include <QEvent>
#include <algorithm>
#include <exception>
#include <unordered_map>
#include <vector>

#include "controls/auxutils.h"

namespace auxctrls {

// The one event filter of a widget with hooks; it lives as long as its widget and leaves the
// widget's filters while no hook is attached.
class TControlHook : public QObject {
 public:
  static TControlHook& Of(QWidget& control);
  ~TControlHook() override;

  void AddHook(TAuxWindowHook& hook);
  void RemoveHook(TAuxWindowHook& hook);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit TControlHook(QWidget& control) : QObject(&control), control_(&control) {}
  bool AnyAfterHandler() const;
  void RunHandlers(TAuxWindowHook::THookMessageEvent TAuxWindowHook::*handler, QEvent& event,
                   bool& handled);

  static std::unordered_map<const QWidget*, TControlHook*>& Registry();

  QWidget* control_;
  std::vector<TAuxWindowHook*> hooks_;  // in attach order
};

std::unordered_map<const QWidget*, TControlHook*>& TControlHook::Registry() {
  static std::unordered_map<const QWidget*, TControlHook*> hooks;
  return hooks;
}

TControlHook& TControlHook::Of(QWidget& control) {
  // The reference is to the map's own slot, so a new filter is registered by the assignment.
  TControlHook*& hook = Registry()[&control];
  if (!hook) hook = new TControlHook(control);
  return *hook;
}

// Runs when the widget deletes its children. control_ serves only as a map key here, and clearing
// attached_ keeps a hook that outlives the widget from calling a destroyed filter.
TControlHook::~TControlHook() {
  Registry().erase(control_);
  for (TAuxWindowHook* hook : hooks_) hook->attached_ = nullptr;
}

void TControlHook::AddHook(TAuxWindowHook& hook) {
  if (std::find(hooks_.begin(), hooks_.end(), &hook) != hooks_.end()) return;
  if (hooks_.empty()) control_->installEventFilter(this);
  hooks_.push_back(&hook);
  hook.attached_ = this;
}

void TControlHook::RemoveHook(TAuxWindowHook& hook) {
  hook.attached_ = nullptr;
  std::erase(hooks_, &hook);
  if (hooks_.empty()) control_->removeEventFilter(this);
}

bool TControlHook::AnyAfterHandler() const {
  return std::any_of(hooks_.begin(), hooks_.end(),
                     [](const TAuxWindowHook* hook) { return bool(hook->AfterMessage); });
}

void TControlHook::RunHandlers(TAuxWindowHook::THookMessageEvent TAuxWindowHook::*handler,
                               QEvent& event, bool& handled) {
  // Handlers may attach and detach hooks: each one still attached when its turn comes runs.
  std::vector<QPointer<TAuxWindowHook>> order(hooks_.rbegin(), hooks_.rend());
  for (const QPointer<TAuxWindowHook>& hook : order) {
    // A handler may have deleted the hook, detached it or destroyed this filter, which clears
    // attached_ too. A hook attached meanwhile is not in the copy and waits for the next run.
    if (!hook || hook->attached_ != this || !(hook->*handler)) continue;
    try {
      (hook->*handler)(event, handled);
    } catch (...) {
      RaiseOnGuiThread(std::current_exception());
    }
    if (handled) break;
  }
}

bool TControlHook::eventFilter(QObject* watched, QEvent* event) {
  if (watched != control_ || hooks_.empty()) return false;
  const QPointer<TControlHook> alive = this;
  bool handled = false;
  RunHandlers(&TAuxWindowHook::BeforeMessage, *event, handled);
  if (handled) return true;
  // Without an after handler, false leaves delivery to Qt, including the widget's other filters.
  if (!alive || hooks_.empty() || !AnyAfterHandler()) return false;
  // QWidget::event is protected but QObject::event is public and virtual, so the call goes through
  // the base class.
  QObject* control = control_;
  try {
    control->event(event);
  } catch (...) {
    if (alive) RunHandlers(&TAuxWindowHook::AfterMessage, *event, handled);
    throw;
  }
  if (alive) RunHandlers(&TAuxWindowHook::AfterMessage, *event, handled);
  // True keeps Qt from delivering the event a second time.
  return true;
}

TAuxWindowHook::TAuxWindowHook(QObject* owner) : QObject(owner) {}

TAuxWindowHook::~TAuxWindowHook() {
  BeforeMessage = AfterMessage = nullptr;
  Detach();
}

void TAuxWindowHook::SetActive(bool value) {
  if (value == active_) return;
  active_ = value;
  value ? Attach() : Detach();
}

void TAuxWindowHook::SetWinControl(QWidget* control) {
  if (control == control_) return;
  Detach();
  if (control_) QObject::disconnect(control_, &QObject::destroyed, this, nullptr);
  control_ = control;
  if (control)
    connect(control, &QObject::destroyed, this, [this] {
      // Does nothing if the filter was destroyed first and has cleared attached_.
      Detach();
      control_ = nullptr;
    });
  Attach();
}

void TAuxWindowHook::Attach() {
  if (active_ && control_ && !attached_) TControlHook::Of(*control_).AddHook(*this);
}

void TAuxWindowHook::Detach() {
  if (attached_) attached_->RemoveHook(*this);
}

}  // namespace auxctrls
