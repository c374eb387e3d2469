// The built program's start on an X server under a window manager, as a person sees it: the
// splash is on the screen first, no start window maps while it is there, and the welcome window
// maps once it went. The windows are followed by the frames the window manager maps and unmaps
// on the root, in the order the server reports them. Skipped off X.
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/shell/start_on_x.h"

namespace {

using startx::kDeadlineMs;
using startx::Kind;
using startx::Sighting;
using startx::StartOnX;

class FeltSpeedX : public StartOnX {};
class CleanRunStartX : public StartOnX {};

TEST_F(FeltSpeedX, NoStartWindowMapsWhileTheSplashIsOnTheScreen) {
  std::vector<Sighting> seen;
  int splashes = 0;         // on the screen now
  bool splashWent = false;  // a splash was on the screen and went
  bool startAfterSplash = false;
  std::vector<std::string> underSplash;  // start windows mapped while a splash was shown
  QElapsedTimer clock;
  clock.start();
  while (!startAfterSplash && run->Running() && clock.elapsed() < kDeadlineMs) {
    const std::size_t before = seen.size();
    watch.Take(20, seen);
    for (std::size_t i = before; i < seen.size(); ++i) {
      const Sighting& s = seen[i];
      if (s.kind == Kind::Splash) {
        splashes += s.shown ? 1 : -1;
        splashWent = splashWent || !s.shown;
      } else if (s.kind == Kind::StartWindow && s.shown) {
        if (splashes > 0) underSplash.push_back(s.title);
        startAfterSplash = splashWent && splashes == 0;
      }
    }
  }
  EXPECT_TRUE(splashWent) << "the splash never showed or never went";
  EXPECT_TRUE(underSplash.empty()) << "mapped under the splash: " << underSplash.front();
  EXPECT_TRUE(startAfterSplash) << "no start window after the splash";
}

// An OpenGL driver (on a machine without a graphics card, a software renderer of tens of megabytes
// with a thread per core) loads with the first browser, not at every start; Qt's small dispatch
// libraries load with the X platform anyway.
TEST_F(CleanRunStartX, TheProgramLoadsNoOpenGLBeforeItsStartWindows) {
  std::vector<Sighting> seen;
  const auto startWindow = [&seen] {
    return std::any_of(seen.begin(), seen.end(),
                       [](const Sighting& s) { return s.kind == Kind::StartWindow && s.shown; });
  };
  QElapsedTimer clock;
  clock.start();
  while (!startWindow() && run->Running() && clock.elapsed() < kDeadlineMs) watch.Take(20, seen);
  ASSERT_TRUE(startWindow()) << "no start window";
  QFile maps(QString("/proc/%1/maps").arg(run->Pid()));
  ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
  const QByteArray loaded = maps.readAll();
  for (const char* library : {"_dri.so", "libLLVM"})
    EXPECT_FALSE(loaded.contains(library)) << library;
}

}  // namespace
