// Screen captures without an X server (Qt's offscreen platform, as on Wayland without X): the
// window capture fails with a Russian message instead of crashing, and the windows come back.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QWidget>
#include <stdexcept>

#include "images/capture/screencapture.h"
#include "platform/text/wintext.h"

namespace {

using capture::TScreenCapture;

TEST(CaptureNoScreenTest, WindowCaptureSaysItNeedsX11AndTheWindowsStay) {
  ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
  QWidget own;
  own.setGeometry(20, 20, 60, 60);
  own.show();
  TScreenCapture capture;
  capture.Delay = 0;
  bool captured = false;
  capture.OnCapture = [&] { captured = true; };
  try {
    capture.CaptureActiveWindow();
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(e.what(), "Снимок окна возможен только под X11."_w);
  }
  EXPECT_FALSE(captured);
  EXPECT_TRUE(own.isVisible());
}

TEST(CaptureNoScreenTest, AGrabOfNothingFailsInRussian) {
  try {
    TScreenCapture::GrabScreen(QRect());
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(e.what(), "Не удалось получить изображение экрана."_w);
  }
}

}  // namespace
