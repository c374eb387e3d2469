#pragma once
// The splash window shown while the main window is built; it closes itself after ten ticks of
// 200 ms, and a click hides it at once.
#include <QSplashScreen>
#include <QTimer>

class TdlgSplash : public QSplashScreen {
 public:
  TdlgSplash();
  void Image1Click() { hide(); }
  int Ticks() const { return FTicks; }
  void Tick();

  QTimer Timer;

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  int FTicks = 0;
};
