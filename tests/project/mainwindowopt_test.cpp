/*
 * Checks how TMainWindowOpt writes its toolbar positions, bar flags and pane sizes as a row of
 * pieces, each closed by the byte 0x7F, and reads them back. The tests work from a
 * default-constructed object, so a changed default shows up here. Saving to an ini file also takes
 * the pane sizes from the window in Program(), so that pointer has to be set before the save.
 */
#include <gtest/gtest.h>

#include <utility>

#include "platform/settings/inifile.h"
#include "project/mainwindow.h"
#include "project/programstate.h"
#include "project/settings/mainwindowopt.h"
#include "tests/support/fake_main_window.h"

namespace {

// Each piece is a literal of its own because a hex escape swallows the hex digits after it:
// "\x7f142" would be one escape. There are 29 pieces; the 18th, 160, is NavPaneWidth.
const std::string kDefaultForm =
    "142\x7f" "142\x7f" "11\x7f" "11\x7f" "254\x7f" "2\x7f" "29\x7f" "2\x7f" "29\x7f" "2\x7f"
    "1\x7f" "1\x7f" "1\x7f" "1\x7f" "0\x7f" "1\x7f" "0\x7f" "160\x7f" "90\x7f" "1\x7f" "1\x7f"
    "0\x7f" "0\x7f" "1\x7f" "0\x7f" "1\x7f" "1\x7f" "1\x7f" "1\x7f";

TEST(MainWindowOpt, DefaultsInStoredForm) { EXPECT_EQ(TMainWindowOpt().StoredForm(), kDefaultForm); }

TEST(MainWindowOpt, IntegerPiecesThatAreNotNumbersKeepTheValue) {
  const std::pair<const char*, int> cases[] = {{"300", 300}, {"x", 142}, {"12x", 142}, {"", 142}};
  for (const auto& [stored, expected] : cases) {
    TMainWindowOpt opt;
    opt.SetStoredForm(stored);
    EXPECT_EQ(opt.ToolbarALeft, expected) << stored;
    TMainWindowOpt rest = opt;
    rest.ToolbarALeft = 142;
    EXPECT_EQ(rest, TMainWindowOpt()) << "only value 1 may change";
  }
}

TEST(MainWindowOpt, OnlyZeroTurnsAFlagOff) {
  const std::string tenNumbers = "1\x7f" "1\x7f" "1\x7f" "1\x7f" "1\x7f" "1\x7f" "1\x7f" "1\x7f" "1\x7f" "1\x7f";
  const std::pair<const char*, bool> cases[] = {{"yes", true}, {"", true}, {"1", true}, {"0", false}};
  for (const auto& [piece, expected] : cases) {
    TMainWindowOpt opt;
    // The flag starts opposite to the expected result, so it changes only if the eleventh piece
    // was read.
    opt.ShowProjectToolsBar = !expected;
    opt.SetStoredForm(tenNumbers + piece);
    EXPECT_EQ(opt.ShowProjectToolsBar, expected) << piece;
    EXPECT_TRUE(opt.ShowBrowseToolsBar);  // value 12 has no piece
  }
}

TEST(MainWindowOpt, AssignCopiesTheFirstTwentyThreeValues) {
  TMainWindowOpt source;
  source.ToolbarALeft = 1;
  source.ShowRunBar = true;          // 23
  source.ShowChannelBar = false;     // 24
  source.ShowViewBar = false;        // 29
  TMainWindowOpt copy;
  copy.Assign(source);
  EXPECT_EQ(copy.ToolbarALeft, 1);
  EXPECT_TRUE(copy.ShowRunBar);
  EXPECT_TRUE(copy.ShowChannelBar);
  EXPECT_TRUE(copy.ShowViewBar);
}

TEST(MainWindowOpt, SaveTakesPaneSizesFromTheMainWindow) {
  testenv::FakeMainWindow window;
  Program().MainWindow = &window;
  TMemIniFile ini;
  TMainWindowOpt opt;
  window.navPaneWidth = 2;  // collapsed: the stored width stays
  window.imagePanelHeight = 120;
  // SaveToIni copies the window's sizes into opt as well, which is why opt itself is checked.
  opt.SaveToIni(ini, "S");
  EXPECT_EQ(opt.NavPaneWidth, 160);
  EXPECT_EQ(opt.ImagePanelHeight, 120);
  window.navPaneWidth = 250;
  opt.SaveToIni(ini, "S");
  Program().MainWindow = nullptr;
  TMainWindowOpt loaded;
  loaded.LoadFromIni(ini, "S");
  EXPECT_EQ(loaded.NavPaneWidth, 250);
  EXPECT_EQ(loaded, opt);
}

}  // namespace
