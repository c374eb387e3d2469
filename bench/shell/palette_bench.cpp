// Building the tag palette from the shipped packages beside loading them into TAllCmd alone, in
// turns. Goal: the palette under 50 ms and at most three times the load alone.
#include <QApplication>
#include <cstdlib>

#include "bench/support/benchsupport.h"
#include "platform/files/files.h"
#include "project/tags/tagcommands.h"
#include "shell/palette/tagpalette.h"
#include "tests/shell/palette_form.h"

namespace {

constexpr int kRounds = 9;
constexpr double kGoalMs = 50;
constexpr double kGoalRatio = 3;

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  files::SetProgramDir(files::FromNative(BP_SOURCE_DIR "/data/"));
  shelltest::PaletteForm window;
  TTagPalette palette(*window.manager, *window.holder, *window.tags, [](int) {});
  const bench::TPair pair = bench::Compare(
      bench::RunWarm, kRounds,
      [&] {
        palette.FreeTagPalette();
        TAllCmd all;
        palette.BuildTagPalette(all);
      },
      [] {
        TAllCmd all;
        all.LoadPackageList();
        for (int i = 0; i < all.PackageCount(); ++i)
          if (all.IsPackageInUse(i)) all.LoadPackage(all.GetPackageFile(i));
      });
  bench::PrintTitle("Tag palette from the shipped packages, warm", "loading the packages alone");
  bench::PrintCheckedMillisRow("build the palette", pair, kGoalRatio);
  bench::CheckMillis("build the palette", pair.ours.seconds, kGoalMs);
  return bench::GoalsExitCode();
}
