// A widget of the form on a toolbar through a control container item.
#include <QLabel>
#include <QPointer>
#include <QTest>

#include "bars/model/errors.h"
#include "barsext/container/controlcontainercontrol.h"
#include "barsext/container/controlcontaineritem.h"
#include "barsext/container/placeform.h"
#include "barsext/items/startup.h"
#include "tests/bars/toolbar_fixture.h"

namespace {

// A docked toolbar with a button and a container item hosting a 120 x 40 label of the form.
class BarMenusContainer : public barstest::ToolbarForm {
 protected:
  void SetUp() override {
    ToolbarForm::SetUp();
    widget = new QLabel("palette", form.get());
    widget->resize(120, 40);
    bar = &MakeBar({"Один"}, {});
    container = new TbxBarControlContainerItem(form.get());
    container->setObjectName("BarContainer");
    container->SetControl(widget);
    bar->ItemLinks().AddItem(container);
    bar->SetDockingStyle(dsTop);
    bar->SetVisible(true);
    Show();
  }
  // Lays the toolbar out and paints it: painting places the widget.
  void Show() {
    QApplication::processEvents();
    Grab(Window());
  }
  TbxBarControl& Window() { return WindowOf(*bar); }
  TbxBarControlContainerControl* Control() {
    return qobject_cast<TbxBarControlContainerControl*>(ControlOf(*bar, 1));
  }
  QRect LinkRect() { return ItemRect(Window(), Control()).ToQRect(); }
  TPlaceForm& Host() { return container->PlaceForm(); }

  TbxBarExtItems extendedItems;
  QPointer<QLabel> widget;
  TbxBar* bar = nullptr;
  TbxBarControlContainerItem* container = nullptr;
};

TEST_F(BarMenusContainer, TheWidgetStandsOverItsLinkRectangleAndSizesIt) {
  ASSERT_NE(Control(), nullptr);
  EXPECT_EQ(Control()->GetWidth(), 120);
  EXPECT_EQ(Control()->GetHeight(), 40);
  EXPECT_EQ(LinkRect().size(), QSize(120, 40));
  EXPECT_EQ(Host().parentWidget(), &Window());
  EXPECT_TRUE(Host().isVisible());
  EXPECT_EQ(Host().geometry(), LinkRect());
  EXPECT_EQ(widget->parentWidget(), &Host());
  EXPECT_EQ(widget->geometry(), Host().rect());
  EXPECT_TRUE(widget->isVisible());
  EXPECT_FALSE(Control()->CanSelect());
  EXPECT_FALSE(container->CanDirectClick());
}

TEST_F(BarMenusContainer, TheCommandListLeavesTheContainerOutButNotTheButtonBesideIt) {
  manager->Categories().Add("Commands");
  container->SetCategory(0);
  buttons[0]->SetCategory(0);
  std::vector<TbxBarItem*> items;
  EXPECT_EQ(manager->GetItemsByCategory(0, items), 2);
  EXPECT_EQ(manager->GetVisibleItemsByCategory(0, items), 1);
  EXPECT_EQ(items, std::vector<TbxBarItem*>{buttons[0]});
}

TEST_F(BarMenusContainer, AClientAlignedContainerTakesTheRestOfAWholeRow) {
  bar->SetVisible(false);
  bar->SetWholeRow(true);
  bar->SetVisible(true);
  container->SetAlign(iaClient);
  Show();
  const int wide = widget->width();
  EXPECT_GT(wide, 300);
  EXPECT_EQ(Host().geometry(), LinkRect());
  form->resize(form->width() - 100, form->height());
  Show();
  Show();
  EXPECT_EQ(widget->width(), wide - 100);
  EXPECT_EQ(Host().geometry(), LinkRect());
}

TEST_F(BarMenusContainer, ResizingTheWidgetFromCodeRelaysOutTheBar) {
  const int height = Window().height();
  widget->resize(150, 70);
  Show();
  EXPECT_EQ(Window().height(), height + 30);
  EXPECT_EQ(LinkRect().size(), QSize(150, 70));
  EXPECT_EQ(Host().geometry(), LinkRect());
  // Placing the widget is no resize of its own: the layout stays as it is.
  const QRect placed = LinkRect();
  Show();
  EXPECT_EQ(LinkRect(), placed);
  EXPECT_EQ(widget->size(), QSize(150, 70));
}

TEST_F(BarMenusContainer, OneWidgetOnTwoContainersIsRefused) {
  auto* second = new TbxBarControlContainerItem(form.get());
  EXPECT_THROW(second->SetControl(widget), EbxBarError);
  EXPECT_EQ(second->Control(), nullptr);
  EXPECT_EQ(container->Control(), widget);
  EXPECT_EQ(widget->parentWidget(), &Host());
  // Handing the widget over works once the first lets it go.
  container->SetControl(nullptr);
  EXPECT_EQ(widget->parentWidget(), form.get());
  EXPECT_FALSE(widget->isVisible());
  second->SetControl(widget);
  EXPECT_EQ(second->Control(), widget);
}

TEST_F(BarMenusContainer, ADestroyedWidgetEmptiesTheContainerAndTheLinkShrinks) {
  delete widget;
  EXPECT_EQ(container->Control(), nullptr);
  Show();
  ASSERT_NE(Control(), nullptr);
  EXPECT_NE(Control()->GetWidth(), 120);
  EXPECT_EQ(LinkRect().width(), Control()->GetWidth());
}

TEST_F(BarMenusContainer, HidingTheBarDetachesTheHostAndShowingItAgainHostsTheWidget) {
  bar->SetVisible(false);
  EXPECT_EQ(Host().parentWidget(), nullptr);
  EXPECT_FALSE(Host().isVisible());
  QApplication::processEvents();  // the old window goes
  ASSERT_TRUE(widget);
  EXPECT_EQ(widget->parentWidget(), &Host());
  bar->SetVisible(true);
  Show();
  EXPECT_EQ(Host().parentWidget(), &Window());
  EXPECT_EQ(Host().geometry(), LinkRect());
  EXPECT_TRUE(widget->isVisible());
}

TEST_F(BarMenusContainer, AWidgetResizedWhileHiddenSizesItsLinkWhenShown) {
  bar->SetVisible(false);
  widget->resize(90, 50);
  bar->SetVisible(true);
  Show();
  Show();
  EXPECT_EQ(LinkRect().size(), QSize(90, 50));
  EXPECT_EQ(Host().geometry(), LinkRect());
}

TEST_F(BarMenusContainer, FreeingTheItemGivesTheWidgetBackToTheForm) {
  delete container;
  Show();
  ASSERT_TRUE(widget);
  EXPECT_EQ(widget->parentWidget(), form.get());
  EXPECT_FALSE(widget->isVisible());
  EXPECT_EQ(bar->ItemLinks().Count(), 1);
}

}  // namespace
