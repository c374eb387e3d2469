// A widget of the form on a toolbar through a control container item.
#include <QLabel>
#include <QPointer>
#include <QTest>

#include "bars/customize/quickcontrol.h"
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
  // Builds the state each test starts from: the button becomes link 0 and the container link 1,
  // and the closing Show leaves the bar laid out and painted, so the host already has its place.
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
    // Pending layout events have to run first, as the grab paints with the layout it finds.
    // Without the grab the host would keep its former rectangle.
    QApplication::processEvents();
    Grab(Window());
  }
  TbxBarControl& Window() { return WindowOf(*bar); }
  // Index 1 because the button made by MakeBar holds link 0. The result is null when that link has
  // no control of the container kind.
  TbxBarControlContainerControl* Control() {
    return qobject_cast<TbxBarControlContainerControl*>(ControlOf(*bar, 1));
  }
  // Looked up afresh on each call, since hiding and showing the bar replaces its window and a
  // layout moves the link.
  QRect LinkRect() { return ItemRect(Window(), Control()).ToQRect(); }
  TPlaceForm& Host() { return container->PlaceForm(); }

  TbxBarExtItems extendedItems;
  // Goes null by itself when the label is destroyed, so a test can tell a widget that outlived its
  // bar or item from one that did not.
  QPointer<QLabel> widget;
  TbxBar* bar = nullptr;
  // A plain pointer that Host() follows, so neither may be used once a test has deleted the item.
  TbxBarControlContainerItem* container = nullptr;
};

// Follows the chain of parents: the label sits in the host and the host in the toolbar window. The
// host's geometry is therefore compared in window coordinates, the label's with the host's own
// rectangle, which starts at 0, 0.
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

// Both items are in category 0, so the full list counts 2 and the visible one 1. The same vector
// goes through both calls, so finding just the button in it also shows that the second call does
// not append to the first result.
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
  // Measured rather than fixed, as it depends on the form's width. More than 300 tells a stretched
  // label from its original 120.
  const int wide = widget->width();
  EXPECT_GT(wide, 300);
  EXPECT_EQ(Host().geometry(), LinkRect());
  form->resize(form->width() - 100, form->height());
  // The second round handles events that the first round's painting may have posted, so the width
  // is read after the layout has settled.
  Show();
  Show();
  // The whole 100 pixels taken from the form come off the container; the button beside it gives up
  // nothing.
  EXPECT_EQ(widget->width(), wide - 100);
  EXPECT_EQ(Host().geometry(), LinkRect());
}

TEST_F(BarMenusContainer, ResizingTheWidgetFromCodeRelaysOutTheBar) {
  const int height = Window().height();
  widget->resize(150, 70);
  Show();
  // The label grew from 40 to 70, and the bar follows by the same 30, because the container is the
  // tallest item of the row.
  EXPECT_EQ(Window().height(), height + 30);
  EXPECT_EQ(LinkRect().size(), QSize(150, 70));
  EXPECT_EQ(Host().geometry(), LinkRect());
  // Placing the widget is no resize of its own: the layout stays as it is.
  const QRect placed = LinkRect();
  // Another round with nothing changed: if placing the label counted as a resize, the layout would
  // feed on itself and the rectangle would move.
  Show();
  EXPECT_EQ(LinkRect(), placed);
  EXPECT_EQ(widget->size(), QSize(150, 70));
}

TEST_F(BarMenusContainer, OneWidgetOnTwoContainersIsRefused) {
  auto* second = new TbxBarControlContainerItem(form.get());
  // The refusal must come before anything changes: the second item stays empty, and the first
  // keeps both the label and its place in the host.
  EXPECT_THROW(second->SetControl(widget), EbxBarError);
  EXPECT_EQ(second->Control(), nullptr);
  EXPECT_EQ(container->Control(), widget);
  EXPECT_EQ(widget->parentWidget(), &Host());
  // Handing the widget over works once the first lets it go.
  container->SetControl(nullptr);
  // A released label returns to the form hidden, so it does not suddenly appear on the form at its
  // old place.
  EXPECT_EQ(widget->parentWidget(), form.get());
  EXPECT_FALSE(widget->isVisible());
  second->SetControl(widget);
  EXPECT_EQ(second->Control(), widget);
}

TEST_F(BarMenusContainer, ADestroyedWidgetEmptiesTheContainerAndTheLinkShrinks) {
  // The item is not told through SetControl; it has to notice the destruction itself and drop its
  // pointer.
  delete widget;
  EXPECT_EQ(container->Control(), nullptr);
  Show();
  ASSERT_NE(Control(), nullptr);
  // The link keeps its control without a label, but takes its width from something other than the
  // lost 120 pixels.
  EXPECT_NE(Control()->GetWidth(), 120);
  EXPECT_EQ(LinkRect().width(), Control()->GetWidth());
}

TEST_F(BarMenusContainer, HidingTheBarDetachesTheHostAndShowingItAgainHostsTheWidget) {
  bar->SetVisible(false);
  // A QWidget deletes its children, so a host still inside the old toolbar window would be
  // destroyed with it, and the label too. The host must be without a parent before the events
  // below are processed.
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
  // No window exists to lay out at this moment, so the new size has to reach the link when the bar
  // is next shown.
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
  // Deleting the item takes its link away as well: of the two links the button's remains.
  EXPECT_EQ(bar->ItemLinks().Count(), 1);
}

// A container cut off its toolbar is an entry of the "More Buttons" window: its caption (after its
// glyph when it has one) on the window's face, while the widget stays on the toolbar.
using WholeBarMenusContainer = BarMenusContainer;

TEST_F(WholeBarMenusContainer, ACutOffContainerIsACaptionedEntryInTheMoreButtonsWindow) {
  const QRgb red = qRgb(255, 0, 0);
  for (const bool glyph : {false, true}) {
    SCOPED_TRACE(glyph ? "with a glyph" : "without a glyph");
    container->SetCaption("Palette");
    container->SetGlyph(glyph ? Square(16, red) : QImage());
    // At 60 pixels the bar has no room for the container, which leaves its link rectangle empty
    // and puts it into the window opened below.
    form->resize(60, form->height());
    Show();
    Show();
    ASSERT_TRUE(LinkRect().isEmpty());
    // State 2 opens the window and state 0, at the end of the pass, closes it.
    Window().SetMarkState(2);
    TbxBarQuickControl* quick = TbxBarQuickControl::Shown();
    ASSERT_TRUE(quick);
    const TbxBarItemControl* entry = quick->ItemLinks()->Items(0)->Control();
    const TbxBarItemControl* addOrRemove = quick->ItemLinks()->Items(1)->Control();
    ASSERT_EQ(entry->Item(), container);
    const QRect rect = quick->ControlRect(*entry).ToQRect();
    const QImage image = quick->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The face is the one the entry beside it stands on.
    const QRect besideRect = quick->ControlRect(*addOrRemove).ToQRect();
    // One pixel in from the corner of the neighbouring entry gives the plain face colour to
    // compare with.
    const QRgb face = image.pixel(besideRect.topLeft() + QPoint(1, 1));
    int offFace = 0;
    // Checks two rows near the top and two near the bottom of the entry, leaving out its outermost
    // pixels. Text and glyph stay clear of these rows, so a differing pixel means another
    // background.
    for (int x = rect.left() + 1; x < rect.right(); ++x)
      for (int y : {rect.top() + 1, rect.top() + 2, rect.bottom() - 2, rect.bottom() - 1})
        offFace += image.pixel(x, y) != face;
    EXPECT_EQ(offFace, 0);
    int text = 0, firstText = rect.right(), redPixels = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
      for (int x = rect.left(); x <= rect.right(); ++x) {
        const QRgb pixel = image.pixel(x, y);
        // Red has to be tested first: qGray of pure red is 255 * 11 / 32 = 87, below the limit of
        // 100, so glyph pixels would otherwise count as text.
        if (pixel == red) {
          ++redPixels;
        } else if (qGray(pixel) < 100) {
          ++text;
          firstText = std::min(firstText, x);
        }
      }
    EXPECT_GT(text, 20);
    // Dark pixels on less than a third of the area mean a caption, not a filled block.
    EXPECT_LT(text, rect.width() * rect.height() / 3);
    EXPECT_EQ(redPixels > 0, glyph);
    // With a glyph the text begins at least a button's width from the left edge, without one it
    // begins before that.
    EXPECT_EQ(firstText >= rect.left() + entry->Bar().Manager().ButtonWidth(), glyph);
    EXPECT_EQ(Host().parentWidget(), &Window());
    EXPECT_EQ(widget->parentWidget(), &Host());
    // Closing the window leaves the widget on the toolbar.
    Window().SetMarkState(0);
    EXPECT_EQ(Host().parentWidget(), &Window());
    EXPECT_TRUE(Host().isVisible());
    // Gives the bar its room back, so the next pass cuts the container off anew.
    form->resize(400, form->height());
  }
}

}  // namespace
