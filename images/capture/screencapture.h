#pragma once
// Captures of the whole screen, the foreground window or a dragged-out area into a bitmap,
// optionally with the program's windows off the screen, optionally onto the clipboard.
#include <QImage>
#include <QRect>
#include <functional>
#include <optional>
#include <string>

#include "images/picture/bitmap.h"

namespace capture {

class TScreenCapture {
 public:
  bool Auto = true;
  int Delay = 500;  // milliseconds
  bool Minimize = true;
  std::function<void()> OnCapture;

  std::string Version() const { return "TScreenCapture v1.0"; }

  // Each capture throws std::runtime_error with a Windows-1251 message when the screen cannot be
  // grabbed; the window capture also without an X server or an active window.
  pictures::TBitmap CaptureDesktop();
  pictures::TBitmap CaptureActiveWindow();
  // Nothing when the selection was cancelled; an empty bitmap after a click.
  std::optional<pictures::TBitmap> CaptureArea();
  void CopyToClipboard() const;

  // The last capture.
  const pictures::TBitmap& Bitmap() const { return bitmap_; }

  // Grabs a rectangle of the screen; throws std::runtime_error when it cannot. Tests put in
  // their own.
  std::function<QImage(const QRect&)> Grab = GrabScreen;
  static QImage GrabScreen(const QRect& area);

 private:
  pictures::TBitmap Captured(QImage image);
  pictures::TBitmap CaptureRect(const std::function<QRect()>& where);

  pictures::TBitmap bitmap_;
};

}  // namespace capture
