// Ten thousand tag packages, each a file of its own in the packages folder: starting the tag
// palette costs near what reading them costs.
#include <gtest/gtest.h>

#include <QTabBar>
#include <QTabWidget>
#include <fstream>

#include "bars/model/links.h"
#include "platform/files/files.h"
#include "project/tags/tagcommands.h"
#include "shell/palette/tagpalette.h"
#include "tests/shell/ownedonly_palette.h"
#include "tests/support/sanitized.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

constexpr int kPackages = 10000;
// A listing of the folder per package file and a look through every bar per caption took minutes;
// Qt's tab bar still lays out its tabs and looks for the one under the mouse at each tab added,
// some seconds. A guard against such costs, not a measure of speed.
constexpr double kCpuSeconds = 30 * testenv::kSanitizedSlowdown;

void WriteNative(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The installation folder with kPackages packages in use, each of its own file named with
// capitals while the list names it in small letters, as a list written on Windows may. The files
// are written straight to the disk: each write through the program's own paths would look for
// the name in the folder.
std::string WriteManyPackages() {
  const std::string dir = testenv::FreshDir("many-packages");
  ForceDirectories(dir + "packages");
  const std::string packages = files::ToNative(dir + "packages") + "/";
  std::string list = "[PACKS]\r\nCount=" + std::to_string(kPackages) + "\r\n";
  for (int i = 1; i <= kPackages; ++i) {
    const std::string n = std::to_string(i);
    list += "[Pack" + n + "]\r\nfilename=pack" + n + ".bpk\r\npackname=Package " + n +
            "\r\ninuse=1\r\n";
    WriteNative(packages + "Pack" + n + ".bpk",
                "[MAINDATA]\r\nName=Pack" + n +
                    "\r\nCompCount=2\r\n"
                    "[Comp1]\r\nShortName=B\r\nCaption=Bold " +
                    n +
                    "\r\nMarco=print \"<B>\"\r\n"
                    "[Comp2]\r\nShortName=I\r\nCaption=Italic\r\nMarco=print \"<I>\"\r\n");
  }
  WriteNative(packages + "defpkg.ini", list);
  return dir;
}

using OwnedOnlyManyPackages = TOwnedPalette;

TEST_F(OwnedOnlyManyPackages, TheTagPaletteOfTenThousandPackagesStartsAtOnce) {
  TTagPalette palette(*window.manager, *window.holder, *window.tags, [](int) {});
  TAllCmd all;
  EXPECT_LT(BuildShown(WriteManyPackages(), palette, all), kCpuSeconds);

  ASSERT_EQ(all.Count(), 2 * kPackages);
  EXPECT_EQ(all.Items(2 * kPackages - 2).Caption, "Bold " + std::to_string(kPackages));
  const QTabBar& tabs = *palette.MenuPages()->tabBar();
  ASSERT_EQ(tabs.count(), kPackages);
  EXPECT_EQ(tabs.tabText(kPackages - 1), QString("Package %1").arg(kPackages));
  EXPECT_EQ(palette.MenuPages()->currentIndex(), 0);
  ASSERT_EQ(palette.Bars().size(), static_cast<size_t>(kPackages));
  EXPECT_EQ(palette.Bars().back()->ItemLinks().Count(), 2);
  EXPECT_EQ(window.tags->ItemLinks().Count(), kPackages);
  palette.FreeTagPalette();
}

}  // namespace
}  // namespace shelltest
