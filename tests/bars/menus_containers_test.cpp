// Container and list items in menus: their entries shown in place of their link while the menu
// shows, the menu's links as they were once it closed.
#include <gtest/gtest.h>

#include "bars/items/listitem.h"
#include "tests/bars/menus_fixture.h"

namespace barstest {
namespace {

// What a collection stores: its items in design order with their group flags, and its recent
// order.
std::vector<std::string> Stored(const TbxBarItemLinks& links) {
  // Reads the stored group flag, not the effective one that Shown() uses, so entries put in for a
  // showing menu or a changed order are seen on comparing two results. A link that begins a group
  // gets "|", as in "Exit|".
  std::vector<std::string> stored;
  for (int i = 0; i < links.Count(); ++i)
    stored.push_back(links.Items(i)->Item()->objectName().toStdString() +
                     (links.Items(i)->StoredBeginGroup() ? "|" : ""));
  stored.push_back("recent:");
  // The recent order has no count here: the loop ends at the first null link.
  for (int i = 0; TbxBarItemLink* link = links.RecentItems(i); ++i)
    stored.push_back(link->Item()->objectName().toStdString());
  return stored;
}

// The captions the menu window shows, in order; "-" before a link that begins a group.
std::vector<std::string> Shown(const TbxBarSubMenuControl& menu) {
  std::vector<std::string> shown;
  const TbxBarItemLinks& links = *menu.ItemLinks();
  for (int i = 0; i < links.VisibleItemCount(); ++i) {
    // This is the effective flag, which may be set although the link stores none, as for the first
    // entry of an expanded list.
    if (links.VisibleItems(i)->BeginGroup()) shown.push_back("-");
    shown.push_back(std::string(links.VisibleItems(i)->Caption()));
  }
  return shown;
}

// A "File" menu: Open, the recent files list, Exit.
struct ListMenu : MenuForm {
  // The members are initialized in this order, and Open is put into the menu while they are, so
  // the file item has to be declared before it.
  TbxBarSubItem* file = f.Make<TbxBarSubItem>("File", "File");
  TbxBarButton* open = Fill(file->ItemLinks(), {"Open"})[0];
  TbxBarListItem* recent = f.Make<TbxBarListItem>("Recent", "Recent");
  TbxBarButton* exit = nullptr;
  std::vector<std::string> before;

  ListMenu() : MenuForm(bmsStandard) {
    recent->SetItems({"a.htm", "b.htm", "c.htm"});
    file->ItemLinks().AddItem(recent);
    // The "-" adds no item but makes the next one begin a group; element 0 of the result is
    // therefore Exit.
    exit = Fill(file->ItemLinks(), {"-", "Exit"})[0];
    // Taken before the menu has ever been opened.
    before = Stored(file->ItemLinks());
  }
  // Null once the menu has closed, which the click test waits for.
  TbxBarSubMenuControl* Menu() const { return MenuOf(file->ItemLinks()); }
};

TEST(BarMenusContainers, AListItemShowsAnEntryPerStringAndAClickTellsItsIndex) {
  ListMenu m;
  int chosen = -1;
  m.recent->OnClick = [&](TbxBarItem&) { chosen = m.recent->ItemIndex(); };
  TbxBarSubMenuControl* menu = m.Open(m.file->ItemLinks());
  // The list link stores no group flag, yet its entries begin a group. The one before Exit comes
  // from Exit's own flag.
  EXPECT_EQ(Shown(*menu), (std::vector<std::string>{"Open", "-", "&1 a.htm", "&2 b.htm", "&3 c.htm",
                                                    "-", "Exit"}));
  // Visible link 0 is Open and 1 is a.htm, so 2 is b.htm, whose index in the list is 1.
  const TbxBarItemLink* second = menu->ItemLinks()->VisibleItems(2);
  ASSERT_NE(second->Control(), nullptr);
  EXPECT_FALSE(menu->ControlRect(*second->Control()).IsEmpty());
  const QPoint at = MenuForm::Centre(*menu, *second);
  MenuForm::Point(at);
  MenuForm::Click(*menu, at);
  EXPECT_EQ(chosen, 1);
  // The menu need not be gone when the click returns, so wait for it, up to five seconds.
  EXPECT_TRUE(QTest::qWaitFor([&] { return m.Menu() == nullptr; }, 5000));
  // The use went to the list's link.
  EXPECT_EQ(
      Stored(m.file->ItemLinks()),
      (std::vector<std::string>{"Open", "Recent", "Exit|", "recent:", "Recent", "Exit", "Open"}));
}

TEST(BarMenusContainers, NewStringsShowFreshEntriesAndClosingLeavesTheOtherLinks) {
  ListMenu m;
  // Opening once first makes the list create entries for the old strings, which the new strings
  // then have to replace.
  m.Open(m.file->ItemLinks())->CloseAndFree();
  m.recent->SetItems({"d.htm", "-", "a.htm", "b.htm", "c.htm"});
  m.before = Stored(m.file->ItemLinks());
  TbxBarSubMenuControl* menu = m.Open(m.file->ItemLinks());
  // A "-" among the strings begins a group and takes no number, so five strings give the entries 1
  // to 4.
  EXPECT_EQ(Shown(*menu), (std::vector<std::string>{"Open", "-", "&1 d.htm", "-", "&2 a.htm",
                                                    "&3 b.htm", "&4 c.htm", "-", "Exit"}));
  // The menu now holds entries for five strings while the list has one. Closing must still take
  // out all it put in.
  m.recent->SetItems({"e.htm"});  // while the menu shows
  menu->CloseAndFree();
  EXPECT_EQ(Stored(m.file->ItemLinks()), m.before);
  menu = m.Open(m.file->ItemLinks());
  EXPECT_EQ(Shown(*menu), (std::vector<std::string>{"Open", "-", "&1 e.htm", "-", "Exit"}));
  menu->CloseAndFree();
}

TEST(BarMenusContainers, AContainersLinksShowInPlaceAndItsOwnLinksStay) {
  MenuForm m(bmsStandard);
  auto* tools = m.f.Make<TbxBarContainerItem>("Tools", "Tools");
  m.Fill(tools->ItemLinks(), {"Browse", "Run"});
  auto* file = m.f.Make<TbxBarSubItem>("File", "File");
  m.Fill(file->ItemLinks(), {"Open"});
  file->ItemLinks().AddItem(tools);
  // The same item placed twice, so each entry has to remember which placement it stands for.
  TbxBarItemLink* second = file->ItemLinks().AddItem(tools);  // twice: both placements expand
  m.Fill(file->ItemLinks(), {"Exit"});
  const std::vector<std::string> menuBefore = Stored(file->ItemLinks());
  const std::vector<std::string> ownBefore = Stored(tools->ItemLinks());
  int fetched = 0;
  tools->OnGetData = [&](TbxBarItem&) { ++fetched; };
  TbxBarSubMenuControl* menu = m.Open(file->ItemLinks());
  // Each expansion begins a group, but does not end with one: Exit follows the last Run without a
  // separator.
  EXPECT_EQ(Shown(*menu),
            (std::vector<std::string>{"Open", "-", "Browse", "Run", "-", "Browse", "Run", "Exit"}));
  EXPECT_EQ(fetched, 1) << "the data is fetched once per menu";
  // Visible links 1 and 2 come from the first placement, so 3 is the first entry of the second.
  EXPECT_EQ(menu->ItemLinks()->VisibleItems(3)->SourceLink, second);
  EXPECT_EQ(Stored(tools->ItemLinks()), ownBefore);
  menu->CloseAndFree();
  EXPECT_EQ(Stored(file->ItemLinks()), menuBefore);
  EXPECT_EQ(Stored(tools->ItemLinks()), ownBefore);
  // While customizing the menu shows the containers' links themselves.
  m.f.manager->SetCustomizing(true);
  menu = m.Open(file->ItemLinks());
  // Nothing is expanded here, so the links that can be customized are the stored ones, and no
  // group is added.
  EXPECT_EQ(Shown(*menu), (std::vector<std::string>{"Open", "Tools", "Tools", "Exit"}));
  menu->CloseAndFree();
  m.f.manager->SetCustomizing(false);
  EXPECT_EQ(Stored(file->ItemLinks()), menuBefore);
}

TEST(BarMenusContainers, AnUsedEntryBringsItsLinkUpInTheRecentOrder) {
  ListMenu m;
  TbxBarSubMenuControl* menu = m.Open(m.file->ItemLinks());
  // Visible link 3 is c.htm. An entry lasts no longer than the menu, so its use has to be credited
  // to the list's stored link.
  menu->ItemLinks()->VisibleItems(3)->BringToTopInRecentList(true);
  menu->CloseAndFree();
  EXPECT_EQ(m.file->ItemLinks().RecentItems(0)->Item(), m.recent);
  EXPECT_EQ(m.file->ItemLinks().Count(), 3);
}

TEST(BarMenusContainers, FreeingTheItemWhileItsEntriesShowLeavesTheOtherLinks) {
  ListMenu m;
  TbxBarSubMenuControl* menu = m.Open(m.file->ItemLinks());
  delete m.recent;
  // Deleting the item removes its stored link and its entries from the open menu at once. The
  // separator left is Exit's own.
  EXPECT_EQ(Shown(*menu), (std::vector<std::string>{"Open", "-", "Exit"}));
  menu->CloseAndFree();
  ASSERT_EQ(m.file->ItemLinks().Count(), 2);
  EXPECT_EQ(m.file->ItemLinks().Items(1)->Item(), m.exit);
}

TEST(BarMenusContainers, AListItemsOwnMenuTakesItsEntriesBackWhenItCloses) {
  MenuForm m(bmsStandard);
  auto* recent = m.f.Make<TbxBarListItem>("Recent", "Recent");
  recent->SetItems({"a.htm", "b.htm"});
  auto* bar = m.f.Make<TbxBarSubItem>("Bar", "Bar");
  // AddItemLinks needs a link that the entries stand for, even when they go into the list's own
  // collection.
  TbxBarItemLink* placement = bar->ItemLinks().AddItem(recent);
  for (const char* strings : {"a.htm", "c.htm"}) {
    // The window is created on the empty collection and filled afterwards, before it is shown.
    auto* window = dynamic_cast<TbxBarSubMenuControl*>(recent->ItemLinks().CreateBarControl());
    ASSERT_NE(window, nullptr);
    recent->AddItemLinks(recent->ItemLinks(), 0, *placement, true);
    window->SetRequestedPos({100, 100});
    window->ShowMenuWindow();
    ASSERT_EQ(recent->ItemLinks().Count(), 2);
    EXPECT_EQ(recent->ItemLinks().Items(0)->Caption(), std::string("&1 ") + strings);
    window->CloseAndFree();
    // Entries left behind would add to those of the second pass, which expects two again,
    // beginning with c.htm.
    EXPECT_EQ(recent->ItemLinks().Count(), 0);
    recent->SetItems({"c.htm", "d.htm"});
  }
}

}  // namespace
}  // namespace barstest
