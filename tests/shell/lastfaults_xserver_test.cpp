// The main window on a real X server, under the window system's own stacking, focus, keys and
// pointer (XTest): a floating bar restored at start lies over its owner, a closed menu hands the
// screen reader's focus on, Alt alone reaches the menu bar after any typing, and Escape closes the
// advanced find dialog. Skipped off X.
#include <xcb/xcb.h>

#include <QTest>
#include <cstdlib>
#include <functional>
#include <vector>

#include "authoring/find/advfindform.h"
#include "bars/controls/itemcontrol.h"
#include "bars/keys/keymanagers.h"
#include "bars/window/barchain.h"
#include "bars/window/toolbarcontrol.h"
#include "tests/bars/xserver/server_events.h"
#include "tests/bars/xserver/xconnection.h"
#include "tests/bars/xserver/xtest_keys.h"
#include "tests/shell/xserver_mainwindow.h"

namespace shelltest {
namespace {

constexpr int kDeadlineMs = kXDeadlineMs;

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

class LastFaultsX : public XMainWindowTest {};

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

class LastFaultsXMenus : public XMainWindowMenusTest {};

// Opened by a click or by the keys (its first item has the focus then), a menu closes: Esc keeps
// menu mode (the title has the focus); a second Esc or a click in the text ends it (the text has
// the focus again). Never a vanished item.
TEST_F(LastFaultsXMenus, AClosedMenuHandsTheFocusToItsTitleOrTheText) {
  ASSERT_TRUE(pointer.Available());
  const auto key = [](std::uint32_t keysym) { ASSERT_TRUE(barstest::XTestKeyTap(keysym)); };
  const auto closed = [&] { return QTest::qWaitFor([&] { return !MenuOpen(); }, kDeadlineMs); };
  struct Opening {
    const char* how;
    std::function<void(int)> open;
  };
  const std::vector<Opening> openings = {
      {"clicked", [&](int k) { pointer.Tap(TitlePoint(k)); }},
      {"by the keys", [&](int) { key(barstest::kXKeyAlt), key(barstest::kXKeyDown); }},
  };
  struct Closing {
    const char* how;
    std::function<void()> close;
    bool keepsMenuMode;
  };
  const std::vector<Closing> closings = {
      {"Esc", [&] { key(barstest::kXKeyEscape); }, true},
      {"Esc, Esc",
       [&] {
         key(barstest::kXKeyEscape);
         ASSERT_TRUE(closed());
         key(barstest::kXKeyEscape);
       },
       false},
      {"a click in the text", [&] { pointer.Tap(InText()); }, false},
  };
  int k = 0;
  for (const Opening& o : openings)
    for (const Closing& c : closings) {
      SCOPED_TRACE(std::string(o.how) + ", closed by " + c.how);
      QWidget* text = QApplication::focusWidget();
      ASSERT_NE(text, nullptr);
      o.open(k++);
      ASSERT_TRUE(QTest::qWaitFor([&] { return MenuOpen(); }, kDeadlineMs));
      SeenAccessEvents().clear();
      c.close();
      ASSERT_TRUE(QTest::qWaitFor(
          [&] { return !MenuOpen() && (ActiveBarControl() != nullptr) == c.keepsMenuMode; },
          kDeadlineMs));
      barstest::TakeServerEvents();
      QObject* last = LastFocused();
      EXPECT_EQ(last, c.keepsMenuMode ? Title()->object() : text)
          << (last ? last->metaObject()->className() : "nothing, or a vanished object");
      if (c.keepsMenuMode) key(barstest::kXKeyEscape);
      ASSERT_TRUE(QTest::qWaitFor([] { return !ActiveBarControl(); }, kDeadlineMs));
      EXPECT_EQ(QApplication::focusWidget(), text);
    }
}

// "<" typed, Shift let go before or after the comma key: the key is up again either way, so Alt
// pressed and released alone then puts the menu bar into menu mode.
TEST_F(LastFaultsXMenus, AltAloneAfterAShiftedKeyOpensMenuMode) {
  using barstest::kXKeyComma, barstest::kXKeyShift;
  const std::vector<std::vector<barstest::XKeyStroke>> typings = {
      {{kXKeyShift, true}, {kXKeyComma, true}, {kXKeyComma, false}, {kXKeyShift, false}},
      {{kXKeyShift, true}, {kXKeyComma, true}, {kXKeyShift, false}, {kXKeyComma, false}},
  };
  for (std::size_t i = 0; i < typings.size(); ++i) {
    SCOPED_TRACE(i == 0 ? "comma let go first" : "Shift let go first");
    ASSERT_TRUE(barstest::XTestKeyStrokes(typings[i]));
    ASSERT_TRUE(barstest::XTestKeyTap(barstest::kXKeyAlt));
    EXPECT_TRUE(QTest::qWaitFor([] { return ActiveBarControl() != nullptr; }, kDeadlineMs));
    ASSERT_TRUE(barstest::XTestKeyTap(barstest::kXKeyEscape));
    ASSERT_TRUE(QTest::qWaitFor([] { return !ActiveBarControl(); }, kDeadlineMs));
  }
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
