// F1 over the main window's open menu under the X server's own keys (XTest): the help context of
// the highlighted command, else of its menu's title; the menu closes, and F1 is not the short cut
// of the help contents there. Skipped off X.
#include <QTest>
#include <cstdint>
#include <vector>

#include "bars/controls/itemcontrol.h"
#include "bars/items/item.h"
#include "bars/window/barchain.h"
#include "bars/window/barcontrol.h"
#include "tests/bars/xserver/server_events.h"
#include "tests/bars/xserver/xtest_keys.h"
#include "tests/shell/xserver_mainwindow.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

class WholeHelpXMenus : public XMainWindowMenusTest {
 protected:
  static void Key(std::uint32_t keysym) {
    ASSERT_TRUE(barstest::XTestKeyTap(keysym));
    barstest::TakeServerEvents();
  }
  // Alt, Down: the first menu open with its first command highlighted; that command's item.
  TbxBarItem* OpenFirstMenu() {
    Key(barstest::kXKeyAlt);
    Key(barstest::kXKeyDown);
    if (!QTest::qWaitFor([&] { return MenuOpen(); }, kXDeadlineMs)) return nullptr;
    const TbxBarItemControl* selected = ActiveBarControl()->SelectedControl();
    return selected ? selected->Item() : nullptr;
  }
};

TEST_F(WholeHelpXMenus, F1OverAMenuCommandShowsItsHelpAndClosesTheMenu) {
  ASSERT_TRUE(pointer.Available());
  const struct {
    const char* name;
    int command, title;
    std::vector<int> shown;
  } rows[] = {
      {"the command's own", 4242, 17, {4242}},
      {"the title's", 0, 17, {17}},
      {"none: nothing, not the contents", 0, 0, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TbxBarItem* command = OpenFirstMenu();
    ASSERT_NE(command, nullptr);
    TCustombxBarControl* menuBar = ActiveBarControl()->MenuMode().ParentBar();
    ASSERT_NE(menuBar, nullptr);
    TbxBarItem* title = menuBar->SelectedControl()->Item();
    command->SetHelpContext(row.command);
    title->SetHelpContext(row.title);
    testenv::Desktop().Clear();
    Key(barstest::kXKeyF1);
    EXPECT_TRUE(QTest::qWaitFor([] { return !ActiveBarControl(); }, kXDeadlineMs));
    EXPECT_EQ(testenv::Desktop().helpShown, row.shown);
    command->SetHelpContext(0);
    title->SetHelpContext(0);
  }
}

}  // namespace
}  // namespace shelltest
