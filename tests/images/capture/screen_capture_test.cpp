// Screen captures on a real X server with windows of known colours at known places.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QWidget>
#include <memory>
#include <stdexcept>
#include <string>

#include "images/capture/capturerectform.h"
#include "images/capture/screencapture.h"
#include "platform/text/wintext.h"
#include "tests/support/test_env.h"

namespace {

using capture::TScreenCapture;

const QColor kRed(255, 0, 0), kBlue(0, 0, 255), kGreen(0, 255, 0), kYellow(255, 255, 0);

// Another X client's window, shown until the object goes.
class TOtherWindow {
 public:
  TOtherWindow(const QRect& r, const QColor& colour, bool focus = false) {
    // QColor::name() gives "#rrggbb" and the child parses bare hex digits, so the leading # is
    // cut: kBlue is passed as 0000ff.
    QStringList args{QString::number(r.x()), QString::number(r.y()), QString::number(r.width()),
                     QString::number(r.height()), colour.name().mid(1)};
    if (focus) args << "focus";
    process_.start(BP_PAINT_WINDOW, args);
    // The child prints its line after a round trip to the X server, so when output arrives the
    // window is mapped and any requested focus is already set.
    EXPECT_TRUE(process_.waitForReadyRead(5000)) << "the window did not show";
  }
  ~TOtherWindow() {
    // The child sleeps in pause() and would not end by itself. Waiting after the kill lets the
    // process finish before QProcess is destroyed.
    process_.kill();
    process_.waitForFinished(5000);
  }

 private:
  QProcess process_;
};

// QRect's bottom() and right() are the last pixels inside, hence <=: {10, 10, 100, 80} covers x 10
// to 109 and y 10 to 89. An empty rectangle counts as filled.
bool Filled(const QImage& image, const QRect& r, const QColor& colour) {
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (image.pixelColor(x, y) != colour) return false;
  return true;
}

// Waits until the screen shows the colour over the whole rectangle.
void WaitOnScreen(const QRect& r, const QColor& colour) {
  EXPECT_TRUE(testenv::WaitFor([&] {
    const QImage screen = QGuiApplication::primaryScreen()
                              ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
                              .toImage();
    return Filled(screen, screen.rect(), colour);
  })) << "not on the screen: "
      << colour.name().toStdString();
}

// One of the program's own windows, in a solid colour, shown and painted.
std::unique_ptr<QWidget> OwnWindow(const QRect& r, const QColor& colour) {
  // Without the window manager there is no frame or placement policy, so the window lands exactly
  // on the given rectangle and the pixel checks can use it as it is.
  auto widget = std::make_unique<QWidget>(nullptr, Qt::X11BypassWindowManagerHint);
  widget->setStyleSheet("background: " + colour.name());
  widget->setGeometry(r);
  widget->show();
  // show() returns before the server has painted the window, so a capture taken straight away
  // could miss it.
  WaitOnScreen(r, colour);
  return widget;
}

class ScreenCapture : public testing::Test {
 protected:
  void SetUp() override { capture_.Delay = 0; }
  TScreenCapture capture_;
};

TEST_F(ScreenCapture, DesktopHasTheOtherWindowsAndOursOnlyWithoutMinimize) {
  TOtherWindow red({10, 10, 100, 80}, kRed);
  TOtherWindow blue({300, 200, 120, 60}, kBlue);
  auto own = OwnWindow({200, 50, 60, 60}, kGreen);
  // With Minimize on, the program's own green window must be missing from the picture; with it
  // off, it must be there. The other clients' windows are expected both times.
  for (bool minimize : {true, false}) {
    SCOPED_TRACE(minimize ? "minimize" : "stay");
    capture_.Minimize = minimize;
    const QImage shot = capture_.CaptureDesktop().Image();
    ASSERT_EQ(shot.size(), QSize(640, 480));
    EXPECT_TRUE(Filled(shot, {10, 10, 100, 80}, kRed));
    EXPECT_TRUE(Filled(shot, {300, 200, 120, 60}, kBlue));
    EXPECT_EQ(Filled(shot, {200, 50, 60, 60}, kGreen), !minimize);
    EXPECT_TRUE(own->isVisible());
    // QImage equality also compares formats, and the clipboard may hand back another one, so its
    // picture is converted first.
    EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), shot);
    WaitOnScreen(own->geometry(), kGreen);  // back from hiding before the next capture
  }
}

TEST_F(ScreenCapture, ForegroundWindowIsTheFocusedOne) {
  TOtherWindow red({10, 10, 100, 80}, kRed);
  // The size alone tells which window was taken: 70 by 40 for the focused one, 100 by 80 for the
  // red one.
  TOtherWindow focused({150, 120, 70, 40}, kBlue, true);
  const QImage shot = capture_.CaptureActiveWindow().Image();
  ASSERT_EQ(shot.size(), QSize(70, 40));
  EXPECT_TRUE(Filled(shot, shot.rect(), kBlue));
  EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), shot);
}

TEST_F(ScreenCapture, WithoutAFocusedWindowTheWindowCaptureSaysSo) {
  // The focus goes back to the pointer root once the server sees the focused window's client go.
  { TOtherWindow gone({150, 120, 70, 40}, kBlue, true); }
  std::string message;
  // The server may notice the client's end a little later, so a capture that still succeeds means
  // trying again. If none ever throws, message stays empty and the comparison below fails.
  testenv::WaitFor([&] {
    try {
      capture_.CaptureActiveWindow();
      return false;
    } catch (const std::runtime_error& e) {
      message = e.what();
      return true;
    }
  });
  EXPECT_EQ(message, "Активное окно не найдено."_w);
}

// Sends the event straight to the widget, without the X server or the real pointer, and returns
// when it has been handled. The held argument is the button state after the event, so a release
// passes NoButton.
void Mouse(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
  QMouseEvent event(type, at, w.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
  QApplication::sendEvent(&w, &event);
}

// Runs the selection window's drag from `from` to `to`; a yellow window appears over the screen
// meanwhile, which the frozen picture must not show.
void Drag(QPoint from, QPoint to) {
  // The answer is queued here and runs later, when the capture opens its dialog. Both points are
  // captured by value because Drag has returned by then.
  testenv::Desktop().modalAnswers.push_back([from, to](QDialog& form) {
    form.show();
    Mouse(form, QEvent::MouseButtonPress, from, Qt::LeftButton);
    Mouse(form, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    Mouse(form, QEvent::MouseMove, to, Qt::LeftButton);
    // The whole screen must be yellow before the button is released: if the crop came from the
    // live screen instead of the frozen picture, it would come out yellow.
    TOtherWindow late({0, 0, 640, 480}, kYellow);
    WaitOnScreen({0, 0, 640, 480}, kYellow);
    Mouse(form, QEvent::MouseButtonRelease, to, Qt::NoButton);
    return form.result();
  });
}

TEST_F(ScreenCapture, AreaIsACropOfTheFrozenScreenInBothDirections) {
  TOtherWindow red({10, 10, 100, 80}, kRed);
  TOtherWindow blue({110, 10, 50, 80}, kBlue);
  std::vector<QImage> shots;
  for (auto [from, to] :
       {std::pair{QPoint(90, 20), QPoint(130, 50)}, std::pair{QPoint(130, 50), QPoint(90, 20)}}) {
    // The drag must be queued before CaptureArea, which consumes it as the answer to its dialog.
    Drag(from, to);
    const auto bitmap = capture_.CaptureArea();
    ASSERT_TRUE(bitmap.has_value());
    shots.push_back(bitmap->Image());
    EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
              shots.back());
  }
  // From x 90 to 130 and y 20 to 50 the crop is 40 by 30. Red ends at x 109 and blue starts at
  // 110, so columns 0 to 19 are red and 20 to 39 blue.
  ASSERT_EQ(shots[0].size(), QSize(40, 30));
  EXPECT_TRUE(Filled(shots[0], {0, 0, 20, 30}, kRed));
  EXPECT_TRUE(Filled(shots[0], {20, 0, 20, 30}, kBlue));
  EXPECT_EQ(shots[0], shots[1]);
}

TEST_F(ScreenCapture, ClickGivesAnEmptyPictureAndEscapeNothing) {
  // Press and release at one point still count as a finished selection: the result has a value,
  // but its bitmap is empty. Escape below gives no value at all, so callers can tell the two
  // apart.
  Drag({50, 50}, {50, 50});
  const auto clicked = capture_.CaptureArea();
  ASSERT_TRUE(clicked.has_value());
  EXPECT_TRUE(clicked->Empty());

  // The text is a marker: it survives only if the cancelled capture leaves the clipboard alone.
  QApplication::clipboard()->setText("kept");
  testenv::Desktop().modalAnswers.push_back([](QDialog& form) {
    form.show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&form, &escape);
    return form.result();
  });
  EXPECT_FALSE(capture_.CaptureArea().has_value());
  EXPECT_EQ(QApplication::clipboard()->text(), "kept");
}

TEST_F(ScreenCapture, WindowsComeBackAfterAFailedGrab) {
  auto own = OwnWindow({200, 50, 60, 60}, kGreen);
  // Replaces the screen grab. It runs while the windows are hidden, since Minimize is on by
  // default, and its exception must pass through to the caller after they are shown again.
  capture_.Grab = [&](const QRect&) -> QImage {
    EXPECT_FALSE(own->isVisible());
    throw std::runtime_error("no screen");
  };
  EXPECT_THROW(capture_.CaptureDesktop(), std::runtime_error);
  EXPECT_TRUE(own->isVisible());
  EXPECT_THROW(capture_.CaptureArea(), std::runtime_error);
  EXPECT_TRUE(own->isVisible());
}

// Uses a fresh component instead of the fixture, whose SetUp sets Delay to 0 and would mask the
// default.
TEST(ScreenCaptureComponent, DefaultsAndVersion) {
  TScreenCapture c;
  EXPECT_TRUE(c.Auto);
  EXPECT_TRUE(c.Minimize);
  EXPECT_EQ(c.Delay, 500);
  EXPECT_EQ(c.Version(), "TScreenCapture v1.0");
}

}  // namespace
