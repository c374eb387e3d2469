// The main window on a real X server, under the window system's own stacking, focus and keys
// (XTest): a floating bar restored at start lies over its owner, and Escape closes the advanced
// find dialog. Skipped off X.
#include <xcb/xcb.h>

#include <QTest>
#include <cstdlib>
#include <vector>

#include "authoring/find/advfindform.h"
#include "bars/controls/itemcontrol.h"
#include "bars/keys/keymanagers.h"
#include "bars/window/toolbarcontrol.h"
#include "tests/bars/xserver/xconnection.h"
#include "tests/bars/xserver/xtest_keys.h"
#include "tests/shell/shell_fixture.h"

namespace shelltest {
namespace {

constexpr int kDeadlineMs = 5000;

// The server's top-level windows from the bottom of the stack to its top.
std::vector<xcb_window_t> Stack() {
  xcb_connection_t* c = barstest::XConnection();
  const xcb_window_t root = barstest::XRoot(c);
  xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
  std::vector<xcb_window_t> windows;
  if (!tree) return windows;
  const xcb_window_t* children = xcb_query_tree_children(tree);
  windows.assign(children, children + xcb_query_tree_children_length(tree));
  std::free(tree);
  return windows;
}

bool Above(const QWidget& upper, const QWidget& lower) {
  const std::vector<xcb_window_t> stack = Stack();
  const auto at = [&stack](const QWidget& w) {
    return std::find(stack.begin(), stack.end(), static_cast<xcb_window_t>(w.winId())) -
           stack.begin();
  };
  const auto up = at(upper), low = at(lower);
  return up < static_cast<long>(stack.size()) && low < up;
}

class LastFaultsX : public ShellTest {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    ShellTest::SetUp();
  }
};

TEST_F(LastFaultsX, AFloatingBarRestoredAtStartLiesOverItsOwner) {
  std::unique_ptr<TMainForm> form = StartWithoutPages();
  TbxBar* view = form->Bar("View");
  ASSERT_NE(view, nullptr);
  view->SetVisible(true);
  view->SetDockingStyle(dsNone);
  view->FloatLeft = form->x() + 200;
  view->FloatTop = form->y() + 200;
  ASSERT_TRUE(Close(form));

  form = StartWithoutPages();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  TbxBarControl* window = ShownBarWindow(*form->Bar("View"));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isWindow());
  EXPECT_TRUE(QTest::qWaitFor([&] { return Above(*window, *form); }, kDeadlineMs));
  ASSERT_NE(window->windowHandle(), nullptr);
  EXPECT_EQ(window->windowHandle()->transientParent(), form->windowHandle());
  // Back docked, for the next start.
  form->Bar("View")->SetDockingStyle(dsTop);
  Close(form);
}

// Escape closes the advanced find dialog from its find field, which keeps Return for itself.
class LastFaultsXSite : public SiteTest {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    SiteTest::SetUp();
  }
  void TearDown() override {
    if (form) SiteTest::TearDown();
  }
};

TEST_F(LastFaultsXSite, EscapeClosesTheAdvancedFindDialog) {
  TAdvFindForm dialog(form.get());
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  dialog.FindEd->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.FindEd->hasFocus(); }, kDeadlineMs));
  ASSERT_TRUE(dialog.FindEd->WantReturns());
  ASSERT_TRUE(barstest::XTestKeyTap(barstest::kXKeyEscape));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, kDeadlineMs));
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace shelltest
