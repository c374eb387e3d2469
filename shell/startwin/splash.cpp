#include "shell/startwin/splash.h"

#include "shell/startwin/startpictures.h"

TdlgSplash::TdlgSplash() : QSplashScreen(SplashPicture(), Qt::WindowStaysOnTopHint) {
  setObjectName("dlgSplash");
  setStyleSheet("background: black;");
  Timer.setInterval(200);
  connect(&Timer, &QTimer::timeout, this, [this] { Tick(); });
  Timer.start();
}

void TdlgSplash::Tick() {
  if (++FTicks < 10) return;
  Timer.stop();
  close();
}

void TdlgSplash::mousePressEvent(QMouseEvent*) { Image1Click(); }
