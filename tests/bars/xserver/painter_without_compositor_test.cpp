#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <memory>
#include <vector>

#include "bars/menu/menuanimator.h"
#include "bars/shadow/barshadow.h"
#include "bars/shadow/shadowwindow.h"
#include "platform/color.h"
#include "platform/windowcaps.h"
#include "tests/support/stepped_timers.h"
#include "tests/support/test_env.h"

namespace {

QColor ScreenPixel(int x, int y) {
  return QGuiApplication::primaryScreen()->grabWindow(0, x, y, 1, 1).toImage().pixelColor(0, 0);
}

// Owns the compositor selection of screen 0 while alive, as a compositing manager does.
class FakeCompositor {
 public:
  FakeCompositor() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    c_ = x11->connection();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    window_ = xcb_generate_id(c_);
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, 13, "_NET_WM_CM_S0"), nullptr);
    xcb_set_selection_owner(c_, window_, atom->atom, XCB_CURRENT_TIME);
    free(atom);
    xcb_flush(c_);
  }
  ~FakeCompositor() {
    xcb_destroy_window(c_, window_);
    xcb_flush(c_);
  }

 private:
  xcb_connection_t* c_;
  xcb_window_t window_;
};

TEST(BarPainterWithoutCompositor, TheProbeSeesTheCompositorSelection) {
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  EXPECT_FALSE(windowcaps::HasCompositor());
  EXPECT_FALSE(windowcaps::PerPixelAlpha());
  EXPECT_FALSE(windowcaps::WindowOpacity());
  // The server tells the program of the new owner, and of its going.
  {
    FakeCompositor compositor;
    EXPECT_TRUE(testenv::WaitFor([] { return windowcaps::HasCompositor(); }));
    EXPECT_TRUE(windowcaps::PerPixelAlpha());
    EXPECT_TRUE(windowcaps::WindowOpacity());
  }
  EXPECT_TRUE(testenv::WaitFor([] { return !windowcaps::HasCompositor(); }));
  EXPECT_TRUE(windowcaps::MovablePopups());
}

TEST(BarPainterWithoutCompositor, ShadowsFallBackToTheOpaqueTwoPixelStrip) {
  QWidget bar(nullptr, Qt::ToolTip);
  bar.setGeometry(100, 100, 100, 200);
  bar.show();
  TbxBarShadow shadow(bar);
  shadow.SetRects({}, TRect::FromQRect(bar.geometry()));
  shadow.SetVisible(true);
  EXPECT_FALSE(shadow.Transparent());
  EXPECT_EQ(shadow.ShadowSize(), 2);
  ASSERT_EQ(shadow.Windows().size(), 2u);
  EXPECT_EQ(shadow.Windows()[0]->geometry(), QRect(102, 300, 100, 2));
  EXPECT_EQ(shadow.Windows()[1]->geometry(), QRect(200, 102, 2, 198));

  const QColor strip = ColorToQColor(clBtnShadow);
  for (const QPoint p : {QPoint(150, 300), QPoint(150, 301), QPoint(201, 200), QPoint(201, 299)})
    EXPECT_TRUE(testenv::WaitFor([&] { return ScreenPixel(p.x(), p.y()) == strip; }))
        << p.x() << "," << p.y();
  // Beside the strips the root window shows.
  EXPECT_NE(ScreenPixel(150, 302), strip);
  EXPECT_NE(ScreenPixel(100, 301), strip);

  shadow.SetVisible(false);
  EXPECT_TRUE(testenv::WaitFor([&] { return ScreenPixel(150, 301) != strip; }));
}

// Whether the window manager leaves the window alone.
bool OverrideRedirect(const QWindow& window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&free)> attributes(
      xcb_get_window_attributes_reply(
          x11->connection(),
          xcb_get_window_attributes(x11->connection(), static_cast<xcb_window_t>(window.winId())),
          nullptr),
      &free);
  return attributes && attributes->override_redirect;
}

// Part windows in use and those waiting in the pool, shown off the screen, are never managed by
// a window manager (and so never in a task bar), and assistive tools do not find them.
TEST(BarPainterWithoutCompositor, NoOneSeesThePartWindowsInUseOrPooled) {
  QWidget bar(nullptr, Qt::ToolTip);
  bar.setGeometry(100, 100, 100, 200);
  bar.show();
  QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
  ASSERT_NE(application, nullptr);
  const auto seenByNoOne = [&](TbxShadowWindow& window) {
    EXPECT_TRUE(OverrideRedirect(window));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&window), nullptr);
    for (int i = 0; i < application->childCount(); ++i)
      EXPECT_NE(application->child(i)->object(), &window);
  };
  {
    TbxBarShadow shadow(bar);
    shadow.SetRects({}, TRect::FromQRect(bar.geometry()));
    shadow.SetVisible(true);
    ASSERT_EQ(shadow.Windows().size(), 2u);
    for (const auto& window : shadow.Windows()) seenByNoOne(*window);
  }
  std::vector<TbxShadowWindow*> pooled;
  for (QWindow* window : QGuiApplication::topLevelWindows())
    if (auto* part = dynamic_cast<TbxShadowWindow*>(window)) pooled.push_back(part);
  EXPECT_GE(pooled.size(), 2u);
  const QRect screens = QGuiApplication::primaryScreen()->virtualGeometry();
  for (TbxShadowWindow* window : pooled) {
    seenByNoOne(*window);
    if (window->isVisible()) EXPECT_FALSE(window->frameGeometry().intersects(screens));
  }
  TbxShadowWindow::FreePool();
}

// The server's top-level windows from the bottom of the stack to its top.
std::vector<xcb_window_t> RootStack(xcb_connection_t* c, xcb_window_t root) {
  const std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> tree(
      xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr), &free);
  if (!tree) return {};
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  return {children, children + xcb_query_tree_children_length(tree.get())};
}

// A window manager puts a floating bar into a frame and raises a dialog over the bar by stacking
// the dialog's frame above the bar's: the shadow, directly below the bar's frame, goes under the
// dialog instead of drawing over it.
TEST(BarPainterWithoutCompositor, AFramedBarsShadowLiesDirectlyBelowItsFrame) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11->connection();
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  QWidget bar(nullptr, Qt::Tool | Qt::FramelessWindowHint);
  bar.setGeometry(100, 100, 100, 200);
  bar.show();
  const auto barId = static_cast<xcb_window_t>(bar.winId());
  const auto makeFrame = [&] {
    const xcb_window_t frame = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, frame, root, 100, 100, 100, 200, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_map_window(c, frame);
    return frame;
  };
  const xcb_window_t frame = makeFrame();
  xcb_reparent_window(c, barId, frame, 0, 0);
  {
    TbxBarShadow shadow(bar);
    shadow.SetRects({}, TRect::FromQRect(bar.geometry()));
    shadow.SetVisible(true);
    ASSERT_EQ(shadow.Windows().size(), 2u);
    const xcb_window_t dialog = makeFrame();
    const std::uint32_t aboveFrame[] = {frame, XCB_STACK_MODE_ABOVE};
    xcb_configure_window(c, dialog, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE,
                         aboveFrame);

    const std::vector<xcb_window_t> stack = RootStack(c, root);
    // Places from the bottom of the stack.
    const auto at = [&](xcb_window_t w) {
      return std::find(stack.begin(), stack.end(), w) - stack.begin();
    };
    ASSERT_LT(at(frame), static_cast<long>(stack.size()));
    EXPECT_EQ(at(dialog), at(frame) + 1);
    for (const auto& window : shadow.Windows()) {
      const auto part = at(static_cast<xcb_window_t>(window->winId()));
      EXPECT_LT(part, at(frame));
      EXPECT_GE(part, at(frame) - 2);
    }
    xcb_destroy_window(c, dialog);
  }
  xcb_reparent_window(c, barId, root, 100, 100);
  xcb_destroy_window(c, frame);
  xcb_flush(c);
  TbxShadowWindow::FreePool();
}

TEST(BarPainterWithoutCompositor, FadeShowsTheMenuAtOnceWhileUnfoldStillRuns) {
  SteppedTimers clock;
  QWidget menu(nullptr, Qt::ToolTip);
  const QRect finalRect(50, 60, 120, 90);
  TbxMenuAnimator::Instance().Show(menu, finalRect, maFade, {});
  EXPECT_EQ(TbxMenuAnimator::Instance().AnimatingMenu(), nullptr);
  EXPECT_TRUE(menu.isVisible());
  EXPECT_EQ(menu.geometry(), finalRect);
  EXPECT_EQ(menu.windowOpacity(), 1.0);
  menu.hide();

  TbxMenuAnimator::Instance().Show(menu, finalRect, maUnfold, {});
  EXPECT_EQ(TbxMenuAnimator::Instance().AnimatingMenu(), &menu);
  clock.Advance(1000);
  EXPECT_EQ(menu.geometry(), finalRect);
  EXPECT_EQ(TbxMenuAnimator::Instance().AnimatingMenu(), nullptr);
}

}  // namespace
