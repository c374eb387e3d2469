// The framework's own menus: the toolbars popup of a right click outside customizing and the
// customizing popup of a right click on a link while customizing.
#include <QTest>

#include "bars/customize/customizingpopup.h"
#include "bars/customize/ownedlinksmenu.h"
#include "bars/customize/toolbarspopup.h"
#include "bars/items/edititems.h"
#include "bars/items/subitem.h"
#include "bars/model/strings.h"
#include "bars/window/barchain.h"
#include "platform/text/utf8chars.h"
#include "tests/bars/customizing_fixture.h"
#include "tests/support/test_env.h"

namespace {

// Mouse clicks open the menus, and their content is read back as lists of Entry values that
// compare as a whole: caption, down, enabled and group start at once. The toolbars tests share
// four bars in different states and check either the menu on screen or a link list that the
// manager fills without showing it. The customizing tests open a popup on one link and follow what
// its entries do to that link.
struct Entry {
  std::string caption;
  bool down, enabled, beginsGroup;
  bool operator==(const Entry&) const = default;
};

// Failed comparisons print through this. Only departures from a plain enabled entry are written,
// so {"X", true, false, true} reads "X down disabled group" and {"X", false, true, false} just
// "X".
std::ostream& operator<<(std::ostream& out, const Entry& e) {
  return out << e.caption << (e.down ? " down" : "") << (e.enabled ? "" : " disabled")
             << (e.beginsGroup ? " group" : "");
}

// Caption and group start come from the link, the enabled state from its item, so each link needs
// an item. Items that are not buttons, such as an edit, read as not down.
std::vector<Entry> Entries(const TbxBarItemLinks& links) {
  std::vector<Entry> entries;
  for (int i = 0; i < links.Count(); ++i) {
    const TbxBarItemLink& link = *links.Items(i);
    const auto* button = dynamic_cast<const TbxBarButton*>(link.Item());
    entries.push_back({link.Caption(), button && button->Down(), link.Item()->Enabled(),
                       link.StoredBeginGroup()});
  }
  return entries;
}

class BarCustomizingToolbarsPopup : public barstest::CustomizingForm {
 protected:
  // Bars: closable and shown, not closable, hidden from the list, closable and not shown.
  void MakeBars() {
    // The order here fixes the indexes the tests use with manager->Bars(): A's bar is 0 and D's is
    // 3. A bar added in between would shift the last one.
    DockedBar({"A"}, 0);
    DockedBar({"B"}, 1).AllowClose = false;
    DockedBar({"C"}, 2).Hidden = true;
    TbxBar& off = MakeBar({"D"}, {});
    off.SetVisible(false);
  }
  std::string Bar(int index) { return manager->Bars().Items(index)->Caption(); }
  // The entries of bars 0 and 3 ("Панель 1", "Панель 4") get the first letters no other has.
  std::string Entry0() { return "&" + Bar(0); }
  // CharLength gives the bytes of the first character, so the mark never splits one: "П" takes two
  // bytes in UTF-8, and "Панель 4" becomes "П&анель 4". Bar returns a copy, so the bar's own
  // caption stays as it is.
  std::string Entry3() { return Bar(3).insert(utf8::CharLength(Bar(3), 0), "&"); }
  static std::string Customize() { return BarString(TBarString::CustomizeCommand); }
  // A point of the top dock that no bar covers, or (-1, -1).
  QPoint EmptyDockPoint() {
    TbxDockControl& dock = *manager->Docks().EdgeDock(dsTop);
    // Searches leftwards from the right edge, 2 pixels below the top; childAt gives null where no
    // child widget lies. Callers check x before they click, since -1 means that no free point was
    // found.
    for (int x = dock.width() - 1; x >= 0; --x)
      if (!dock.childAt(x, 2)) return {x, 2};
    return {-1, -1};
  }
};

TEST_F(BarCustomizingToolbarsPopup, ARightClickOnAToolbarListsTheClosableBarsThatAreNotHidden) {
  MakeBars();
  TbxBarControl& window = WindowOf(*manager->Bars().Items(0));
  QTest::mouseClick(&window, Qt::RightButton, {},
                    ItemRect(window, ControlOf(*manager->Bars().Items(0), 0)).ToQRect().center());
  auto* menu = dynamic_cast<TbxOwnedLinksMenu*>(ActiveBarControl());
  ASSERT_TRUE(menu);
  // B's bar is out because it cannot be closed and C's because it is hidden from the list. Down
  // tells whether the bar is visible: true for bar 0, false for bar 3.
  EXPECT_EQ(Entries(menu->Links()), (std::vector<Entry>{{Entry0(), true, true, false},
                                                        {Entry3(), false, true, false},
                                                        {Customize(), false, true, true}}));
  menu->CloseAndFree();
}

TEST_F(BarCustomizingToolbarsPopup, ARightClickOnTheEmptyDockAreaOpensTheSameOnePopup) {
  MakeBars();
  TbxDockControl& dock = *manager->Docks().EdgeDock(dsTop);
  const QPoint empty = EmptyDockPoint();
  ASSERT_GE(empty.x(), 0) << "the bars leave room in the dock";
  TbxBarControl& window = WindowOf(*manager->Bars().Items(0));
  const QPoint onBar = ItemRect(window, ControlOf(*manager->Bars().Items(0), 0)).ToQRect().center();
  for (QWidget* target : {static_cast<QWidget*>(&dock), static_cast<QWidget*>(&window)}) {
    QTest::mouseClick(target, Qt::RightButton, {}, target == &dock ? empty : onBar);
    auto* menu = dynamic_cast<TbxOwnedLinksMenu*>(ActiveBarControl());
    ASSERT_TRUE(menu) << target->metaObject()->className();
    EXPECT_EQ(Entries(menu->Links()).back(), (Entry{Customize(), false, true, true}));
    // ActiveBarControl names a single menu, so a second one opened by the dock under the bar would
    // go unseen; counting the visible top-level windows finds it.
    int shown = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
      shown += top->isVisible() && dynamic_cast<TbxOwnedLinksMenu*>(top);
    EXPECT_EQ(shown, 1) << "a bar's click does not reach its dock too";
    menu->CloseAndFree();
  }
}

TEST_F(BarCustomizingToolbarsPopup, ADoubleClickOnTheEmptyDockAreaStartsCustomizingWhenAllowed) {
  MakeBars();
  TbxDockControl& dock = *manager->Docks().EdgeDock(dsTop);
  const QPoint empty = EmptyDockPoint();
  ASSERT_GE(empty.x(), 0) << "the bars leave room in the dock";
  const struct {
    bool canCustomize;
    Qt::MouseButton button;
    bool customizing;
  } cases[] = {{true, Qt::LeftButton, true},
               {false, Qt::LeftButton, false},
               {true, Qt::MiddleButton, false}};
  // Each later case changes one thing from the first: the permission, then the button. Customizing
  // is switched off after each case, so that a true result cannot carry over into the next.
  for (const auto& c : cases) {
    manager->Options.CanCustomize = c.canCustomize;
    QTest::mouseDClick(&dock, c.button, {}, empty);
    EXPECT_EQ(manager->IsCustomizing(), c.customizing) << c.canCustomize << " " << c.button;
    manager->SetCustomizing(false);
    QApplication::processEvents();
  }
}

TEST_F(BarCustomizingToolbarsPopup,
       TheCustomizeEntryIsDisabledWhileTheFormIsOpenAndAbsentWithoutCanCustomize) {
  MakeBars();
  TbxBarItemLinks links(manager, {});
  manager->SetCustomizing(true);
  manager->FillToolbarsMenu(links);
  EXPECT_EQ(Entries(links).back(), (Entry{Customize(), false, false, true}));
  manager->SetCustomizing(false);
  links.Clear();
  manager->Options.CanCustomize = false;
  manager->FillToolbarsMenu(links);
  EXPECT_EQ(Entries(links),
            (std::vector<Entry>{{Entry0(), true, true, false}, {Entry3(), false, true, false}}));
}

TEST_F(BarCustomizingToolbarsPopup, EntriesToggleTheirBarAndCustomizeOpensTheForm) {
  MakeBars();
  TbxBarItemLinks links(manager, {});
  manager->FillToolbarsMenu(links);
  // Positions in the menu are not bar indexes: with bars 1 and 2 left out, entry 1 stands for bar
  // 3 and entry 2 is the customize command.
  links.Items(1)->Item()->Click();
  EXPECT_TRUE(manager->Bars().Items(3)->Visible());
  links.Items(0)->Item()->Click();
  EXPECT_FALSE(manager->Bars().Items(0)->Visible());
  links.Items(2)->Item()->Click();
  EXPECT_TRUE(manager->IsCustomizing());
  EXPECT_EQ(customizingForm.shows, 1);
}

class BarCustomizingPopup : public barstest::CustomizingForm {
 protected:
  // Customizing must be on before the call. The click is handled before mouseClick returns, so
  // Active() can be asked for the popup right away.
  TbxBarCustomizingPopup& RightClick(TbxBar& bar, int index) {
    TbxBarControl& window = WindowOf(bar);
    QTest::mouseClick(&window, Qt::RightButton, {},
                      ItemRect(window, ControlOf(bar, index)).ToQRect().center());
    TbxBarCustomizingPopup* popup = TbxBarCustomizingPopup::Active();
    EXPECT_TRUE(popup);
    return *popup;
  }
  // Clicks the entry in the shown menu.
  void Choose(TbxBarCustomizingPopup& popup, TbxBarCustomizingPopup::TEntry tag) {
    // The entry is an item; its first link is taken as the one in the popup, and that link's
    // control gives the place to click.
    TbxBarItemControl* control = popup.Entry(tag)->GetLink(0)->Control();
    ASSERT_TRUE(control);
    const QPoint centre = popup.ControlRect(*control).ToQRect().center();
    QTest::mouseClick(&popup, Qt::LeftButton, {}, centre);
    EXPECT_TRUE(testenv::WaitFor([] { return !ActiveBarControl(); }));
  }
  // Walks the tags from ceDefaultStyle to ceImageAndText, which must stay consecutive and belong
  // to buttons for the cast to hold. Flag 0 is the default style and flag 1 text only always.
  static std::vector<bool> StylesDown(const TbxBarCustomizingPopup& popup) {
    std::vector<bool> down;
    for (int tag = TbxBarCustomizingPopup::ceDefaultStyle;
         tag <= TbxBarCustomizingPopup::ceImageAndText; ++tag)
      down.push_back(
          static_cast<TbxBarButton*>(popup.Entry(TbxBarCustomizingPopup::TEntry(tag)))->Down());
    return down;
  }
};

TEST_F(BarCustomizingPopup, EntriesOfALinkWithItsStateAndTheirCaptions) {
  TbxBar& bar = DockedBar({"A", "B"}, 0, {1});
  Customize();
  TbxBarCustomizingPopup& popup = RightClick(bar, 1);
  EXPECT_EQ(popup.TargetLink(), bar.ItemLinks().Items(1));
  EXPECT_EQ(WindowOf(bar).SelectedControl(), ControlOf(bar, 1));
  // The name entry has its label as caption and holds the link's name in Text, which is checked
  // separately. Begin group is down because the bar was made with {1} as its group starts.
  std::vector<Entry> expected{{BarString(TBarString::ResetLink), false, true, true},
                              {BarString(TBarString::DeleteLink), false, true, false},
                              {BarString(TBarString::NameLabel), false, true, true},
                              {BarString(TBarString::DefaultStyle), true, true, true},
                              {BarString(TBarString::TextOnlyAlways), false, true, false},
                              {BarString(TBarString::TextOnlyInMenus), false, true, false},
                              {BarString(TBarString::ImageAndText), false, true, false},
                              {BarString(TBarString::BeginGroup), true, true, true}};
  EXPECT_EQ(Entries(popup.Links()), expected);
  EXPECT_EQ(static_cast<TbxBarEdit*>(popup.Entry(TbxBarCustomizingPopup::ceName))->Text(), "B");
  popup.CloseAndFree();

  // The first link cannot begin a group.
  TbxBarCustomizingPopup& first = RightClick(bar, 0);
  EXPECT_FALSE(first.Entry(TbxBarCustomizingPopup::ceBeginGroup)->Enabled());
  first.CloseAndFree();
}

TEST_F(BarCustomizingPopup, ASubItemsPaintStylesAreDisabledWithTheDefaultDown) {
  TbxBar& bar = MakeBar({"A"}, {});
  auto* sub = new TbxBarSubItem(form.get());
  sub->SetCaption("Sub");
  // The link gets its own style before the popup opens, to show that the popup does not reflect it
  // for a sub item: the default is down, not text only.
  bar.ItemLinks().AddItem(sub)->SetUserPaintStyle(psCaption);
  bar.SetDockingStyle(dsTop);
  bar.SetVisible(true);
  Customize();
  TbxBarCustomizingPopup& popup = RightClick(bar, 1);
  EXPECT_EQ(StylesDown(popup), (std::vector<bool>{true, false, false, false}));
  EXPECT_FALSE(popup.Entry(TbxBarCustomizingPopup::ceTextOnlyAlways)->Enabled());
  popup.CloseAndFree();
}

TEST_F(BarCustomizingPopup, PaintStylesFormARadioGroupOnTheLink) {
  TbxBar& bar = DockedBar({"A", "B"});
  Customize();
  TbxBarCustomizingPopup& popup = RightClick(bar, 1);
  Choose(popup, TbxBarCustomizingPopup::ceTextOnlyAlways);
  EXPECT_EQ(bar.ItemLinks().Items(1)->PaintStyle(), psCaption);
  EXPECT_EQ(StylesDown(popup), (std::vector<bool>{false, true, false, false}));
}

TEST_F(BarCustomizingPopup, ResetDeleteAndGroupStartActOnTheClickedLink) {
  TbxBar& bar = DockedBar({"A", "B", "C"});
  TbxBarItemLink& b = *bar.ItemLinks().Items(1);
  b.SetUserCaption("Mine");
  Customize();
  // The caption set above is the change to undo: reset brings UserDefine to 0, and the caption
  // falls back to the item's, "B".
  Choose(RightClick(bar, 1), TbxBarCustomizingPopup::ceReset);
  EXPECT_EQ(b.UserDefine(), 0);
  EXPECT_EQ(b.Caption(), "B");
  // The menu window leaves its last entry without room: the entry is clicked from code.
  TbxBarCustomizingPopup& popup = RightClick(bar, 1);
  popup.Entry(TbxBarCustomizingPopup::ceBeginGroup)->Click();
  EXPECT_TRUE(b.BeginGroup());
  popup.CloseAndFree();
  // Deleting comes last because b refers to the link that leaves the bar here.
  Choose(RightClick(bar, 1), TbxBarCustomizingPopup::ceDelete);
  EXPECT_EQ(Captions(bar), (std::vector<std::string>{"A", "C"}));
}

TEST_F(BarCustomizingPopup, ABlankNameIsRefusedWithAMessageAndANameRenamesTheLink) {
  TbxBar& bar = DockedBar({"A", "B"});
  Customize();
  TbxBarCustomizingPopup& popup = RightClick(bar, 1);
  auto* name = static_cast<TbxBarEdit*>(popup.Entry(TbxBarCustomizingPopup::ceName));
  name->SetText(std::string("Новое"));
  EXPECT_EQ(bar.ItemLinks().Items(1)->Caption(), std::string("Новое"));
  // Messages recorded earlier are dropped so that the count of 1 belongs to the blank name alone.
  testenv::Desktop().shown.clear();
  name->SetText("");
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(testenv::Desktop().shown[0].text, BarString(TBarString::BlankCommandName));
  EXPECT_EQ(testenv::Desktop().shown[0].icon, desktop::Icon::Error);
  EXPECT_EQ(bar.ItemLinks().Items(1)->Caption(), std::string("Новое"));
  EXPECT_TRUE(popup.IsClosing());
}

}  // namespace
