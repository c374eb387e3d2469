/*
 * Runs the hint as one process-wide state that every bar window shares. UpdateHint records the
 * window, the custom text and the request, then shows the hint at once, starts the delay or hides
 * the window. When the delay ends, ShowHintNow checks the selection and the mouse again, builds
 * the text and starts the display time. ManagerDestroyed resets the state when the followed
 * manager goes and frees the window and timers with the last manager.
 */
#include "bars/hints/barhints.h"

#include <QCursor>
#include <QPointer>
#include <memory>

#include "bars/controls/itemcontrol.h"
#include "bars/hints/hintwindow.h"
#include "bars/model/manager.h"
#include "bars/model/managerlist.h"
#include "bars/window/barchain.h"
#include "bars/window/barcontrol.h"
#include "platform/keys/shortcut.h"
#include "platform/time/timerfactory.h"

namespace {

constexpr int kShowDelayMs = 1000;
constexpr int kDisplayMs = 10000;
constexpr int kReshowMs = 400;
constexpr int kCursorGap = 20;

// A one-shot timer of the installed clock, made again when tests install another clock.
class TOneShot {
 public:
  void Start(int ms, void (*action)()) {
    if (!timer_ || factory_ != &Timers()) {
      factory_ = &Timers();
      timer_ = Timers().CreateTimer([this] {
        // Stopped before the action runs, because the action may start this same timer again, as
        // ShowHintNow does for the display time.
        timer_->Stop();
        action_();
      });
    }
    action_ = action;
    timer_->Start(ms);
  }
  void Stop() {
    if (timer_) timer_->Stop();
  }
  void Free() { timer_.reset(); }

 private:
  std::unique_ptr<PlatformTimer> timer_;
  TimerFactory* factory_ = nullptr;
  void (*action_)() = nullptr;
};

struct THintState {
  // One timer for the show delay and the display time.
  TOneShot showHideTimer;
  // Separate from the other timer, since the reshow span can still be running when a delay or
  // display time starts.
  TOneShot reshowTimer;
  bool reshow = false;
  QPointer<TCustombxBarControl> window;
  QPointer<TbxBarManager> manager;
  bool requested = false;
  bool shown = false;
  std::string customText;
  std::unique_ptr<TbxBarHintWindow> hintWindow;
};

THintState& State() {
  static THintState state;
  return state;
}

// The QPointer turns null only once the manager's destructor reaches QObject; IsDestroying covers
// the time before that.
bool ManagerAlive() { return State().manager && !State().manager->IsDestroying(); }

void StartReshowSpan() {
  State().reshow = true;
  State().reshowTimer.Start(kReshowMs, [] { State().reshow = false; });
}

TbxBarItemControl* SelectionWithHint() {
  const THintState& state = State();
  // The window is remembered between timer ticks and may have gone meanwhile, so it is checked
  // before its selection is read.
  if (!state.window || !IsBarControlAlive(state.window)) return nullptr;
  TbxBarItemControl* control = state.window->SelectedControl();
  return control && control->CanShowHint() && !state.window->Active() ? control : nullptr;
}

bool HintVisible() { return State().hintWindow && State().hintWindow->isVisible(); }

void HideHintWindow() {
  if (State().hintWindow) State().hintWindow->hide();
}

// The text before the first "|".
std::string ShortHint(const std::string& hint) { return hint.substr(0, hint.find('|')); }

void ShowAfterDelay() {
  if (ManagerAlive()) barhints::ShowHintNow();
}

void HideAfterDisplayTime() {
  if (!ManagerAlive()) return;
  if (State().window)
    barhints::UpdateHint(*State().window, false);
  else
    HideHintWindow();  // the bar window went while its hint showed
}

// The manager that owns the hint goes: its timers stop and the hint hides; the last manager takes
// the hint window with it.
void ManagerDestroyed(const QObject* manager) {
  THintState& state = State();
  // Qt clears QPointers before it emits destroyed, so the followed manager normally appears here
  // as null rather than as an equal pointer.
  if (state.manager == manager || !state.manager) {
    state.showHideTimer.Stop();
    state.reshowTimer.Stop();
    state.reshow = false;
    state.requested = false;
    state.shown = false;
    HideHintWindow();
  }
  if (barmanagers::Count() > 0) return;
  // The state is static, so without this the widget would live until static destruction, when the
  // application object may already be gone.
  state.hintWindow.reset();
  state.showHideTimer.Free();
  state.reshowTimer.Free();
}

void FollowManager(TbxBarManager& manager) {
  THintState& state = State();
  if (state.manager == &manager) return;
  state.manager = &manager;
  QObject::connect(&manager, &QObject::destroyed, ManagerDestroyed);
}

}  // namespace

namespace barhints {

void UpdateHint(TCustombxBarControl& window, bool show, const std::string& text) {
  TbxBarManager& manager = window.BarManager();
  THintState& state = State();
  // A hide with no show request before it returns here and leaves the state and the timers alone.
  if (manager.IsCustomizing() || !manager.Options.ShowHint || (!show && !state.requested)) return;
  FollowManager(manager);
  state.window = &window;
  state.requested = show;
  state.customText = text;
  state.shown = false;
  // Ends whichever phase is running, the delay or the display time, as the new request replaces
  // both.
  state.showHideTimer.Stop();
  // SelectionWithHint reads state.window, so the window must be stored before this line.
  const bool wanted = show && (SelectionWithHint() || !text.empty());
  if (wanted) {
    // A hint already on screen, or an open reshow span, skips the delay, so moving along a toolbar
    // changes the text at once.
    if (HintVisible() || state.reshow)
      ShowHintNow();
    else
      state.showHideTimer.Start(kShowDelayMs, ShowAfterDelay);
    return;
  }
  if (!HintVisible()) return;
  HideHintWindow();
  if (show) StartReshowSpan();
}

void ShowHintNow() {
  THintState& state = State();
  TbxBarItemControl* control = SelectionWithHint();
  if ((!control && state.customText.empty()) || !state.manager) return;
  const QPoint cursor = QCursor::pos();
  // The mouse may have left the item during the delay, and then no hint appears. A custom text
  // belongs to no item control and skips this check.
  if (state.customText.empty() && state.window->ItemAtPoint(state.window->ToClient(
                                      state.window->mapFromGlobal(cursor))) != control)
    return;
  TbxBarManager& manager = *state.manager;
  const bool custom = !state.customText.empty();
  std::string text = custom ? state.customText : ShortHint(control->GetHint());
  const bool show = !text.empty() &&
                    (custom || control->GetEnabled() || manager.Options.ShowHintForDisabledItems);
  // With the hint "Open|Opens a file" and a short cut whose text is Ctrl+O, the window shows "Open
  // (Ctrl+O)". Custom texts are shown unchanged.
  if (show && !custom && manager.Options.ShowShortCutInHint) {
    const std::string shortCut = ShortCutToText(control->GetShortCut());
    if (!shortCut.empty()) text += " (" + shortCut + ")";
  }
  if (!show) {
    // Goes back through UpdateHint so that the request and custom text are cleared together with
    // hiding an earlier hint.
    UpdateHint(*state.window, false);
    return;
  }
  if (!state.hintWindow) state.hintWindow = std::make_unique<TbxBarHintWindow>();
  state.hintWindow->ActivateHint(cursor + QPoint(0, kCursorGap), text, manager);
  state.shown = true;
  // Reuses the timer that ran the delay, now with the hiding action.
  state.showHideTimer.Start(kDisplayMs, HideAfterDisplayTime);
}

TbxBarHintWindow* HintWindow() { return State().hintWindow.get(); }

bool HintShown() { return HintVisible(); }

}  // namespace barhints
