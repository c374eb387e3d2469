// Quick customization: what drops down from a toolbar's mark and where it goes.
#include <QTest>

#include "bars/customize/quickcontrol.h"
#include "bars/customize/quickplacement.h"
#include "bars/model/strings.h"
#include "bars/paint/painter.h"
#include "bars/window/barchain.h"
#include "look/office11colors.h"
#include "tests/bars/customizing_fixture.h"
#include "tests/support/stepped_timers.h"
#include "tests/support/test_env.h"

namespace {

// The window that drops from a toolbar's mark is checked in two steps: its placement as plain
// arithmetic on rectangles, then the live window on docked bars. Setting a bar's mark state to 2
// opens the window and setting it to 0 closes it. When the timer, the mouse, the menu chain or
// hiding closes it instead, the state has to be back at 0 as well, so those tests look at both
// ends.
TEST(BarCustomizingQuickPlacement, BelowOrBesideTheMarkFlippingAtTheWorkAreasRightAndBottom) {
  const TRect area{0, 0, 1280, 1024};
  const QSize size(100, 50);
  const struct {
    TRect mark;
    TbxBarDockingStyle style;
    bool belowLeft;
    QPoint place;
  } cases[] = {
      {{400, 10, 411, 32}, dsTop, false, {311, 32}},          // right-aligned below the mark
      {{20, 10, 31, 32}, dsTop, false, {0, 32}},              // kept in at the left
      {{400, 1000, 411, 1022}, dsBottom, false, {311, 950}},  // above at the bottom edge
      {{400, 10, 411, 32}, dsNone, true, {400, 32}},          // floating: from the bottom-left
      {{400, 10, 411, 32}, dsNone, false, {311, 32}},
      {{10, 400, 32, 411}, dsLeft, false, {32, 400}},         // beside the mark
      {{1250, 400, 1272, 411}, dsRight, false, {1150, 400}},  // left of it at the right edge
      {{10, 1000, 32, 1011}, dsLeft, false, {32, 974}},       // kept above the bottom
  };
  // With a window of 100 by 50, the first case gives 411 - 100 = 311 on the left. In the second,
  // 31 - 100 is below 0 and becomes 0. At the bottom, 1022 + 50 passes 1024, so the window goes up
  // to 1000 - 50 = 950. Beside a mark, 1272 + 100 passes 1280 and it flips to 1250 - 100 = 1150,
  // while a window too low only slides up to 1024 - 50 = 974.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mark.Left << "," << c.mark.Top << " " << c.style);
    EXPECT_EQ(QuickControlPlace(c.mark, size, c.style, c.belowLeft, area), c.place);
  }
}

class BarCustomizingQuick : public barstest::CustomizingForm {
 protected:
  void TearDown() override {
    // A test may end, or fail an ASSERT, with the window still open; it is closed through its
    // bar's mark before the base class's TearDown runs. OpenMark has set bar_ by then.
    if (TbxBarQuickControl::Shown()) WindowOf(*bar_).SetMarkState(0);
    CustomizingForm::TearDown();
  }
  // Remembers the bar for TearDown. The window is expected as soon as SetMarkState(2) returns, and
  // the reference is for use only until it closes.
  TbxBarQuickControl& OpenMark(TbxBar& bar) {
    bar_ = &bar;
    WindowOf(bar).SetMarkState(2);
    TbxBarQuickControl* quick = TbxBarQuickControl::Shown();
    EXPECT_TRUE(quick);
    return *quick;
  }
  static void HideAllMenus() {
    if (TCustombxBarControl* head = ActiveBarControl()) head->HideAll();
  }
  static std::vector<std::string> Shown(const TbxBarQuickControl& quick) {
    std::vector<std::string> captions;
    const TbxBarItemLinks& links = *quick.ItemLinks();
    for (int i = 0; i < links.Count(); ++i) captions.push_back(links.Items(i)->Caption());
    return captions;
  }
  TbxBar* bar_ = nullptr;
};

TEST_F(BarCustomizingQuick, ItListsExactlyTheLinksThatDidNotFit) {
  form->resize(200, 300);
  TbxBar& bar = DockedBar({"Один", "Два", "Три", "Четыре", "Пять", "Шесть", "Семь", "Восемь"});
  QApplication::processEvents();
  TbxBarControl& window = WindowOf(bar);
  std::vector<std::string> cut;
  for (int i = 0; i < bar.ItemLinks().Count(); ++i) {
    TbxBarItemControl* control = ControlOf(bar, i);
    // The expected list comes from the bar's own layout: a link with no control or with an empty
    // rectangle did not fit.
    if (!control || window.GetItemRect(control).IsEmpty())
      cut.push_back(bar.ItemLinks().Items(i)->Caption());
  }
  // Some links must be cut and some must fit, or the narrow form would prove nothing about the
  // choice between them.
  ASSERT_FALSE(cut.empty());
  ASSERT_LT(cut.size(), 8u);
  cut.push_back(BarString(TBarString::AddOrRemoveButtons));
  EXPECT_EQ(Shown(OpenMark(bar)), cut);
  window.SetMarkState(0);
  EXPECT_FALSE(TbxBarQuickControl::Shown());
  EXPECT_EQ(manager->Bars().Count(), 1);
}

TEST_F(BarCustomizingQuick, AToolbarShowingEverythingOpensWithOnlyAddOrRemoveButtons) {
  TbxBar& bar = DockedBar({"A", "B"});
  QApplication::processEvents();
  TbxBarQuickControl& quick = OpenMark(bar);
  EXPECT_EQ(Shown(quick), std::vector<std::string>{BarString(TBarString::AddOrRemoveButtons)});
  EXPECT_TRUE(quick.isVisible());
}

TEST_F(BarCustomizingQuick, UncheckingAnEntryHidesTheCommandAtOnceAndLeavesTheMenuOpen) {
  TbxBar& bar = DockedBar({"A", "B", "C"});
  QApplication::processEvents();
  TbxBarQuickControl& quick = OpenMark(bar);
  quick.QuickSubItem()->Popup();
  TbxBarItemLinks& entries = quick.QuickSubItem()->ItemLinks();
  ASSERT_EQ(entries.Count(), 4);  // A, B, C, Customize
  EXPECT_EQ(entries.Items(3)->Caption(), BarString(TBarString::CustomizeCommand));
  EXPECT_TRUE(entries.Items(3)->BeginGroup());
  auto* entryB = static_cast<TbxBarButton*>(entries.Items(1)->Item());
  EXPECT_EQ(entryB->Caption(), "B");
  EXPECT_TRUE(entryB->Down());
  EXPECT_FALSE(entryB->CloseSubMenuOnClick);
  entryB->Click();
  EXPECT_FALSE(bar.ItemLinks().Items(1)->Visible());
  // The count drops from 3 to 2 in the bar's window without the menu being closed first; the
  // second click on the same entry brings B back.
  EXPECT_EQ(WindowOf(bar).ItemLinks()->VisibleItemCount(), 2);
  entryB->Click();
  EXPECT_TRUE(bar.ItemLinks().Items(1)->Visible());
}

// The same through the windows: the entry clicked in the open sub menu.
TEST_F(BarCustomizingQuick, AnEntryClickedInTheOpenSubMenuHidesItsCommandAndTheMenuStays) {
  TbxBar& bar = DockedBar({"A", "B", "C"});
  QApplication::processEvents();
  TbxBarQuickControl& quick = OpenMark(bar);
  // Everything fits on this bar, so link 0 is the add or remove buttons entry, whose click opens
  // the sub menu.
  TbxBarItemControl* opener = quick.ItemLinks()->Items(0)->Control();
  QTest::mouseClick(&quick, Qt::LeftButton, {}, quick.ControlRect(*opener).ToQRect().center());
  TbxBarItemLinks& entries = quick.QuickSubItem()->ItemLinks();
  // A QPointer turns null if the click destroys the menu, so the check after the click can tell a
  // destroyed menu from a hidden one.
  QPointer<TCustombxBarControl> menu = dynamic_cast<TCustombxBarControl*>(entries.BarControl());
  ASSERT_TRUE(menu);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.data()));
  TbxBarItemControl* entryB = entries.Items(1)->Control();
  const QPoint centre = menu->ControlRect(*entryB).ToQRect().center();
  QTest::mouseMove(menu.data(), centre);
  // Selects the entry directly, so that the click does not depend on the move event having been
  // handled.
  menu->SelectItemControl(entryB);
  QTest::mouseClick(menu.data(), Qt::LeftButton, {}, centre);
  EXPECT_FALSE(bar.ItemLinks().Items(1)->Visible());
  EXPECT_EQ(WindowOf(bar).ItemLinks()->VisibleItemCount(), 2);
  ASSERT_TRUE(menu);
  EXPECT_TRUE(menu->isVisible());
  EXPECT_EQ(TbxBarQuickControl::Shown(), &quick);
  HideAllMenus();
}

// The close timer: 200 ms after another window selected a control the window closes, unless
// the manager's selection has come back into it by then.
TEST_F(BarCustomizingQuick, AControlSelectedElsewhereClosesItAfter200Ms) {
  // Created before the window opens, so that the close timer runs on stepped time and its 200 ms
  // pass only through Advance.
  SteppedTimers timers;
  TbxBar& bar = DockedBar({"A", "B"}, 0);
  TbxBar& other = DockedBar({"X"}, 1);
  QApplication::processEvents();
  for (const bool selectionComesBack : {false, true}) {
    SCOPED_TRACE(selectionComesBack);
    TbxBarQuickControl& quick = OpenMark(bar);
    WindowOf(other).SelectItemControl(ControlOf(other, 0));
    EXPECT_EQ(manager->SelectedItemControl(), ControlOf(other, 0));
    if (selectionComesBack) {
      TbxBarItemLink* subItemLink = quick.ItemLinks()->Items(0);
      // Moves the manager's selection into the window before the time is up, so the window has to
      // outlive the timer.
      quick.SelectItemControl(subItemLink->Control());
    }
    // The two steps pin the limit: still open at 199 ms, decided at 200.
    timers.Advance(199);
    ASSERT_EQ(TbxBarQuickControl::Shown(), &quick);
    timers.Advance(1);
    EXPECT_EQ(TbxBarQuickControl::Shown() == nullptr, !selectionComesBack);
    EXPECT_EQ(WindowOf(bar).MarkState() == 0, !selectionComesBack);
    // Puts both bars back for the next round: nothing selected in the other bar, and the window
    // closed if the returned selection kept it open.
    WindowOf(other).SelectItemControl(nullptr);
    WindowOf(bar).SetMarkState(0);
  }
}

TEST_F(BarCustomizingQuick, AMouseButtonElsewhereClosesItButNotOnItOrOnTheOwnersMark) {
  TbxBar& bar = DockedBar({"A"});
  QApplication::processEvents();
  TbxBarControl& owner = WindowOf(bar);
  const QPoint mark = owner.GetMarkRect().ToQRect().center();
  const struct {
    const char* where;
    bool closes;
  } cases[] = {
      {"quick", false}, {"mark release", false}, {"mark right press", true}, {"form", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    TbxBarQuickControl& quick = OpenMark(bar);
    const std::string where = c.where;
    if (where == "quick")
      QTest::mouseClick(&quick, Qt::LeftButton, {}, quick.ClientRect().ToQRect().bottomRight());
    else if (where == "mark release")
      QTest::mouseRelease(&owner, Qt::LeftButton, {}, mark);
    else if (where == "mark right press")
      QTest::mousePress(&owner, Qt::RightButton, {}, mark);
    else
      QTest::mouseClick(form.get(), Qt::LeftButton, {}, {250, 200});
    EXPECT_EQ(TbxBarQuickControl::Shown() == nullptr, c.closes);
    EXPECT_EQ(owner.MarkState() == 0, c.closes);
    // The release waits until after the checks, which thus see the effect of the press alone.
    if (where == "mark right press") QTest::mouseRelease(&owner, Qt::RightButton, {}, mark);
    HideAllMenus();
    owner.SetMarkState(0);
  }
}

TEST_F(BarCustomizingQuick, HidingItClosesTheOwnersMark) {
  TbxBar& bar = DockedBar({"A"});
  QApplication::processEvents();
  // Hides the window directly, past the mark, whose state has to follow. The closing is waited for
  // because it need not be finished when hide() returns.
  OpenMark(bar).hide();
  EXPECT_TRUE(QTest::qWaitFor([] { return !TbxBarQuickControl::Shown(); }, 5000));
  EXPECT_EQ(WindowOf(bar).MarkState(), 0);
  EXPECT_EQ(manager->Bars().Count(), 1);
}

// The toolbar widens under the open window: the window stays where it opened, but hangs from the
// mark where it is now, its shadow following the new outline.
TEST_F(BarCustomizingQuick, ItHangsFromTheMarkWhereTheToolbarMovedIt) {
  form->resize(200, 300);
  TbxBar& bar = DockedBar({"Один", "Два", "Три", "Четыре", "Пять", "Шесть", "Семь", "Восемь"});
  QApplication::processEvents();
  TbxBarControl& window = WindowOf(bar);
  TbxBarQuickControl& quick = OpenMark(bar);
  const QPoint place = quick.pos();
  const TRect before = window.MarkScreenRect();
  ASSERT_EQ(quick.MenuMode().OwnerRect(), before);

  form->resize(260, 300);
  // Waits for the new layout to move the mark; without a real move the checks below would pass on
  // the old rectangle.
  ASSERT_TRUE(testenv::WaitFor([&] { return window.MarkScreenRect() != before; }));
  EXPECT_EQ(TbxBarQuickControl::Shown(), &quick);
  EXPECT_EQ(quick.pos(), place);
  EXPECT_EQ(quick.MenuMode().OwnerRect(), window.MarkScreenRect());
}

// In menu mode a press outside closes the chain and the window with it; a press on the owner's
// mark does that too and does not open it again.
TEST_F(BarCustomizingQuick, ItsMenuChainClosingClosesItAndThePressOnTheMarkDoesNotReopenIt) {
  TbxBar& bar = DockedBar({"A"});
  QApplication::processEvents();
  TbxBarControl& owner = WindowOf(bar);
  QWindow* window = form->windowHandle();
  // The events go to the form's window, so that Qt itself finds the receiver as with a real
  // pointer; the mark's centre is therefore mapped into the form's coordinates.
  const QPoint mark = owner.mapTo(form.get(), owner.GetMarkRect().ToQRect().center());
  for (const QPoint press : {QPoint(250, 200), mark}) {
    SCOPED_TRACE(press.x());
    TbxBarQuickControl& quick = OpenMark(bar);
    quick.EnterMenuMode(quick.ItemLinks()->Items(0)->Control());
    ASSERT_TRUE(quick.Active());
    QCursor::setPos(form->mapToGlobal(press));
    QTest::mousePress(window, Qt::LeftButton, {}, press);
    QTest::mouseRelease(window, Qt::LeftButton, {}, press);
    // Checked after the release, so a mark that reopened the window on either half of the click
    // would be caught.
    EXPECT_FALSE(TbxBarQuickControl::Shown());
    EXPECT_EQ(owner.MarkState(), 0);
    EXPECT_EQ(ActiveBarControl(), nullptr);
  }
}

// Its frame is the painter's floating frame without caption; pressing it neither moves nor
// sizes the window. In the Office 2003 look its outer ring is the menu border.
TEST_F(BarCustomizingQuick, ItsOwnFrameHasNoCaptionAndDoesNothingWhenPressed) {
  manager->Look().SetStyle(bmsOffice11);
  TbxBar& bar = DockedBar({"A"});
  QApplication::processEvents();
  TbxBarQuickControl& quick = OpenMark(bar);
  const int frameX = manager->Look().Painter().GetFloatingFrameWidth();
  const int frameY = manager->Look().Painter().GetFloatingFrameHeight();
  // The same frame height is taken off at top and bottom, so a caption would show as a larger top.
  EXPECT_EQ(quick.ClientRect(),
            (TRect{frameX, frameY, quick.width() - frameX, quick.height() - frameY}));
  EXPECT_EQ(quick.HitTest({0, quick.height() / 2}), htBorder);
  EXPECT_EQ(quick.HitTest({quick.width() - 1, quick.height() - 1}), htBorder);
  const QRect before = quick.geometry();
  // Drags the left border 20 pixels outwards; a sizing frame would change the geometry.
  QTest::mousePress(&quick, Qt::LeftButton, {}, {0, quick.height() / 2});
  QTest::mouseMove(&quick, {-20, quick.height() / 2});
  QTest::mouseRelease(&quick, Qt::LeftButton, {}, {-20, quick.height() / 2});
  EXPECT_EQ(quick.geometry(), before);
  EXPECT_EQ(TbxBarQuickControl::Shown(), &quick);
  const QImage image = quick.grab().toImage();
  EXPECT_EQ(image.pixelColor(0, quick.height() / 2),
            ColorToQColor(Office11Colors().MenuBorderColor));
}

}  // namespace
