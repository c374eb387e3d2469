// The buttons of a maximized MDI child on its parent's main menu bar, and the glyphs of the
// system-menu item's entries.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <functional>

#include "bars/mdi/mdibuttons.h"
#include "bars/mdi/mdimenus.h"
#include "bars/mdi/systemcommands.h"
#include "bars/mdi/systemmenuitem.h"
#include "bars/window/toolbarmdibuttons.h"
#include "tests/bars/customizing_fixture.h"

namespace {

using barstest::CustomizingForm;

// A form whose client area is an MDI area, with a main menu bar of one entry docked at the top.
class BarCustomizingMDIButtons : public CustomizingForm {
 protected:
  void SetUp() override {
    CustomizingForm::SetUp();
    area = new QMdiArea(form.get());
    static_cast<TAlignLayout*>(form->layout())->AddWidget(area, TAlign::Client);
    mainMenu = &MakeBar({"Окно"}, {});
    mainMenu->SetIsMainMenu(true);
    // Without the mark the buttons end flush with the bar's client area; a mark would push them in
    // by its width.
    mainMenu->ShowMark = false;
    mainMenu->SetDockingStyle(dsTop);
    mainMenu->SetVisible(true);
    ASSERT_TRUE(TbxMDIMenus::Follow(*manager));
    QApplication::processEvents();
  }

  // A child form with a main menu of one entry, active and shown normal.
  QMdiSubWindow* AddChild(const char* caption, Qt::WindowFlags flags = {}) {
    auto* childForm = new QWidget;
    auto* childManager = new TbxBarManager(childForm);
    TbxBar& menu = *childManager->Bars().Add();
    menu.SetIsMainMenu(true);
    auto* item = new TbxBarButton(childForm);
    item->SetCaption(std::string(caption));
    menu.ItemLinks().AddItem(item);
    QMdiSubWindow* child = area->addSubWindow(childForm, flags);
    child->showNormal();
    area->setActiveSubWindow(child);
    QApplication::processEvents();
    return child;
  }
  TbxBarControl& Menu() { return WindowOf(*mainMenu); }
  // Button `index` in window coordinates.
  TRect ButtonRect(int index) {
    // GetMDIButtonRect answers in client coordinates, whereas mouse events, HitTest and the
    // grabbed picture need window coordinates, so the client origin is added.
    const QPoint origin = Menu().ClientOrigin();
    return Menu().GetMDIButtonRect(index).Offset(origin.x(), origin.y());
  }
  QPoint Centre(int index) { return ButtonRect(index).ToQRect().center(); }
  void Press(QPoint p) { QTest::mousePress(&Menu(), Qt::LeftButton, {}, p); }
  void Release(QPoint p) { QTest::mouseRelease(&Menu(), Qt::LeftButton, {}, p); }
  // Press and release fall on the same button, as a click needs; pending events are then handled,
  // so the effect on the child can be checked afterwards.
  void Click(int index) {
    Press(Centre(index));
    Release(Centre(index));
    QApplication::processEvents();
  }
  QImage ButtonPixels(int index) { return Grab(Menu()).copy(ButtonRect(index).ToQRect()); }

  QMdiArea* area = nullptr;
  TbxBar* mainMenu = nullptr;
};

TEST_F(BarCustomizingMDIButtons, TheButtonsShowOnlyWhileTheActiveChildIsMaximized) {
  QMdiSubWindow* child = AddChild("Файл");
  EXPECT_FALSE(Menu().HasMDIButtons());
  EXPECT_TRUE(Menu().GetMDIButtonRect(2).IsEmpty());
  const QPoint closePlace = Menu().ClientRect().ToQRect().topRight() + QPoint(-4, 4);
  EXPECT_EQ(Menu().HitTest(closePlace), htCaption) << "empty space drags the bar";

  child->showMaximized();
  QApplication::processEvents();
  ASSERT_TRUE(Menu().HasMDIButtons());
  const TRect client = Menu().ClientRect();
  const TRect minimize = ButtonRect(0), restore = ButtonRect(1), close = ButtonRect(2);
  // A menu size metric of 18 by 18, for instance, would give buttons of 16 by 14, the size used in
  // the placement test below.
  EXPECT_EQ(minimize.Width(), sysmetrics::GetSystemMetrics(SM_CXMENUSIZE) - 2);
  EXPECT_EQ(minimize.Height(), sysmetrics::GetSystemMetrics(SM_CYMENUSIZE) - 4);
  EXPECT_EQ(restore.Left, minimize.Right) << "minimize and restore touch";
  EXPECT_EQ(close.Left, restore.Right + 2) << "a 2-pixel gap before close";
  EXPECT_EQ(close.Right, client.Right) << "at the end of the bar";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Menu().HitTest(Centre(i)), htClient) << i;
  // The merged links were laid out when the merge was done.
  const TbxBarItemLink* merged = mainMenu->ItemLinks().Items(2);
  ASSERT_EQ(merged->Caption(), std::string("Файл"));
  ASSERT_TRUE(merged->Control());
  EXPECT_FALSE(Menu().GetItemRect(merged->Control()).IsEmpty());

  child->showMinimized();
  QApplication::processEvents();
  // The child is still the active one, so the buttons go because it is no longer maximized.
  ASSERT_EQ(area->activeSubWindow(), child) << "a minimized child stays active";
  EXPECT_FALSE(Menu().HasMDIButtons());
}

TEST(BarCustomizingMDIButtonPlaces, FollowTheBarsLineAndTurnOnVerticalBars) {
  // The three buttons take 3 * 16 + 2 = 50 along a horizontal bar. On a line of 200 by 22 minimize
  // starts at 200 - 50 = 150 and close at 200 - 16 = 184, both (22 - 14) / 2 = 4 from the top. A
  // mark of 11 shifts them to 139 and 173.
  const TBarSize button{16, 14};
  // The horizontal wrapping cases turn on where the last line ends. At 100 it leaves the 50 pixels
  // from 150 on free, so the buttons are centred in it at 22 + 4 = 26. At 160 it reaches into
  // them, and they go to the far edge at 58 - 14 = 44.
  struct Case {
    const char* name;
    TMDIButtonsFrame frame;
    // Vertical bars stack 3 * 14 + 2 = 44 pixels, from 200 - 44 = 156, with close at 186 and (22 -
    // 16) / 2 = 3 at the side. When wrapped, the last column's start of 0 counts from the right:
    // it spans 22 to 44, so the buttons stand at 22 + 3 = 25.
    TRect minimize, close;
  } cases[] = {
      {"a single line centres them across",
       {.Client = {200, 22}, .Button = button},
       {150, 4, 166, 18},
       {184, 4, 200, 18}},
      {"a docked mark takes the end of the line",
       {.Client = {200, 22}, .MarkWidth = 11, .Button = button},
       {139, 4, 155, 18},
       {173, 4, 189, 18}},
      {"a wrapping bar puts them in its last line when they fit there",
       {.Wraps = true,
        .Client = {200, 44},
        .Button = button,
        .HasLastLine = true,
        .LastLineStart = 22,
        .LastLineThickness = 22,
        .LastLineEnd = 100},
       {150, 26, 166, 40},
       {184, 26, 200, 40}},
      {"else at the far end across",
       {.Wraps = true,
        .Client = {200, 58},
        .Button = button,
        .HasLastLine = true,
        .LastLineStart = 22,
        .LastLineThickness = 22,
        .LastLineEnd = 160},
       {150, 44, 166, 58},
       {184, 44, 200, 58}},
      {"a vertical bar stacks them at its bottom",
       {.Vertical = true, .Client = {22, 200}, .Button = button},
       {3, 156, 19, 170},
       {3, 186, 19, 200}},
      {"a wrapping vertical bar shares its last column, counted from the right",
       {.Vertical = true,
        .Wraps = true,
        .Client = {44, 200},
        .Button = button,
        .HasLastLine = true,
        .LastLineThickness = 22,
        .LastLineEnd = 100},
       {25, 156, 41, 170},
       {25, 186, 41, 200}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MDIButtonRect(c.frame, 0), c.minimize) << c.name;
    EXPECT_EQ(MDIButtonRect(c.frame, 2), c.close) << c.name;
  }
  // The arguments after the size are vertical and lone close: a row of 50 by 14, a column of 16 by
  // 44, or one button without the gap.
  EXPECT_EQ(MDIButtonsArea(button, false, false), (TBarSize{50, 14}));
  EXPECT_EQ(MDIButtonsArea(button, true, false), (TBarSize{16, 44}));
  EXPECT_EQ(MDIButtonsArea(button, false, true), button);
  const TMDIButtonsFrame lone{.LoneClose = true, .Client = {200, 22}, .Button = button};
  EXPECT_TRUE(MDIButtonRect(lone, 0).IsEmpty());
  EXPECT_EQ(MDIButtonRect(lone, 2), (TRect{184, 4, 200, 18})) << "the lone close button ends it";
}

TEST_F(BarCustomizingMDIButtons, AClickOnEachButtonActsOnTheChild) {
  const struct {
    int button;
    Qt::WindowStates state;
  } cases[] = {{mbMinimize, Qt::WindowMinimized}, {mbRestore, Qt::WindowNoState}};
  for (const auto& c : cases) {
    QMdiSubWindow* child = AddChild("Файл");
    child->showMaximized();
    QApplication::processEvents();
    Click(c.button);
    // Qt reports activation as a window state too; it is masked out so that the size state alone
    // is compared.
    EXPECT_EQ(child->windowState() & ~Qt::WindowActive, c.state) << c.button;
    EXPECT_FALSE(Menu().HasMDIButtons()) << c.button;
  }
  // QPointer turns null once the window is destroyed, which may happen some time after the click,
  // hence the wait.
  QPointer<QMdiSubWindow> child = AddChild("Файл");
  child->showMaximized();
  QApplication::processEvents();
  Click(mbClose);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !child; }, 5000)) << "closed and gone";
}

TEST_F(BarCustomizingMDIButtons, ADisabledButtonDoesNothing) {
  const struct {
    const char* name;
    Qt::WindowFlags flags;
    std::function<void(QMenu&)> change;
    // Expected enabled states. The minimize button follows the child's window flags and the close
    // button its system menu; in the last case Restore is disabled in that menu, yet the restore
    // button stays enabled.
    bool minimize, restore, close;
  } cases[] = {
      {"an ordinary child", {}, nullptr, true, true, true},
      {"no minimize box",
       Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint,
       nullptr, false, true, true},
      {"close disabled in the system menu",
       {},
       [](QMenu& menu) { SystemCommandAction(menu, TSystemCommand::Close)->setEnabled(false); },
       true,
       true,
       false},
      {"restore disabled in the system menu",
       {},
       [](QMenu& menu) { SystemCommandAction(menu, TSystemCommand::Restore)->setEnabled(false); },
       true,
       true,
       true},
  };
  for (const auto& c : cases) {
    QMdiSubWindow* child = AddChild("Файл", c.flags);
    child->showMaximized();
    QApplication::processEvents();
    // Done after maximizing, because QMdiSubWindow sets the enabled state of its menu actions
    // itself when its window state changes.
    if (c.change) c.change(*child->systemMenu());
    ASSERT_TRUE(Menu().HasMDIButtons()) << c.name;
    EXPECT_EQ(Menu().MDIButtonEnabled(mbMinimize), c.minimize) << c.name;
    EXPECT_EQ(Menu().MDIButtonEnabled(mbRestore), c.restore) << c.name;
    EXPECT_EQ(Menu().MDIButtonEnabled(mbClose), c.close) << c.name;
    for (int button : {mbMinimize, mbClose}) {
      // Enabled buttons are passed over, as a click would act on the child; so the second case
      // clicks minimize, the third close, and the other two nothing.
      if (button == mbMinimize ? c.minimize : c.close) continue;
      Click(button);
      EXPECT_TRUE(child->isMaximized()) << c.name << ": " << button;
      EXPECT_TRUE(area->subWindowList().contains(child)) << c.name << ": " << button;
    }
    delete child;
    QApplication::processEvents();
  }
}

TEST_F(BarCustomizingMDIButtons, TheMainMenusOwnCloseButtonFiresTheManagersEvent) {
  int clicks = 0;
  manager->Events.OnCloseButtonClick = [&](TbxBarManager&) { ++clicks; };
  manager->SetShowCloseButton(true);
  QApplication::processEvents();
  ASSERT_TRUE(Menu().HasLoneCloseButton());
  // With no maximized child there is nothing to minimize, so the close button stands alone and its
  // click goes to the manager's event.
  EXPECT_TRUE(Menu().GetMDIButtonRect(mbMinimize).IsEmpty());
  EXPECT_EQ(ButtonRect(mbClose).Right, Menu().ClientRect().Right);
  EXPECT_TRUE(Menu().MDIButtonEnabled(mbClose));
  Click(mbClose);
  EXPECT_EQ(clicks, 1);

  QPointer<QMdiSubWindow> child = AddChild("Файл");
  child->showMaximized();
  QApplication::processEvents();
  EXPECT_FALSE(Menu().HasLoneCloseButton()) << "the child's buttons take its place";
  // Same button number as before, but it now acts on the child, so the event count must stay at 1.
  Click(mbClose);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !child; }, 5000)) << "the child closed instead";
  EXPECT_TRUE(Menu().HasLoneCloseButton());
  manager->SetShowCloseButton(false);
  EXPECT_TRUE(Menu().GetMDIButtonRect(mbClose).IsEmpty());
}

TEST_F(BarCustomizingMDIButtons, APressedButtonShowsPushedOnlyWhileTheMouseIsOverIt) {
  QMdiSubWindow* child = AddChild("Файл");
  child->showMaximized();
  QApplication::processEvents();
  manager->Look().SetStyle(bmsStandard);
  QApplication::processEvents();
  const QImage idle = ButtonPixels(mbRestore);
  Press(Centre(mbRestore));
  const QImage pushed = ButtonPixels(mbRestore);
  EXPECT_NE(pushed, idle);
  // Far enough down to be off the button, while the moves still go to the bar, as they would under
  // a mouse grab.
  const QPoint outside = Centre(mbRestore) + QPoint(0, 40);
  QTest::mouseMove(&Menu(), outside);
  EXPECT_EQ(ButtonPixels(mbRestore), idle) << "raised again off the button";
  // The press is remembered while the mouse is away: coming back without a new press shows the
  // button pushed again.
  QTest::mouseMove(&Menu(), Centre(mbRestore));
  EXPECT_EQ(ButtonPixels(mbRestore), pushed);
  QTest::mouseMove(&Menu(), outside);
  Release(outside);
  QApplication::processEvents();
  EXPECT_TRUE(child->isMaximized()) << "a release off the button does nothing";
  EXPECT_EQ(ButtonPixels(mbRestore), idle);
}

TEST_F(BarCustomizingMDIButtons, OnlyEnabledButtonsTrackTheMouseAndNoneWhileCustomizing) {
  // These flags lack the minimize box, which disables that button, and also name no close box, yet
  // close still turns hot below.
  QMdiSubWindow* child =
      AddChild("Файл", Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMaximizeButtonHint);
  child->showMaximized();
  QApplication::processEvents();
  manager->Look().SetStyle(bmsFlat);
  QApplication::processEvents();
  const QImage idleMinimize = ButtonPixels(mbMinimize), idleClose = ButtonPixels(mbClose);
  ASSERT_FALSE(Menu().MDIButtonEnabled(mbMinimize));
  MoveMouse(Menu(), Centre(mbClose));
  EXPECT_NE(ButtonPixels(mbClose), idleClose) << "hot";
  MoveMouse(Menu(), Centre(mbMinimize));
  EXPECT_EQ(ButtonPixels(mbClose), idleClose) << "no longer hot";
  EXPECT_EQ(ButtonPixels(mbMinimize), idleMinimize) << "a disabled button never is";
  MoveMouse(Menu(), Centre(mbClose));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&Menu(), &leave);
  EXPECT_EQ(ButtonPixels(mbClose), idleClose) << "leaving the bar ends it";

  Customize();
  Click(mbRestore);
  EXPECT_TRUE(child->isMaximized()) << "customizing presses nothing";
}

TEST_F(BarCustomizingMDIButtons, TheSystemItemShowsTheChildsIconAndItsEntriesTheirGlyphs) {
  // A red square from 4 to 11 in a clear 16 by 16 image: the centre shows that the icon was drawn,
  // the corners that its transparency was kept.
  QImage red(16, 16, QImage::Format_ARGB32);
  red.fill(Qt::transparent);
  QPainter(&red).fillRect(4, 4, 8, 8, Qt::red);
  QMdiSubWindow* child = AddChild("Файл");
  child->setWindowIcon(QIcon(QPixmap::fromImage(red)));
  // An action that is none of the known system commands, added before maximizing puts the system
  // item on the parent's menu.
  auto* own = child->systemMenu()->addAction(QIcon(QPixmap::fromImage(red)), "Своя");
  child->showMaximized();
  QApplication::processEvents();
  auto* item = qobject_cast<TSystemMenuSubItem*>(mainMenu->ItemLinks().Items(0)->Item());
  ASSERT_TRUE(item);
  const TRect icon = ItemRect(Menu(), mainMenu->ItemLinks().Items(0)->Control());
  EXPECT_EQ(Grab(Menu()).pixelColor(icon.ToQRect().center()), QColor(Qt::red));

  SystemCommandAction(*child->systemMenu(), TSystemCommand::Restore)->setEnabled(false);
  // Rebuild takes the entries from the menu again, so Restore's new state reaches them; look
  // entries up after it, not before.
  item->Rebuild();
  // Finds the entry made from an action by comparing captions with the action's text before the
  // tab; null when none matches.
  const auto entryOf = [&](const QAction* action) -> const TbxBarItem* {
    for (int i = 0; i < item->ItemLinks().Count(); ++i)
      if (item->ItemLinks().Items(i)->Caption() ==
          wintext::FromQt(action->text().section('\t', 0, 0)))
        return item->ItemLinks().Items(i)->Item();
    return nullptr;
  };
  for (const TSystemCommand command : {TSystemCommand::Restore, TSystemCommand::Minimize,
                                       TSystemCommand::Maximize, TSystemCommand::Close}) {
    const QAction* action = SystemCommandAction(*child->systemMenu(), command);
    ASSERT_TRUE(action) << static_cast<int>(command);
    const TbxBarItem* entry = entryOf(action);
    ASSERT_TRUE(entry) << static_cast<int>(command);
    EXPECT_EQ(entry->Glyph(), SystemCommandGlyph(command)) << static_cast<int>(command);
    // Restore was disabled above, and Qt disables Maximize for a child that is already maximized,
    // so Minimize and Close are left enabled.
    EXPECT_EQ(entry->Enabled(),
              command != TSystemCommand::Restore && command != TSystemCommand::Maximize);
    // Compares each command's glyph with the other three, so one picture shared by two commands is
    // caught.
    for (const TSystemCommand other : {TSystemCommand::Restore, TSystemCommand::Minimize,
                                       TSystemCommand::Maximize, TSystemCommand::Close})
      if (other != command) {
        EXPECT_NE(SystemCommandGlyph(other), SystemCommandGlyph(command));
      }
  }
  const QImage glyph = entryOf(own)->Glyph();
  ASSERT_FALSE(glyph.isNull()) << "an entry with an icon shows it";
  EXPECT_EQ(glyph.pixelColor(8, 8), QColor(Qt::red));
  EXPECT_EQ(glyph.pixel(0, 0), glyph.pixel(0, 15)) << "transparent around it";
}

}  // namespace
