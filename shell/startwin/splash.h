#pragma once
// The splash window shown while the main window is built. The main window's start timer closes
// and releases it at its tenth tick, before the start action. A click hides it at once, and so
// does a modal window opening meanwhile (a login, a message): it would open under the splash.
#include <QPointer>
#include <QSplashScreen>

class TdlgSplash : public QSplashScreen {
 public:
  TdlgSplash();
  void Image1Click() { hide(); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* object, QEvent* event) override;
};

// The program's splash: set by the program entry, null once released (or when none was shown).
QPointer<TdlgSplash>& SplashWindow();
// Closes and deletes the splash, when there is one.
void ReleaseSplash();
