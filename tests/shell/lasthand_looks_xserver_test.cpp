// The main window on a real X server with the server's pointer (XTest): the editor mode's caption
// on its toolbar is a label, and a floating bar's shadow comes back over the owner after the
// window system raised the owner with its bars. Skipped off X.
#include <xcb/xcb.h>

#include <QAccessible>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "bars/controls/itemcontrol.h"
#include "bars/customize/customizingservice.h"
#include "bars/keys/keymanagers.h"
#include "bars/shadow/barshadow.h"
#include "bars/window/toolbarcontrol.h"
#include "tests/bars/xserver/xconnection.h"
#include "tests/bars/xserver/xtest_pointer.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/access_find.h"

namespace shelltest {
namespace {

constexpr int kDeadlineMs = 5000;

// Places in the server's stack of top-level windows, from the bottom.
class StackPlaces {
 public:
  StackPlaces() {
    xcb_connection_t* c = barstest::XConnection();
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(c, xcb_query_tree(c, barstest::XRoot(c)), nullptr);
    if (!tree) return;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    stack_.assign(children, children + xcb_query_tree_children_length(tree));
    std::free(tree);
  }
  long Of(const QWindow& window) const {
    const auto id = static_cast<xcb_window_t>(window.winId());
    return std::find(stack_.begin(), stack_.end(), id) - stack_.begin();
  }

 private:
  std::vector<xcb_window_t> stack_;
};

class LastHandLooksX : public ShellTest {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    if (!pointer.Available()) GTEST_SKIP() << "no XTest on this server";
    ShellTest::SetUp();
    saved = QCursor::pos();
    form = StartWithoutPages();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  void TearDown() override {
    if (!form) return;  // skipped
    pointer.MoveTo(saved);
    Close(form);
    ShellTest::TearDown();
  }

  barstest::XTestPointer pointer;
  QPoint saved;
  std::unique_ptr<TMainForm> form;
};

// A toolbar item of that name, as a screen reader finds it.
QAccessibleInterface* ToolbarItem(QWidget& window, const QString& name) {
  return FindAccessible(QAccessible::queryAccessibleInterface(&window),
                        [&name](QAccessibleInterface* i) {
                          return i->text(QAccessible::Name) == name && i->parent() &&
                                 i->parent()->role() == QAccessible::ToolBar;
                        });
}

// The caption before the editor mode box reads as text with nothing to press, and the pointer
// over it lights nothing up, while the box beside it lights up.
TEST_F(LastHandLooksX, TheEditorModeCaptionIsALabel) {
  QAccessibleInterface* caption = ToolbarItem(*form, "Режим редактора:");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->role(), QAccessible::StaticText);
  EXPECT_TRUE(!caption->actionInterface() || caption->actionInterface()->actionNames().isEmpty());
  QAccessibleInterface* box = ToolbarItem(*form, "Режим редактора");
  ASSERT_NE(box, nullptr);
  auto* label = static_cast<TbxBarItemControl*>(caption->object());
  auto* neighbour = static_cast<TbxBarItemControl*>(box->object());
  ASSERT_NE(label, nullptr);
  ASSERT_NE(neighbour, nullptr);
  pointer.MoveTo(box->rect().center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return neighbour->IsSelected(); }, kDeadlineMs));
  pointer.MoveTo(caption->rect().center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !neighbour->IsSelected(); }, kDeadlineMs));
  EXPECT_FALSE(label->IsSelected());
}

// The window manager raises the owner with its floating bar above the bar's shadow as a dialog
// of the owner opens (the Customize dialog here): the shadow comes back directly below its bar.
TEST_F(LastHandLooksX, AFloatingBarsShadowComesBackOverItsOwnerAsTheCustomizeDialogOpens) {
  form->BarManager().Look().SetStyle(bmsFlat);
  TbxBar* bar = form->Bar("View");
  ASSERT_NE(bar, nullptr);
  bar->SetDockingStyle(dsNone);
  bar->FloatLeft = form->x() + 200;
  bar->FloatTop = form->y() + 200;
  bar->SetVisible(true);
  TbxBarControl* window = ShownBarWindow(*bar);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  const auto& shadows = window->Shadow().Windows();
  ASSERT_FALSE(shadows.empty());
  const auto placedUnderBar = [&] {
    const StackPlaces places;
    const long above = places.Of(*window->windowHandle());
    const long owner = places.Of(*form->windowHandle());
    return std::all_of(shadows.begin(), shadows.end(), [&](const auto& shadow) {
      return places.Of(*shadow) < above && places.Of(*shadow) > owner;
    });
  };
  ASSERT_TRUE(QTest::qWaitFor(placedUnderBar, kDeadlineMs));

  // As a window manager does: the owner, then its transient bar, on top.
  form->raise();
  window->raise();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        const StackPlaces places;
        return places.Of(*form->windowHandle()) > places.Of(*shadows.front());
      },
      kDeadlineMs));
  form->Action("ShowTBPrefsM")->DirectClick();
  QWidget* dialog = GetCustomizingFormWindow();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
  EXPECT_TRUE(QTest::qWaitFor(placedUnderBar, kDeadlineMs));
  form->BarManager().SetCustomizing(false);
  bar->SetDockingStyle(dsTop);
}

}  // namespace
}  // namespace shelltest
