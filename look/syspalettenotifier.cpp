/*
 * Passes palette changes of the application on to the living notifiers. Notifiers register
 * themselves on construction with one shared listener, which the first creates and the last
 * deletes. A change arrives as an event at the listener or as a direct call of
 * SystemPaletteChanged, and ends in calls of NotifyChanged.
 */
#include "look/syspalettenotifier.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <algorithm>
#include <vector>

#include "look/office11colors.h"

namespace {

// Sees the application's palette changes.
class TSystemPaletteListener : public QObject {
 public:
  TSystemPaletteListener() {
    RetainOffice11Resources();
    // Without an application no filter is installed, and changes arrive only through direct calls
    // of SystemPaletteChanged.
    if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
  }
  ~TSystemPaletteListener() override { ReleaseOffice11Resources(); }

  // A filter on the application also sees events of other objects, hence the test of watched.
  // Returning false lets the event travel on.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ApplicationPaletteChange &&
        watched == QCoreApplication::instance())
      SystemPaletteChanged();
    return false;
  }

  std::vector<TlkSystemPaletteChangedNotifier*> Primary, Others;
};

TSystemPaletteListener* listener = nullptr;

}  // namespace

TlkSystemPaletteChangedNotifier::TlkSystemPaletteChangedNotifier(bool isPrimary)
    : primary_(isPrimary) {
  if (!listener) listener = new TSystemPaletteListener;
  (primary_ ? listener->Primary : listener->Others).push_back(this);
}

TlkSystemPaletteChangedNotifier::~TlkSystemPaletteChangedNotifier() {
  std::erase(primary_ ? listener->Primary : listener->Others, this);
  if (listener->Primary.empty() && listener->Others.empty()) {
    delete listener;
    listener = nullptr;
  }
}

void TlkSystemPaletteChangedNotifier::NotifyChanged() {
  if (OnSystemPaletteChanged) OnSystemPaletteChanged();
}

void SystemPaletteChanged() {
  RecalcOffice11Resources();
  for (bool primary : {true, false}) {
    if (!listener) return;
    // Callbacks may create or destroy notifiers, so the loop walks a copy and looks each pointer
    // up in the live list before calling it. Destroying the last notifier deletes the listener
    // too, hence the repeated null tests. One added to the same group meanwhile waits for the next
    // change.
    const std::vector<TlkSystemPaletteChangedNotifier*> current =
        primary ? listener->Primary : listener->Others;
    for (auto it = current.rbegin(); it != current.rend(); ++it) {
      if (!listener) return;
      const auto& live = primary ? listener->Primary : listener->Others;
      if (std::find(live.begin(), live.end(), *it) != live.end()) (*it)->NotifyChanged();
    }
  }
}
