// A package list naming thousands of packages: the tag palette is built in time linear in them.
#include <gtest/gtest.h>

#include <QProxyStyle>
#include <QTabBar>
#include <QTabWidget>

#include "platform/files/files.h"
#include "project/tags/tagcommands.h"
#include "shell/palette/tagpalette.h"
#include "tests/shell/palette_form.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

// A package list of count packages in use, all of one small package file.
std::string WriteManyPackages(int count) {
  const std::string dir = testenv::FreshDir("many-packages");
  ForceDirectories(dir + "packages");
  std::string list = "[PACKS]\r\nCount=" + std::to_string(count) + "\r\n";
  for (int i = 1; i <= count; ++i)
    list += "[Pack" + std::to_string(i) + "]\r\nfilename=small.bpk\r\npackname=Package " +
            std::to_string(i) + "\r\ninuse=1\r\n";
  const std::string small =
      "[MAINDATA]\r\nName=Small\r\nCompCount=2\r\n"
      "[Comp1]\r\nShortName=B\r\nCaption=Bold\r\nMarco=print \"<B>\"\r\n"
      "[Comp2]\r\nShortName=I\r\nCaption=Italic\r\nMarco=print \"<I>\"\r\n";
  EXPECT_TRUE(WriteFileBytes(dir + "packages\\defpkg.ini", list));
  EXPECT_TRUE(WriteFileBytes(dir + "packages\\small.bpk", small));
  return dir;
}

// Counts the tabs measured: each layout of the tab bar measures every tab it shows.
class TTabMeasureCount : public QProxyStyle {
 public:
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override {
    if (type == CT_TabBarTab) ++measured;
    return QProxyStyle::sizeFromContents(type, option, size, widget);
  }
  mutable int measured = 0;
};

class BigInput : public testing::Test {
 protected:
  void SetUp() override { savedDir = files::ProgramDir(); }
  void TearDown() override { files::SetProgramDir(savedDir); }
  std::string savedDir;
  TTabMeasureCount style;  // outlives the form's tab bar
  PaletteForm window;
};

TEST_F(BigInput, ThePaletteOfThousandsOfPackagesLaysOutItsTabsOnce) {
  constexpr int kPackages = 1000;
  TTagPalette palette(*window.manager, *window.holder, *window.tags, [](int) {});
  window.form->show();
  QTabBar& tabs = *palette.MenuPages()->tabBar();
  tabs.setStyle(&style);
  files::SetProgramDir(WriteManyPackages(kPackages));
  TAllCmd all;
  palette.BuildTagPalette(all);
  ASSERT_EQ(tabs.count(), kPackages);
  // A layout per tab added measures the tabs about kPackages^2 / 2 times.
  EXPECT_LE(style.measured, 8 * kPackages);
  // The user sees every tab, the first one current, and each sheet with its bar.
  EXPECT_FALSE(tabs.isHidden());
  for (int i = 0; i < kPackages; i += kPackages / 10) {
    EXPECT_TRUE(tabs.isTabVisible(i)) << i;
    EXPECT_EQ(tabs.tabText(i), QString("Package %1").arg(i + 1));
  }
  EXPECT_EQ(palette.MenuPages()->currentIndex(), 0);
  EXPECT_EQ(palette.Bars().size(), static_cast<size_t>(kPackages));
  EXPECT_GT(tabs.tabRect(kPackages - 1).left(), tabs.tabRect(0).right());
  palette.FreeTagPalette();
  EXPECT_EQ(palette.MenuPages()->count(), 0);
}

}  // namespace
}  // namespace shelltest
