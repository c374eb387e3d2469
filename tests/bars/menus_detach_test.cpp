// Tearing a detachable menu off into its detaching bar with the mouse.
#include <gtest/gtest.h>

#include <QCursor>

#include "bars/items/subitem.h"
#include "bars/menu/menudetach.h"
#include "bars/menu/popupmenu.h"
#include "bars/menu/submenucontrol.h"
#include "bars/window/barchain.h"
#include "tests/bars/model_fixture.h"
#include "tests/bars/toolbar_fixture.h"

namespace barstest {
namespace {

// A popup menu whose sub item "Tools" opens a detachable menu that tears off into a bar.
class BarMenusDetach : public ToolbarForm {
 protected:
  // The order matters: the top menu has to be showing before the sub menu opens, because that goes
  // through the control of the popup's link. The menu and the bar it tears off into hold the same
  // two buttons.
  void SetUp() override {
    ToolbarForm::SetUp();
    TbxBarSubMenuControl::InstallMaker();
    tools = &MakeBar({"Кисть", "Ластик"}, {});
    tools->SetDockingStyle(dsTop);
    sub = new TbxBarSubItem(form.get());
    sub->SetCaption(std::string("Инструменты"));
    sub->Detachable = true;
    // The sub item knows its bar by index, so the bar has to exist before this.
    sub->SetDetachingBar(tools->Index());
    sub->OnDetaching = [this](TbxBarItem&) { ++detaching; };
    LinkAll(sub->ItemLinks(), {buttons[0], buttons[1]});
    popup = std::make_unique<TbxBarPopupMenu>(form.get(), manager);
    popup->ItemLinks().AddItem(sub);
    top = new TbxBarSubMenuControl(*manager, popup->ItemLinks());
    top->SetRequestedPos(form->mapToGlobal(QPoint(20, 60)));
    top->ShowMenuWindow();
    OpenSubMenu();
  }
  // Menus close first, as their windows show the popup's links. The popup then goes ahead of the
  // form and the manager it was made with.
  void TearDown() override {
    if (ActiveBarControl()) ActiveBarControl()->HideAll();
    popup.reset();
    ToolbarForm::TearDown();
  }
  void OpenSubMenu() { popup->ItemLinks().Items(0)->Control()->ControlActivate(true); }
  // Null while the sub menu is closed; the tests use this to see whether it was torn off or came
  // back.
  TbxBarSubMenuControl* Menu() const {
    return dynamic_cast<TbxBarSubMenuControl*>(sub->ItemLinks().BarControl());
  }
  // Needs an open menu. A test that drags reads this point beforehand and keeps it, since tearing
  // off closes the menu.
  QPoint DetachBarCentre() const {
    return Menu()->mapToGlobal(Menu()->GetDetachBarRect().ToQRect().center());
  }
  // Presses on the detach bar, as the user does: the pointer comes over it first.
  void PressDetachBar() {
    // The bar becomes hot through the move, and the press is then made at the same point.
    MoveMouse(*Menu(), Menu()->mapFromGlobal(DetachBarCentre()));
    ASSERT_TRUE(Menu()->DetachBarHot());
    QTest::mousePress(Menu(), Qt::LeftButton, {}, Menu()->mapFromGlobal(DetachBarCentre()));
  }
  // The grab sends the moves to the capture window, the form.
  void DragTo(QPoint global) {
    // The real cursor and the event's position are kept in agreement, so it does not matter which
    // of them the drag reads.
    QCursor::setPos(global);
    QTest::mouseMove(form.get(), form->mapFromGlobal(global));
  }
  TbxBarControl* ToolsWindow() const { return host->WindowOf(*tools); }

  TbxBar* tools = nullptr;
  TbxBarSubItem* sub = nullptr;
  std::unique_ptr<TbxBarPopupMenu> popup;
  TbxBarSubMenuControl* top = nullptr;
  // Counts the calls of OnDetaching.
  int detaching = 0;
};

TEST_F(BarMenusDetach, TheDetachBarSitsAboveTheItemsAndHintsWhenHot) {
  ASSERT_NE(Menu(), nullptr);
  const TRect bar = Menu()->GetDetachBarRect();
  EXPECT_GT(Menu()->DetachBarHeight(), 0);
  // An odd height leaves one middle row with equal parts above and below.
  EXPECT_EQ(Menu()->DetachBarHeight() % 2, 1);
  EXPECT_EQ(bar.Height(), Menu()->DetachBarHeight());
  // The bar lies outside the client rectangle, so it takes no room from the items.
  EXPECT_LE(bar.Bottom, Menu()->ClientRect().Top);
  EXPECT_EQ(top->GetDetachBarRect().Height(), 0) << "a popup menu has none";
  MoveMouse(*Menu(), bar.ToQRect().center());
  EXPECT_TRUE(Menu()->DetachBarHot());
  EXPECT_EQ(Menu()->cursor().shape(), Qt::SizeAllCursor);
  const QPoint item = Menu()->ControlRect(*sub->ItemLinks().Items(0)->Control()).ToQRect().center();
  MoveMouse(*Menu(), item);
  EXPECT_FALSE(Menu()->DetachBarHot());
}

TEST_F(BarMenusDetach, DraggingOffTearsTheBarOffAndDroppingLeavesItFloating) {
  PressDetachBar();
  // The press alone fires the event and starts the drag, before the mouse has moved.
  EXPECT_EQ(detaching, 1);
  ASSERT_TRUE(TMenuDetach::Running());
  const QPoint start = DetachBarCentre();
  DragTo(start + QPoint(10, 10));  // within 15 pixels of the bar nothing happens
  EXPECT_NE(Menu(), nullptr);
  EXPECT_EQ(tools->DockingStyle(), dsTop);
  // Far beyond the 15 pixels, so this move closes the menu and turns the docked bar into a
  // floating one.
  const QPoint away = start + QPoint(150, 120);
  DragTo(away);
  EXPECT_EQ(Menu(), nullptr) << "the menu closed";
  EXPECT_EQ(tools->DockingStyle(), dsNone);
  EXPECT_TRUE(tools->Visible());
  ASSERT_NE(ToolsWindow(), nullptr);
  // A second move, with the bar already torn off, tests that the window goes on following.
  const QPoint further = away + QPoint(40, 30);
  DragTo(further);
  EXPECT_EQ(ToolsWindow()->geometry().center().x(), further.x())
      << "the window follows the cursor, centred on it";
  // Sent to the form, which holds the mouse during the drag; the menu that was pressed no longer
  // exists.
  QTest::mouseRelease(form.get(), Qt::LeftButton, {}, form->mapFromGlobal(further));
  EXPECT_FALSE(TMenuDetach::Running());
  EXPECT_EQ(ActiveBarControl(), nullptr) << "the drop closes the menus";
  EXPECT_TRUE(tools->Visible());
  EXPECT_EQ(tools->DockingStyle(), dsNone);
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(BarMenusDetach, DraggingBackOrEscapeTakesTheBarAwayAndReopensTheMenu) {
  for (const bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Escape" : "back over the menu");
    // Hidden at the start of each pass, so that its showing is due to the drag and its hiding to
    // the cancelling.
    tools->SetVisible(false);
    PressDetachBar();
    // Kept for the way back: 5 pixels from this point is within the distance at which the bar
    // returns to its menu.
    const QPoint start = DetachBarCentre();
    DragTo(start + QPoint(150, 120));
    ASSERT_TRUE(tools->Visible());
    if (escape)
      QTest::keyClick(form.get(), Qt::Key_Escape);
    else
      DragTo(start + QPoint(5, 0));
    EXPECT_FALSE(TMenuDetach::Running());
    EXPECT_FALSE(tools->Visible());
    // The second pass depends on this too, as it presses on the reopened menu.
    ASSERT_NE(Menu(), nullptr) << "the menu is back";
    EXPECT_TRUE(Menu()->isVisible());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  }
}

TEST_F(BarMenusDetach, WithoutADetachingBarTheMenuStaysWhereItIs) {
  // An index of -1 means no bar. The press still fires the event, but no drag begins.
  sub->SetDetachingBar(-1);
  PressDetachBar();
  EXPECT_EQ(detaching, 1);
  EXPECT_FALSE(TMenuDetach::Running());
  DragTo(DetachBarCentre() + QPoint(150, 120));
  EXPECT_NE(Menu(), nullptr);
  // The bar may well be visible in its dock; what must not happen is that it floats.
  EXPECT_FALSE(tools->Visible() && tools->DockingStyle() == dsNone);
}

}  // namespace
}  // namespace barstest
