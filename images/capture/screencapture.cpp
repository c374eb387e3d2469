/*
 * Grabs screen pixels into a bitmap, with the program's own windows hidden meanwhile if wanted.
 * CaptureRect serves the desktop and active-window captures: it hides, waits, asks for the
 * rectangle and grabs it. CaptureArea grabs the whole screen first and lets the user select in
 * that picture. Both paths end in Captured, which keeps the result and passes it on.
 */
#include "images/capture/screencapture.h"

#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <stdexcept>

#include "images/capture/capturerectform.h"
#include "images/capture/foregroundwindow.h"
#include "platform/desktop/desktop.h"
#include "platform/text/wintext.h"

namespace capture {

namespace {

// Takes the program's visible windows off the screen while it lives; shows them again in every
// case.
class TWindowsAway {
 public:
  TWindowsAway(bool active, int delay) {
    if (active) {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible()) continue;
        // The guarded pointer turns null if the window is deleted while hidden, and the destructor
        // then skips it.
        hidden_.emplace_back(widget);
        widget->hide();
      }
    }
    Pause(delay);
  }
  ~TWindowsAway() {
    for (const auto& widget : hidden_)
      if (widget) widget->show();
  }
  TWindowsAway(const TWindowsAway&) = delete;
  TWindowsAway& operator=(const TWindowsAway&) = delete;

  // The first round of events carries out the hiding, the sleep gives the screen time to redraw,
  // and the second handles what arrived meanwhile.
  static void Pause(int delay) {
    QApplication::processEvents();
    if (delay > 0) QThread::msleep(ulong(delay));
    QApplication::processEvents();
  }

 private:
  std::vector<QPointer<QWidget>> hidden_;
};

}  // namespace

QImage TScreenCapture::GrabScreen(const QRect& area) {
  QScreen* screen = QGuiApplication::primaryScreen();
  const QImage image =
      screen ? screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage()
             : QImage();
  if (image.isNull()) throw std::runtime_error("Не удалось получить изображение экрана."_w);
  return image;
}

// bitmap_ is set first because CopyToClipboard reads it and OnCapture may.
pictures::TBitmap TScreenCapture::Captured(QImage image) {
  bitmap_ = pictures::TBitmap(image.convertToFormat(QImage::Format_RGB32));
  if (Auto) CopyToClipboard();
  if (OnCapture) OnCapture();
  return bitmap_;
}

// The rectangle is asked for only after the windows are away, so that a hidden window is not taken
// for the active one. A throw still brings the windows back.
pictures::TBitmap TScreenCapture::CaptureRect(const std::function<QRect()>& where) {
  TWindowsAway away(Minimize, Delay);
  return Captured(Grab(where()));
}

pictures::TBitmap TScreenCapture::CaptureDesktop() {
  return CaptureRect([] {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
  });
}

pictures::TBitmap TScreenCapture::CaptureActiveWindow() {
  if (!OnX11()) throw std::runtime_error("Снимок окна возможен только под X11."_w);
  return CaptureRect([] {
    const QRect window = ForegroundWindowRect();
    if (window.isEmpty()) throw std::runtime_error("Активное окно не найдено."_w);
    return window;
  });
}

std::optional<pictures::TBitmap> TScreenCapture::CaptureArea() {
  TWindowsAway away(Minimize, Delay);
  QScreen* screen = QGuiApplication::primaryScreen();
  const QRect geometry = screen ? screen->geometry() : QRect();
  // Declared after away, so the form is destroyed before the windows are shown again.
  TCaptureRectForm form(Grab(geometry), geometry);
  if (desktop::Get().RunModal(form) != QDialog::Accepted) return std::nullopt;
  TWindowsAway::Pause(Delay);
  return Captured(form.Result());
}

void TScreenCapture::CopyToClipboard() const {
  QApplication::clipboard()->setImage(bitmap_.Image());
}

}  // namespace capture
