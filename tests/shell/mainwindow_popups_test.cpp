// The main window's editor and page-tab menus through the window system's mouse: Qt sends its
// context-menu event on the right-button press, the menus open once, on the release.
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "bars/hints/popupmenulinks.h"
#include "bars/menu/submenucontrol.h"
#include "bars/window/barchain.h"
#include "tests/shell/shell_fixture.h"

namespace shelltest {
namespace {

// Counts the bar menus and Qt's own menus as they show, remembering the bar menu's links, and
// closes them.
class MenuWatcher : public QObject {
 public:
  MenuWatcher() { qApp->installEventFilter(this); }
  ~MenuWatcher() override { qApp->removeEventFilter(this); }
  int barMenus = 0;
  int qtMenus = 0;
  const TbxBarItemLinks* links = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    if (auto* menu = qobject_cast<TbxBarSubMenuControl*>(watched)) {
      ++barMenus;
      links = menu->ItemLinks();
      QTimer::singleShot(0, [] {
        if (TCustombxBarControl* head = ActiveBarControl()) head->HideAll();
      });
    } else if (auto* menu = qobject_cast<QMenu*>(watched)) {
      ++qtMenus;
      QTimer::singleShot(0, menu, &QMenu::close);
    }
    return false;
  }
};

class BarCustomizingMainWindowPopups : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    site = MakeFixtureSite("mainwindow_popups");
    form = StartWithoutPages();
    form->OpenDocument(site.notes);
    ASSERT_NE(form->ActiveEditor(), nullptr);
  }
  void TearDown() override {
    DropPages(*form);
    Close(form);
    ShellTest::TearDown();
  }
  // A right press, then a release, at a point of the widget; the menus shown after the press.
  int RightClick(QWidget& widget, QPoint at) {
    const QPoint inForm = widget.mapTo(form.get(), at);
    QTest::mousePress(form->windowHandle(), Qt::RightButton, {}, inForm);
    Pump(100);
    const int onPress = watcher.barMenus + watcher.qtMenus;
    QTest::mouseRelease(form->windowHandle(), Qt::RightButton, {}, inForm);
    Pump(100);
    return onPress;
  }

  FixtureSite site;
  std::unique_ptr<TMainForm> form;
  MenuWatcher watcher;
};

TEST_F(BarCustomizingMainWindowPopups, TheEditorsMenuOpensOnceOnTheRelease) {
  EXPECT_EQ(RightClick(*form->ActiveEditor()->viewport(), {40, 10}), 0);
  EXPECT_EQ(watcher.barMenus, 1);
  EXPECT_EQ(watcher.qtMenus, 0);
  EXPECT_EQ(watcher.links, &form->EditPopup()->ItemLinks());
}

TEST_F(BarCustomizingMainWindowPopups, TheTabStripsMenuOpensOnceOnTheRelease) {
  QTabBar* tabs = form->findChild<QTabWidget*>("EditPages")->tabBar();
  EXPECT_EQ(RightClick(*tabs, tabs->tabRect(0).center()), 0);
  EXPECT_EQ(watcher.barMenus, 1);
  EXPECT_EQ(watcher.links, &form->PagesPopup()->ItemLinks());
}

TEST_F(BarCustomizingMainWindowPopups, AClosedPageTakesItsMenuLinkWithIt) {
  const int links = form->BarManager().PopupMenuLinks().Count();
  form->OpenDocument(site.style);
  EXPECT_EQ(form->BarManager().PopupMenuLinks().Count(), links + 1);
  DropPages(*form);
  Pump(50);
  EXPECT_EQ(form->BarManager().PopupMenuLinks().Count(), links - 1);
}

}  // namespace
}  // namespace shelltest
