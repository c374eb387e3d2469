// The accessibility tree of the bars while the user customizes them: links dragged in, across
// and out, a bar hidden and floated, a menu opened and closed.
#include <QAccessible>

#include "bars/window/barcontrol.h"
#include "tests/bars/customizing_fixture.h"
#include "tests/support/access_find.h"

namespace {

using Names = std::vector<std::string>;

// What an assistive technology reads of a window's children: their names, "-" for a separator;
// each child's parent and index checked on the way.
Names Children(QAccessibleInterface* window) {
  Names names;
  // A missing window becomes a list that equals no expected one, so the test fails with a readable
  // message instead of a crash.
  if (!window) return {"no window"};
  for (int i = 0; i < window->childCount(); ++i) {
    QAccessibleInterface* child = window->child(i);
    EXPECT_EQ(child->parent(), window) << i;
    EXPECT_EQ(window->indexOfChild(child), i);
    // Separators are noted before the checks on visibility and rectangle, which apply to the
    // buttons only.
    if (child->role() == QAccessible::Separator) {
      names.push_back("-");
      continue;
    }
    EXPECT_FALSE(child->state().invisible) << i;
    EXPECT_TRUE(window->rect().contains(child->rect())) << i;
    names.push_back(child->text(QAccessible::Name).toStdString());
  }
  return names;
}

// Offers two ways to a bar's accessible object. Window asks the bar's own window and works
// wherever the bar is, while ToolbarOnForm walks down from the form and gives null once the bar is
// hidden or floats.
class BarAccessCustomizing : public barstest::CustomizingForm {
 protected:
  QAccessibleInterface* Window(const TbxBar& bar) {
    return QAccessible::queryAccessibleInterface(&WindowOf(bar));
  }
  // The shown toolbar of that caption among the form's descendants.
  QAccessibleInterface* ToolbarOnForm(const TbxBar& bar) {
    const QString name = wintext::ToQt(bar.Caption());
    return FindAccessible(QAccessible::queryAccessibleInterface(form.get()),
                          [&](QAccessibleInterface* i) {
                            // Hidden toolbars are passed over, so a match means that the bar can
                            // be reached and is shown.
                            return i->role() == QAccessible::ToolBar &&
                                   i->text(QAccessible::Name) == name && !i->state().invisible;
                          });
  }
};

TEST_F(BarAccessCustomizing, ChildrenFollowLinksAddedMovedAndRemoved) {
  // The 2 starts a group at the third link, which puts the separator before "C".
  TbxBar& from = DockedBar({"A", "B", "C"}, 0, {2});
  TbxBar& to = DockedBar({"X"}, 1);
  EXPECT_EQ(Children(Window(from)), (Names{"A", "B", "-", "C"}));
  Customize();

  // The drop point lies just right of the middle of "X", so the link lands after it.
  DragAndDrop(from, 1, CentreOf(to, 0) + QPoint(2, 0));
  ASSERT_EQ(Captions(to), (Names{"X", "B"}));
  EXPECT_EQ(Children(Window(from)), (Names{"A", "-", "C"}));
  EXPECT_EQ(Children(Window(to)), (Names{"X", "B"}));

  auto* command = new TbxBarButton(form.get());
  command->SetCaption("&New");
  const QPoint end = CentreOf(to, 1) + QPoint(2, 0);
  // This drag starts from code without a mouse press, so the cursor is first put where the drop
  // will happen.
  QCursor::setPos(end);
  TbxItemDrag::DragItemLink(*manager, *command, nullptr);
  MoveTo(end);
  Release(end);
  ASSERT_EQ(Captions(to), (Names{"X", "B", "&New"}));
  // The caption keeps its ampersand, but the accessible name is read without it.
  EXPECT_EQ(Children(Window(to)), (Names{"X", "B", "New"}));

  // The first link's group start shows no separator.
  DragAndDrop(from, 0, form->mapToGlobal(QPoint(250, 200)));
  // The drop on the free area of the form removed "A", which makes "C" the first link.
  ASSERT_EQ(Captions(from), Names{"C"});
  EXPECT_EQ(Children(Window(from)), Names{"C"});
}

TEST_F(BarAccessCustomizing, AHiddenBarLeavesTheTreeAndAFloatedOneKeepsItsButtons) {
  TbxBar& bar = DockedBar({"A", "B"});
  Customize();
  ASSERT_NE(ToolbarOnForm(bar), nullptr);

  bar.SetVisible(false);
  // Pending events are handled first, so that the tree is read after the change has taken effect.
  QCoreApplication::processEvents();
  EXPECT_EQ(ToolbarOnForm(bar), nullptr);

  bar.SetVisible(true);
  bar.SetDockingStyle(dsNone);
  QCoreApplication::processEvents();
  // A floating bar has a top-level window of its own, so the walk from the form no longer meets
  // it.
  EXPECT_EQ(ToolbarOnForm(bar), nullptr);
  QAccessibleInterface* floating = Window(bar);
  ASSERT_TRUE(WindowOf(bar).isVisible());
  EXPECT_EQ(floating->role(), QAccessible::ToolBar);
  EXPECT_EQ(floating->text(QAccessible::Name), wintext::ToQt(bar.Caption()));
  EXPECT_FALSE(floating->state().invisible);
  EXPECT_EQ(Children(floating), (Names{"A", "B"}));
  // Reached from its floating window, as from any top-level window.
  QWidget* top = WindowOf(bar).window();
  ASSERT_NE(top, form.get());
  EXPECT_EQ(FindAccessible(QAccessible::queryAccessibleInterface(top),
                           [&](QAccessibleInterface* i) { return i == floating; }),
            floating);

  // Docking again must bring the bar back under the form with the same buttons.
  bar.SetDockingStyle(dsTop);
  QCoreApplication::processEvents();
  ASSERT_NE(ToolbarOnForm(bar), nullptr);
  EXPECT_EQ(Children(ToolbarOnForm(bar)), (Names{"A", "B"}));
}

TEST_F(BarAccessCustomizing, AMenuOpenedWhileCustomizingIsTheChildOfItsSubItem) {
  TbxBar& bar = DockedBar({"X"});
  TbxBarSubItem& sub = AddMenu(bar, {"M1", "M2"});
  Customize();
  // Link 0 is "X", so the menu's sub-item is link 1.
  QAccessibleInterface* opener = QAccessible::queryAccessibleInterface(ControlOf(bar, 1));
  EXPECT_EQ(opener->text(QAccessible::Name), "Menu");
  // A closed menu contributes no child; the popup appears below its opener only while it is open.
  EXPECT_EQ(opener->childCount(), 0);

  TbxBarControl& window = WindowOf(bar);
  const QPoint centre = ItemRect(window, ControlOf(bar, 1)).ToQRect().center();
  QTest::mouseClick(&window, Qt::LeftButton, {}, centre);
  // The popup's window is taken from the sub-item's links after the click, and the assertion keeps
  // a null or hidden one from being used below.
  auto* menu = dynamic_cast<TCustombxBarControl*>(sub.ItemLinks().BarControl());
  ASSERT_TRUE(menu && menu->isVisible());
  ASSERT_EQ(opener->childCount(), 1);
  QAccessibleInterface* popup = opener->child(0);
  EXPECT_EQ(popup->object(), menu);
  EXPECT_EQ(popup->role(), QAccessible::PopupMenu);
  EXPECT_EQ(popup->parent(), opener);
  EXPECT_TRUE(opener->state().expanded);
  EXPECT_EQ(Children(popup), (Names{"M1", "M2"}));

  // A second click on the same spot closes the menu, which must take the child away and turn the
  // state back to collapsed.
  QTest::mouseClick(&window, Qt::LeftButton, {}, centre);
  EXPECT_EQ(opener->childCount(), 0);
  EXPECT_TRUE(opener->state().collapsed);
}

}  // namespace
