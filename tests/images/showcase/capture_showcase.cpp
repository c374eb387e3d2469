// Opens the area-selection window over the frozen screen with a band already dragged out, for a
// look at the band and the cross cursor.
#include <QApplication>
#include <QMouseEvent>
#include <QScreen>

#include "images/capture/capturerectform.h"
#include "images/capture/screencapture.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  capture::TCaptureRectForm form(capture::TScreenCapture::GrabScreen(screen), screen);
  form.show();
  for (auto [type, at] : {std::pair{QEvent::MouseButtonPress, QPoint(60, 40)},
                          std::pair{QEvent::MouseMove, QPoint(300, 220)}}) {
    QMouseEvent event(type, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &event);
  }
  return form.exec();
}
