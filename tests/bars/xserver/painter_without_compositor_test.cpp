#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <memory>
#include <vector>

#include "bars/menu/menuanimator.h"
#include "bars/shadow/barshadow.h"
#include "bars/shadow/shadowwindow.h"
#include "platform/style/color.h"
#include "platform/windows/windowcaps.h"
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

  const auto stripsShow = [](const QColor& strip) {
    for (const QPoint p : {QPoint(150, 300), QPoint(150, 301), QPoint(201, 200), QPoint(201, 299)})
      EXPECT_TRUE(testenv::WaitFor([&] { return ScreenPixel(p.x(), p.y()) == strip; }))
          << p.x() << "," << p.y() << " " << ScreenPixel(p.x(), p.y()).name().toStdString()
          << " want " << strip.name().toStdString();
    // Beside the strips the root window shows.
    EXPECT_NE(ScreenPixel(150, 302), strip);
    EXPECT_NE(ScreenPixel(100, 301), strip);
  };
  stripsShow(ColorToQColor(clBtnShadow));
  shadow.SetVisible(false);
  EXPECT_TRUE(
      testenv::WaitFor([&] { return ScreenPixel(150, 301) != ColorToQColor(clBtnShadow); }));

  // The pooled strips come back in the button-shadow colour of the moment.
  const QPalette saved = QApplication::palette();
  QPalette palette = saved;
  palette.setColor(QPalette::Dark, QColor(20, 140, 60));
  QApplication::setPalette(palette);
  shadow.SetVisible(true);
  stripsShow(QColor(20, 140, 60));
  shadow.SetVisible(false);
  QApplication::setPalette(saved);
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
    if (window->isVisible()) {
      EXPECT_FALSE(window->frameGeometry().intersects(screens));
    }
  }
  TbxShadowWindow::FreePool();
}

// A window manager's frame round a bar: a window of the root at the bar's place, mapped at the
// top of the stack or at its bottom, with the bar put into it. The bar goes back to the root as
// the frame goes.
class FakeFrame {
 public:
  FakeFrame(QWidget& bar, bool atBottom)
      : c_(qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection()),
        root_(xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root),
        bar_(static_cast<xcb_window_t>(bar.winId())),
        place_(bar.geometry()),
        id_(NewWindow(atBottom)) {
    xcb_reparent_window(c_, bar_, id_, 0, 0);
    xcb_flush(c_);
  }
  ~FakeFrame() {
    xcb_reparent_window(c_, bar_, root_, place_.x(), place_.y());
    xcb_destroy_window(c_, id_);
    xcb_flush(c_);
  }
  xcb_window_t Id() const { return id_; }
  // Another frame, as for a dialog, stacked directly above this one.
  xcb_window_t NewWindowAbove() {
    const xcb_window_t window = NewWindow(false);
    const std::uint32_t above[] = {id_, XCB_STACK_MODE_ABOVE};
    xcb_configure_window(c_, window, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE,
                         above);
    return window;
  }

  // Places of the root's windows, from the bottom of the stack; the stack's size for none.
  std::vector<long> Places(const std::vector<xcb_window_t>& windows) const {
    const std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> tree(
        xcb_query_tree_reply(c_, xcb_query_tree(c_, root_), nullptr), &free);
    const xcb_window_t* children = tree ? xcb_query_tree_children(tree.get()) : nullptr;
    const long count = tree ? xcb_query_tree_children_length(tree.get()) : 0;
    std::vector<long> places;
    for (const xcb_window_t window : windows)
      places.push_back(std::find(children, children + count, window) - children);
    return places;
  }
  // The parts lie directly below the frame.
  bool PartsDirectlyBelow(const TbxBarShadow& shadow) const {
    std::vector<xcb_window_t> windows{id_};
    for (const auto& part : shadow.Windows())
      windows.push_back(static_cast<xcb_window_t>(part->winId()));
    const std::vector<long> places = Places(windows);
    const long parts = static_cast<long>(shadow.Windows().size());
    return std::all_of(places.begin() + 1, places.end(),
                       [&](long place) { return place < places[0] && place >= places[0] - parts; });
  }

 private:
  xcb_window_t NewWindow(bool atBottom) {
    const xcb_window_t window = xcb_generate_id(c_);
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, window, root_, place_.x(), place_.y(),
                      place_.width(), place_.height(), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    if (atBottom) {
      const std::uint32_t bottom[] = {XCB_STACK_MODE_BELOW};
      xcb_configure_window(c_, window, XCB_CONFIG_WINDOW_STACK_MODE, bottom);
    }
    xcb_map_window(c_, window);
    return window;
  }

  xcb_connection_t* c_;
  xcb_window_t root_;
  xcb_window_t bar_;
  QRect place_;
  xcb_window_t id_;
};

// A window manager puts a floating bar into a frame and raises a dialog over the bar by stacking
// the dialog's frame above the bar's: the shadow, directly below the bar's frame, goes under the
// dialog instead of drawing over it.
TEST(BarPainterWithoutCompositor, AFramedBarsShadowLiesDirectlyBelowItsFrame) {
  QWidget bar(nullptr, Qt::Tool | Qt::FramelessWindowHint);
  bar.setGeometry(100, 100, 100, 200);
  bar.show();
  {
    FakeFrame frame(bar, false);
    TbxBarShadow shadow(bar);
    shadow.SetRects({}, TRect::FromQRect(bar.geometry()));
    shadow.SetVisible(true);
    ASSERT_EQ(shadow.Windows().size(), 2u);
    EXPECT_TRUE(frame.PartsDirectlyBelow(shadow));
    const xcb_window_t dialog = frame.NewWindowAbove();
    const std::vector<long> places = frame.Places({frame.Id(), dialog});
    EXPECT_EQ(places[1], places[0] + 1);
    EXPECT_TRUE(frame.PartsDirectlyBelow(shadow));
  }
  TbxShadowWindow::FreePool();
}

// The bar showed with its shadow before the window manager framed it, and the manager put the
// frame below every other window: once the bar shows again inside it the shadow goes below it.
TEST(BarPainterWithoutCompositor, AShadowShownBeforeItsBarWasFramedGoesBelowTheFrame) {
  QWidget bar(nullptr, Qt::Tool | Qt::FramelessWindowHint);
  bar.setGeometry(100, 100, 100, 200);
  bar.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
  {
    TbxBarShadow shadow(bar);
    shadow.SetRects({}, TRect::FromQRect(bar.geometry()));
    shadow.SetVisible(true);
    ASSERT_EQ(shadow.Windows().size(), 2u);
    FakeFrame frame(bar, true);
    EXPECT_TRUE(testenv::WaitFor([&] { return frame.PartsDirectlyBelow(shadow); }));
  }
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
