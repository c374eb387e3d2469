#pragma once
// System-colour change notification: a change of the application palette first recomputes the
// Office-2003 colour set, then calls every primary notifier from the last to the first, then
// every other one likewise. The listener behind the notifiers (an application event filter)
// exists while notifiers exist and holds a use of the colour set meanwhile.
#include <functional>

class TlkSystemPaletteChangedNotifier {
 public:
  explicit TlkSystemPaletteChangedNotifier(bool isPrimary = false);
  virtual ~TlkSystemPaletteChangedNotifier();
  TlkSystemPaletteChangedNotifier(const TlkSystemPaletteChangedNotifier&) = delete;
  TlkSystemPaletteChangedNotifier& operator=(const TlkSystemPaletteChangedNotifier&) = delete;

  bool IsPrimary() const { return primary_; }
  // Calls OnSystemPaletteChanged.
  virtual void NotifyChanged();

  std::function<void()> OnSystemPaletteChanged;

 private:
  bool primary_;
};

// What a palette change does (the listener calls it): recompute the colour set, then notify.
void SystemPaletteChanged();
