// The window hook: order of the hooks of one widget, Handled, the widget's own handling between
// before and after handlers, detaching, failures of handlers, widgets and hooks that go away.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "controls/windowhook.h"
#include "tests/controls/posted_failures.h"

namespace {

using auxctrls::TAuxWindowHook;

// A private event type is sent through a widget and the hooks on it, each writing to one shared
// log, so the order of the entries is the order of the calls. LoggingWidget and the handlers made
// by LoggingHook ignore other events, which keeps Qt's own traffic out of the log. Tests attach
// hooks, call SendProbe and compare the whole log.
const auto kProbe = QEvent::Type(QEvent::User + 56);

// A widget that logs its own handling of the probe event.
class LoggingWidget : public QWidget {
 public:
  explicit LoggingWidget(std::vector<std::string>& log) : log_(log) {}

 protected:
  bool event(QEvent* event) override {
    if (event->type() == kProbe) {
      log_.push_back("widget");
      // The event ends here without reaching QWidget, yet the hooks' after handlers still run.
      return true;
    }
    return QWidget::event(event);
  }

 private:
  // Held by reference, so the log must be declared before the widget and outlive it.
  std::vector<std::string>& log_;
};

// A hook on the widget whose handlers log under its name; `handles` sets Handled in one of them.
std::unique_ptr<TAuxWindowHook> LoggingHook(QWidget& widget, std::vector<std::string>& log,
                                            const std::string& name,
                                            const std::string& handles = "") {
  auto hook = std::make_unique<TAuxWindowHook>();
  for (const char* when : {"before", "after"}) {
    // The strings are captured by value because the handlers outlive this call, and only the log
    // is shared. With when as a std::string, the test against handles compares text, and an empty
    // handles matches neither handler.
    auto handler = [&log, name, when = std::string(when), handles](QEvent& event, bool& handled) {
      if (event.type() != kProbe) return;
      log.push_back(name + " " + when);
      if (when == handles) handled = true;
    };
    (std::string(when) == "before" ? hook->BeforeMessage : hook->AfterMessage) = handler;
  }
  // The order of these calls, not of construction, decides which hook runs first.
  hook->SetWinControl(&widget);
  return hook;
}

void SendProbe(QWidget& widget) {
  QEvent probe(kProbe);
  // sendEvent delivers before it returns, so the probe can live on the stack and the log is
  // complete afterwards.
  QCoreApplication::sendEvent(&widget, &probe);
}

using Log = std::vector<std::string>;

TEST(WindowHook, HooksRunLastAttachedFirstAroundTheWidgetsOwnHandling) {
  struct Case {
    const char* name;
    const char* firstHandles;
    const char* secondHandles;
    Log expected;
  };
  // After handlers run in the same order as before handlers, second and then first, not mirrored.
  // Handled set in a before handler stops everything that follows, the widget and all after
  // handlers included.
  const Case cases[] = {
      {"nobody handles",
       "",
       "",
       {"second before", "first before", "widget", "second after", "first after"}},
      {"the last attached handles before", "", "before", {"second before"}},
      {"the first attached handles before", "before", "", {"second before", "first before"}},
      {"the last attached handles after",
       "",
       "after",
       {"second before", "first before", "widget", "second after"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log log;
    LoggingWidget widget(log);
    const auto first = LoggingHook(widget, log, "first", c.firstHandles);
    const auto second = LoggingHook(widget, log, "second", c.secondHandles);
    SendProbe(widget);
    EXPECT_EQ(log, c.expected);
  }
}

TEST(WindowHook, InactiveOrDetachedHooksSeeNothingAndOtherFiltersStay) {
  Log log;
  LoggingWidget widget(log);
  auto hook = LoggingHook(widget, log, "hook");
  hook->SetActive(false);
  SendProbe(widget);
  EXPECT_EQ(log, Log{"widget"});

  // A filter installed after the hook keeps working when the hook goes.
  struct Counter : QObject {
    int seen = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      seen += event->type() == kProbe;
      return false;
    }
  } counter;
  hook->SetActive(true);
  widget.installEventFilter(&counter);
  log.clear();
  SendProbe(widget);
  EXPECT_EQ(log, (Log{"hook before", "widget", "hook after"}));
  hook->SetWinControl(nullptr);
  log.clear();
  SendProbe(widget);
  EXPECT_EQ(log, Log{"widget"});
  // One probe came with the hook attached and one after it was detached. The first probe of the
  // test was sent before the counter was installed.
  EXPECT_EQ(counter.seen, 2);
  widget.removeEventFilter(&counter);
}

TEST(WindowHook, AHandlersFailureIsRaisedLaterAndTheOthersStillRun) {
  Log log;
  LoggingWidget widget(log);
  const auto quiet = LoggingHook(widget, log, "quiet");
  // Attached after quiet, so it runs first, and the entries of quiet prove that the throw did not
  // end the chain.
  TAuxWindowHook failing;
  failing.BeforeMessage = [](QEvent& event, bool&) {
    if (event.type() == kProbe) throw std::runtime_error("hook failed");
  };
  failing.SetWinControl(&widget);
  SendProbe(widget);
  EXPECT_EQ(log, (Log{"quiet before", "widget", "quiet after"}));
  // SendProbe returned normally, and the exception surfaces only later, so it has to be waited
  // for.
  EXPECT_EQ(postedfailures::RaisedWithin(1000), "hook failed");
}

TEST(WindowHook, WidgetsAndHooksMayGoFirst) {
  Log log;
  auto widget = std::make_unique<LoggingWidget>(log);
  auto hook = LoggingHook(*widget, log, "hook");
  auto other = LoggingHook(*widget, log, "other");
  other.reset();
  SendProbe(*widget);
  EXPECT_EQ(log, (Log{"hook before", "widget", "hook after"}));
  widget.reset();
  // The hook forgets a destroyed widget, and switching it off and on must then work with no widget
  // at all.
  EXPECT_EQ(hook->WinControl(), nullptr);
  hook->SetActive(false);
  hook->SetActive(true);

  // A hook that detaches itself while it handles an event.
  LoggingWidget next(log);
  TAuxWindowHook self;
  self.BeforeMessage = [&self](QEvent& event, bool&) {
    // Going inactive here also skips the after handler for this same event, so "self after" is
    // missing even from the first probe.
    if (event.type() == kProbe) self.SetActive(false);
  };
  self.AfterMessage = [&log](QEvent&, bool&) { log.push_back("self after"); };
  self.SetWinControl(&next);
  log.clear();
  SendProbe(next);
  SendProbe(next);
  EXPECT_EQ(log, (Log{"widget", "widget"}));
}

}  // namespace
