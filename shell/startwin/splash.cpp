/*
 * Shows a start picture above other windows and hides it on a click or when a modal window
 * appears, which it notices by filtering the whole application's events. SplashWindow holds the
 * shared pointer that ReleaseSplash deletes through.
 */
#include "shell/startwin/splash.h"

#include <QApplication>
#include <QEvent>

#include "shell/startwin/startpictures.h"

TdlgSplash::TdlgSplash() : QSplashScreen(SplashPicture(), Qt::WindowStaysOnTopHint) {
  setObjectName("dlgSplash");
  setStyleSheet("background: black;");
  qApp->installEventFilter(this);
}

void TdlgSplash::mousePressEvent(QMouseEvent*) { Image1Click(); }

bool TdlgSplash::eventFilter(QObject* object, QEvent* event) {
  // Every path returns false, so the filter only watches and events still reach their receivers.
  if (event->type() != QEvent::Show || !isVisible() || !object->isWidgetType()) return false;
  const auto* widget = static_cast<QWidget*>(object);
  if (widget->isWindow() && widget->isModal()) Image1Click();
  return false;
}

QPointer<TdlgSplash>& SplashWindow() {
  static QPointer<TdlgSplash> splash;
  return splash;
}

void ReleaseSplash() {
  // Unmapped before anything the caller shows next.
  delete SplashWindow().data();
  SplashWindow() = nullptr;
}
