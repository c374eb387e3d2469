// Building the tag palette from the shipped packages against loading them into TAllCmd alone.
// Target: the palette under 50 ms and at most three times the load alone.
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QToolBar>
#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <vector>

#include "platform/files.h"
#include "project/tags/tagcommands.h"
#include "shell/palette/tagpalette.h"

namespace {

constexpr int kRuns = 9;

double MedianMs(const std::function<void()>& work) {
  std::vector<double> times;
  for (int i = 0; i < kRuns; ++i) {
    QElapsedTimer timer;
    timer.start();
    work();
    times.push_back(timer.nsecsElapsed() / 1e6);
  }
  std::sort(times.begin(), times.end());
  return times[kRuns / 2];
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  files::SetProgramDir(files::FromNative(BP_SOURCE_DIR "/data/"));
  const double load = MedianMs([] {
    TAllCmd all;
    all.LoadPackageList();
    for (int i = 0; i < all.PackageCount(); ++i)
      if (all.IsPackageInUse(i)) all.LoadPackage(all.GetPackageFile(i));
  });
  QToolBar holder;
  QMenu tags;
  TTagPalette palette(&holder, &tags, [](int) {});
  const double build = MedianMs([&] {
    palette.FreeTagPalette();
    TAllCmd all;
    palette.BuildTagPalette(all);
  });
  const bool ok = build < 50 && build <= 3 * load;
  std::printf("packages alone %.2f ms, palette %.2f ms (%.1fx): %s\n", load, build, build / load,
              ok ? "ok" : "TOO SLOW");
  return ok ? 0 : 1;
}
