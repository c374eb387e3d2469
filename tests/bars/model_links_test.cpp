/*
 * Checks how the links of a bar or menu behave: which of them count as recent, are shown, begin a
 * group or answer a key, and which placements are refused. LinksForm supplies a bar whose link i
 * starts out pointing to button i, while the tests on menus build theirs with Make and LinkAll. A
 * test sets raw state on links, lets the collection derive its lists or search results from it,
 * and compares these with values worked out by hand. The last test instead compares lists kept up
 * through deletions with the same lists built afresh.
 */
#include <gtest/gtest.h>

#include "bars/items/itemnames.h"
#include "bars/model/errors.h"
#include "model_fixture.h"

namespace barstest {
namespace {

// Members initialise in declaration order after the ModelForm base, so manager exists before bar,
// and bar before the links reference bound to it. Keep that order. Link(i) goes by the current
// position, so it stops matching buttons[i] once a link is removed.
struct LinksForm : ModelForm {
  TbxBar* bar = manager->Bars().Add();
  TbxBarItemLinks& links = bar->ItemLinks();
  std::vector<TbxBarButton*> buttons;
  explicit LinksForm(int count) {
    for (int i = 0; i < count; ++i) {
      std::string name = "B" + std::to_string(i);
      buttons.push_back(Make<TbxBarButton>(name.c_str(), name));
      links.AddItem(buttons.back());
    }
  }
  TbxBarItemLink* Link(int i) { return links.Items(i); }
};

TEST(BarModelLinks, RecentCountFromUseCounts) {
  LinksForm f(4);
  // Recent order gives the counts 40, 20, 21, 20. The answer is the position of the last link
  // reaching 21, plus one, so link 0 is included with only 20 because link 2 stands behind it.
  const int counts[] = {20, 20, 21, 40};
  for (int i = 0; i < 4; ++i) f.Link(i)->UseCount = counts[i];
  // Most recent first: 3, 0, 2, 1. t = 20 + MulDiv(20, 5, 100) = 21: position 2 holds the last
  // link at or above it.
  for (int i : {1, 2, 0, 3}) f.Link(i)->BringToTopInRecentList(false);
  EXPECT_EQ(f.links.GetRecentItemCount(), 3);
  // Only the order changes here, not the counts: 40, 21, 20, 20 puts the last link reaching 21 at
  // position 1, hence 2.
  f.Link(2)->SetRecentIndex(1);  // 3, 2, 0, 1
  EXPECT_EQ(f.links.GetRecentItemCount(), 2);
  f.Link(2)->SetRecentIndex(3);  // 3, 0, 1, 2: the last position reaches t, so all are recent
  EXPECT_EQ(f.links.GetRecentItemCount(), -1);

  f.manager->Options.SetMostRecentItemsPercents(100);  // t = m: every link is recent
  EXPECT_EQ(f.links.GetRecentItemCount(), -1);
  f.manager->Options.SetMostRecentItemsPercents(95);
  f.manager->Look().SetStyle(bmsStandard);
  EXPECT_EQ(f.links.GetRecentItemCount(), -1);
}

TEST(BarModelLinks, ShownLinksFollowTheRecentCount) {
  LinksForm f(4);
  for (int i : {3, 1}) f.Link(i)->BringToTopInRecentList(false);  // 1, 3, 2, 0
  // A count of 2 takes the front of the recent order, links 1 and 3. That order only selects; the
  // shown list keeps the order of the bar.
  f.links.SetRecentItemCount(2);
  ASSERT_EQ(f.links.VisibleItemCount(), 2);
  EXPECT_EQ(f.links.VisibleItems(0), f.Link(1));  // in bar order
  EXPECT_EQ(f.links.VisibleItems(1), f.Link(3));
  f.links.RestoreRecentItemCount();
  EXPECT_EQ(f.links.VisibleItemCount(), 4);
  // Zero is a real count that hides all the links, unlike the restored state, which shows all
  // four.
  f.links.SetRecentItemCount(0);
  EXPECT_EQ(f.links.VisibleItemCount(), 0);
}

TEST(BarModelLinks, LoadedRecentPositionsApplyInPositionOrder) {
  LinksForm f(4);
  // Links 0 and 2 both claim position 0: the later one in bar order wins the front, and
  // link 3's position 1 is taken after both.
  f.Link(0)->LoadedRecentIndex = 0;
  f.Link(0)->LoadedUseCount = 5;
  f.Link(2)->LoadedRecentIndex = 0;
  f.Link(2)->LoadedUseCount = 7;
  f.Link(3)->LoadedRecentIndex = 1;
  // Link 1 has no loaded position, so it is never moved and ends up behind the three that are.
  f.Link(1)->SetMostRecentlyUsedRaw(false);
  // Link 0 goes to the front, link 2 then pushes it to position 1, and link 3 taking position 1
  // pushes it on to 2. The result is 2, 3, 0, 1.
  f.links.ApplyLoadedData(false);
  std::vector<TbxBarItemLink*> order;
  for (int i = 0; i < 4; ++i) order.push_back(f.links.RecentItems(i));
  EXPECT_EQ(order, (std::vector<TbxBarItemLink*>{f.Link(2), f.Link(3), f.Link(0), f.Link(1)}));
  EXPECT_EQ(f.Link(2)->UseCount, 7);
  EXPECT_EQ(f.Link(1)->UseCount, 0);
  // The loaded position is used up by applying it; -1 marks that none is waiting.
  EXPECT_EQ(f.Link(0)->LoadedRecentIndex, -1);
}

TEST(BarModelLinks, EffectiveGroupFlags) {
  LinksForm f(4);
  // SetBeginGroup stores the flag on the link, while BeginGroup() works out the effective value
  // from the link's place among the shown ones, so the two can differ.
  f.Link(0)->SetBeginGroup(true);
  f.Link(2)->SetBeginGroup(true);
  EXPECT_FALSE(f.Link(0)->BeginGroup());  // the first shown link never has one
  EXPECT_TRUE(f.Link(2)->BeginGroup());
  f.Link(2)->SetVisible(false);  // the hidden link hands its separator on
  EXPECT_TRUE(f.Link(2)->BeginGroup());
  EXPECT_TRUE(f.Link(3)->BeginGroup());
  // The separator is handed forward only, so the link before the hidden one gains nothing.
  EXPECT_FALSE(f.Link(1)->BeginGroup());
}

TEST(BarModelLinks, AcceleratorCharacters) {
  struct Case {
    const char* caption;
    char accel;
  };
  // A doubled ampersand is a literal one and marks nothing. With several marks the last wins, so
  // "&First &Second" gives S. In "A&&&B" the first two form a pair and the third marks B. A
  // trailing ampersand has no character to mark.
  for (const Case& c : {Case{"&Open", 'O'}, Case{"Save &As", 'A'}, Case{"Fish && Chips", 0},
                        Case{"&&Only pairs&&", 0}, Case{"&First &Second", 'S'}, Case{"A&&&B", 'B'},
                        Case{"Last&", 0}}) {
    EXPECT_EQ(AcceleratorChar(c.caption), c.accel) << c.caption;
  }
  EXPECT_EQ(RemoveAmpersands("&Open"), "Open");
  EXPECT_EQ(RemoveAmpersands("Fish && Chips"), "Fish & Chips");
  EXPECT_EQ(RemoveAmpersands("Last&"), "Last&");
}

TEST(BarModelLinks, AcceleratorKeysFindTheirLinks) {
  ModelForm f;
  auto* menu = f.Make<TbxBarSubItem>("Menu");
  TbxBarItemLinks& links = menu->ItemLinks();
  auto* open = f.Make<TbxBarButton>("Open", "&Open");
  auto* file = f.Make<TbxBarButton>("File", wintext::FromQt(QString::fromUtf8("&Файл")));
  auto* two = f.Make<TbxBarButton>("Two", "&2 Recent");
  auto* other = f.Make<TbxBarButton>("Other", "&Order");
  LinkAll(links, {open, file, two, other});
  // Two captions answer to O, links 0 and 3. With no starting link the search begins behind link 0
  // and so meets link 3 first; from link 3 it wraps round to link 0.
  EXPECT_EQ(links.FindLinkByAccel('O', 0, nullptr), links.Items(3));  // after the first link
  EXPECT_EQ(links.FindLinkByAccel('O', ssShift, links.Items(3)), links.Items(0));
  EXPECT_EQ(links.FindLinkByAccel('O', ssAlt, links.Items(3)), links.Items(0));
  // Shift and Alt leave a letter usable as an accelerator, but Ctrl rules it out.
  EXPECT_EQ(links.FindLinkByAccel('O', ssCtrl, nullptr), nullptr);
  EXPECT_EQ(links.FindLinkByAccel('A', 0, nullptr), links.Items(1));  // Ф sits on A
  EXPECT_EQ(links.FindLinkByAccel('2', 0, nullptr), links.Items(2));
  // A digit is stricter than a letter: with Shift held it no longer matches.
  EXPECT_EQ(links.FindLinkByAccel('2', ssShift, nullptr), nullptr);
  open->SetEnabled(false);
  // With link 0 disabled, the search wraps all the way round and may return the link it started
  // from.
  EXPECT_EQ(links.FindLinkByAccel('O', 0, links.Items(3)), links.Items(3));
}

TEST(BarModelLinks, ShortCutsSearchSubItemsAndDropDownMenusInOrder) {
  ModelForm f;
  TbxBar* bar = f.manager->Bars().Add();
  std::vector<std::string> clicked;
  auto button = [&](const char* name, TShortCut shortCut) {
    auto* b = f.Make<TbxBarButton>(name, name);
    b->SetShortCut(shortCut);
    // The handler logs the button's name, so the final comparison shows which button ran and in
    // what order, which DoShortCut's bool cannot tell.
    b->OnClick = [&clicked, name](TbxBarItem&) { clicked.push_back(name); };
    return b;
  };
  const TShortCut ctrlN = ShortCut('N', ssCtrl), ctrlD = ShortCut('D', ssCtrl);
  auto* fileMenu = f.Make<TbxBarSubItem>("FileMenu", "&File");
  LinkAll(fileMenu->ItemLinks(), {button("New", ctrlN)});
  auto* split = button("Split", 0);
  split->SetButtonStyle(bsDropDown);
  // Declared after f, so the menu is destroyed before the form and manager it was made with.
  TbxBarPopupMenu menu(f.form.get(), f.manager);
  LinkAll(menu.ItemLinks(), {button("InMenu", ctrlD)});
  split->SetDropDownMenu(&menu);
  LinkAll(bar->ItemLinks(), {fileMenu, split, button("Second", ctrlN)});

  // New and Second share this shortcut. The sub item stands first on the bar, so the search goes
  // into it and stops at New.
  EXPECT_TRUE(bar->ItemLinks().DoShortCut(ctrlN));
  EXPECT_TRUE(bar->ItemLinks().DoShortCut(ctrlD));
  EXPECT_FALSE(bar->ItemLinks().DoShortCut(ShortCut('Q', ssCtrl)));
  // Split carries shortcut 0, meaning none, so a search for 0 must not match it.
  EXPECT_FALSE(bar->ItemLinks().DoShortCut(0));
  fileMenu->SetEnabled(false);  // a disabled sub item is passed over
  EXPECT_TRUE(bar->ItemLinks().DoShortCut(ctrlN));
  EXPECT_EQ(clicked, (std::vector<std::string>{"New", "InMenu", "Second"}));
}

TEST(BarModelLinks, RecursivePlacementsAreRefused) {
  ModelForm f;
  auto* outer = f.Make<TbxBarSubItem>("Outer");
  auto* inner = f.Make<TbxBarSubItem>("Inner");
  outer->ItemLinks().AddItem(inner);
  auto* split = f.Make<TbxBarButton>("Split");
  TbxBarPopupMenu menu(f.form.get(), f.manager);
  menu.ItemLinks().AddItem(outer);
  split->SetDropDownMenu(&menu);

  struct Case {
    const char* what;
    TCustombxBarSubItem* owner;
    TbxBarItem* item;
  };
  // Each case would close a loop. The third runs through a popup menu: Outer would hold Split,
  // whose drop-down menu holds Outer again.
  for (const Case& c :
       {Case{"into its own links", outer, outer}, Case{"into a sub item it contains", inner, outer},
        Case{"a button whose drop-down holds the owner", outer, split}}) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(CanLinkItem(c.owner, c.item));
    // Add makes a link without an item, and SetItem is what refuses. The link outlives the
    // exception and must still have no item.
    TbxBarItemLink* link = c.owner->ItemLinks().Add();
    try {
      link->SetItem(c.item);
      ADD_FAILURE() << "no exception";
    } catch (const EbxBarError& e) {
      EXPECT_STREQ(e.what(), "You cannot create recursive subitems");
    }
    EXPECT_EQ(link->Item(), nullptr);
  }
  EXPECT_TRUE(CanLinkItem(inner, split) == false);  // Split's menu holds Outer, which holds Inner
  EXPECT_TRUE(CanLinkItem(outer, f.Make<TbxBarButton>("Plain")));
}

TEST(BarModelLinks, SettingNoItemFreesTheLink) {
  LinksForm f(2);
  // Clearing the item destroys the link itself, so pointers to it are dead from here on and the
  // former link 1 moves to index 0. The button lives on with no links.
  f.Link(0)->SetItem(nullptr);
  EXPECT_EQ(f.links.Count(), 1);
  EXPECT_EQ(f.buttons[0]->GetLinkCount(), 0);
  delete f.buttons[1];  // an item takes its links with it
  EXPECT_EQ(f.links.Count(), 0);
}

// The available, can-be-visible and shown links, as names.
std::vector<std::string> ShownLists(const TbxBarItemLinks& links) {
  // Each list becomes one string of captions in list order, such as "B0B1B3", so one comparison
  // covers both membership and order.
  std::vector<std::string> lists(3);
  for (int i = 0; i < links.AvailableItemCount(); ++i)
    lists[0] += links.AvailableItems(i)->Item()->Caption();
  for (int i = 0; i < links.CanVisibleItemCount(); ++i)
    lists[1] += links.CanVisibleItems(i)->Item()->Caption();
  for (int i = 0; i < links.VisibleItemCount(); ++i)
    lists[2] += links.VisibleItems(i)->Item()->Caption();
  return lists;
}

TEST(BarModelLinks, LinksLeavingFromTheEndOrTheMiddleLeaveTheListsAsRebuilt) {
  // Which link goes each time: the last, a middle one, a hidden last one, an unavailable last
  // one; with every link shown, then with a recent count.
  for (const bool recent : {false, true}) {
    SCOPED_TRACE(recent ? "recent count" : "all shown");
    LinksForm f(8);
    f.Link(7)->SetVisible(false);
    f.buttons[6]->SetVisible(ivNever);
    f.Link(2)->SetVisible(false);
    if (recent) {
      // The recent order now starts 3, 1, 5, so a count of 3 selects just these links.
      for (int i : {5, 1, 3}) f.Link(i)->BringToTopInRecentList(false);
      f.links.SetRecentItemCount(3);
    }
    // Indexes refer to the shrinking collection. The buttons leave in the order B7, B6, B3, B5,
    // B0, B4, B2, B1: B7 is a hidden last link, B6 an unavailable one, B3 a middle one, B5 a plain
    // last one and B2 again a hidden last one.
    for (int index : {7, 6, 3, 4, 0, 2, 1, 0}) {
      SCOPED_TRACE(index);
      f.links.Delete(index);
      // The lists must be read before RebuildLists, which replaces the state that Delete left
      // behind.
      const std::vector<std::string> kept = ShownLists(f.links);
      f.links.RebuildLists();
      EXPECT_EQ(kept, ShownLists(f.links));
    }
  }
}

}  // namespace
}  // namespace barstest
