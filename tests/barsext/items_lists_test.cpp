/*
 * Checks the items that put a run of links into a menu, and the shortening of paths that the
 * recent list shows. The list item and the in-place sub item both add their links through
 * AddItemLinks, which the tests call themselves in place of a menu's layout. The index passed is
 * the one just after the item's own link, so the positions in the checks count from there.
 */
#include <gtest/gtest.h>

#include "bars/model/link.h"
#include "bars/model/links.h"
#include "barsext/items/inplacesubitem.h"
#include "barsext/items/mrulistitem.h"
#include "barsext/items/pathellipsis.h"
#include "items_fixture.h"

namespace barsexttest {
namespace {

// Seven pixels a character.
int Width(const std::string& s) { return 7 * static_cast<int>(s.size()); }

// At seven pixels a character the widths are exact fits: "C:\Sites...\index.htm" has 21 characters
// and "/.../index.htm" has 14. Folders are cut first, and the file name only when it doesn't fit
// by itself, as in the 10 and 8 character cases.
TEST(BarExtItemsPathEllipsis, KeepsTheFileName) {
  struct Case {
    const char* text;
    int width;
    const char* shown;
  };
  for (const Case& c : {
           Case{"C:\\Sites\\a.htm", 300, "C:\\Sites\\a.htm"},
           Case{"C:\\Sites\\Project\\pages\\index.htm", 21 * 7, "C:\\Sites...\\index.htm"},
           Case{"/home/user/sites/index.htm", 14 * 7, "/.../index.htm"},
           Case{"C:\\a\\averyveryverylongname.htm", 10 * 7, "...\\ave..."},
           Case{"plainname.htm", 8 * 7, "plain..."},
       }) {
    EXPECT_EQ(ShortenPathText(c.text, c.width, Width), c.shown) << c.text;
  }
  const std::string longPath = "C:\\" + std::string(2000, 'x') + "\\index.htm";  // no buffer limit
  // The 20 characters are "C:\", four x, the dots and the 10 of "\index.htm".
  EXPECT_EQ(ShortenPathText(longPath, 20 * 7, Width), "C:\\xxxx...\\index.htm");
}

struct MRUForm : barstest::ModelForm {
  TbxBarMRUListItem* mru = Make<TbxBarMRUListItem>("Recent");
  TbxBarSubItem* menu = Make<TbxBarSubItem>("FileMenu", "&File");
  MRUForm() { mru->SetItems({"a.htm", "b.htm", "c.htm", "d.htm", "e.htm"}); }
};

TEST(BarExtItemsMRUList, MaxItemCountKeepsTheFirstEntries) {
  MRUForm f;
  EXPECT_EQ(f.mru->MaxItemCount(), 5);
  f.mru->SetMaxItemCount(3);
  EXPECT_EQ(f.mru->Items(), (std::vector<std::string>{"a.htm", "b.htm", "c.htm"}));
  // Zero lifts the limit. Without it the limit of 3 would cut the seven entries set next.
  f.mru->SetMaxItemCount(0);
  f.mru->SetItems({"a", "b", "c", "d", "e", "f", "g"});
  f.mru->SetMaxItemCount(-1);
  EXPECT_EQ(f.mru->MaxItemCount(), 0);
  EXPECT_EQ(f.mru->Items().size(), 7u);
  f.mru->RemoveItem("d");
  // Removing a name that isn't in the list changes nothing.
  f.mru->RemoveItem("zzz");
  EXPECT_EQ(f.mru->Items(), (std::vector<std::string>{"a", "b", "c", "e", "f", "g"}));
}

TEST(BarExtItemsMRUList, ChosenEntryIsRemovedAfterItsClick) {
  MRUForm f;
  f.mru->RemoveItemOnClick = true;
  int chosen = -1;
  // The handler reads the index during the click, so the entry may be removed only once it has
  // returned.
  f.mru->OnClick = [&](TbxBarItem&) { chosen = f.mru->ItemIndex(); };
  TbxBarItemLink* link = f.menu->ItemLinks().AddItem(f.mru);
  f.mru->AddItemLinks(f.menu->ItemLinks(), 1, *link, false);
  // The item's own link is at 0 and its five entries follow, so position 2 holds the entry with
  // index 1.
  ASSERT_EQ(f.menu->ItemLinks().Count(), 6);
  f.menu->ItemLinks().Items(2)->Item()->Click();  // "b.htm"
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(f.mru->Items(), (std::vector<std::string>{"a.htm", "c.htm", "d.htm", "e.htm"}));
  EXPECT_EQ(f.mru->ItemIndex(), -1);
}

// The entry stays if either condition for removal is missing. The first click comes before
// RemoveItemOnClick is set and leaves the index at 0; the second comes with it set, but while
// customizing.
TEST(BarExtItemsMRUList, KeptWhileCustomizingOrWithoutRemoveOnClick) {
  MRUForm f;
  TbxBarItemLink* link = f.menu->ItemLinks().AddItem(f.mru);
  f.mru->AddItemLinks(f.menu->ItemLinks(), 1, *link, false);
  f.menu->ItemLinks().Items(1)->Item()->Click();
  EXPECT_EQ(f.mru->Items().size(), 5u);
  EXPECT_EQ(f.mru->ItemIndex(), 0);
  f.mru->RemoveItemOnClick = true;
  f.manager->SetCustomizing(true);
  f.menu->ItemLinks().Items(1)->Item()->Click();
  EXPECT_EQ(f.mru->Items().size(), 5u);
  f.manager->SetCustomizing(false);
}

TEST(BarExtItemsMRUList, LongNamesAreShownShortened) {
  MRUForm f;
  const std::string path = "C:\\" + std::string(300, 'd') + "\\index.htm";
  const std::string shown = f.mru->GetDisplayText(path);
  EXPECT_LT(shown.size(), path.size());
  // The last 13 characters are the three dots and the 10 of "\index.htm", so the cut falls in the
  // folders.
  EXPECT_EQ(shown.substr(shown.size() - 13), "...\\index.htm");
  EXPECT_EQ(f.mru->GetDisplayText("a.htm"), "a.htm");
}

// A menu of three links whose middle one, at position 1, is an in-place sub item with two buttons
// of its own. The menu has to be declared before the reference to its links, as members are
// initialized in that order.
struct InPlaceForm : barstest::ModelForm {
  TbxBarSubItem* menu = Make<TbxBarSubItem>("Menu", "&Menu");
  TbxBarInPlaceSubItem* more = Make<TbxBarInPlaceSubItem>("More", "More");
  TbxBarButton* first = Make<TbxBarButton>("First", "First");
  TbxBarButton* inner1 = Make<TbxBarButton>("Inner1", "Inner 1");
  TbxBarButton* inner2 = Make<TbxBarButton>("Inner2", "Inner 2");
  TbxBarButton* last = Make<TbxBarButton>("Last", "Last");
  TbxBarItemLinks& links = menu->ItemLinks();
  std::vector<std::string> events;
  InPlaceForm() {
    barstest::LinkAll(links, {first, more, last});
    barstest::LinkAll(more->ItemLinks(), {inner1, inner2});
    more->KeepBeginGroupWhileExpanded = true;
    more->OnAfterExpand = [this](TbxBarItem&, TbxBarItemLink&) { events.push_back("expanded"); };
    more->OnBeforeCollapse = [this](TbxBarItem&, TbxBarItemLink&) { events.push_back("collapse"); };
  }
  // What a menu does when it lays out: the block of the item's link in place after it.
  void ExpandInMenu() { more->AddItemLinks(links, 2, *links.Items(1), false); }
  // Lists the captions of the visible links, with "|" before one that starts a group, so one
  // comparison covers order, visibility and separators.
  std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (int i = 0; i < links.VisibleItemCount(); ++i)
      captions.push_back((links.VisibleItems(i)->BeginGroup() ? "|" : "") +
                         links.VisibleItems(i)->Item()->Caption());
    return captions;
  }
};

TEST(BarExtItemsInPlaceSubItem, ExpandsOnlyWhileExpanded) {
  InPlaceForm f;
  f.ExpandInMenu();
  EXPECT_EQ(f.Captions(), (std::vector<std::string>{"First", "More", "Last"}));
  // The first call added nothing, as the item was collapsed. Now the two inner links come in, and
  // the first starts a group though the form never asked for one.
  f.more->SetExpanded(true);
  f.ExpandInMenu();
  EXPECT_EQ(f.Captions(),
            (std::vector<std::string>{"First", "More", "|Inner 1", "Inner 2", "Last"}));
  EXPECT_TRUE(f.more->CanBeVisible());
  EXPECT_FALSE(f.more->ExpandsAsGroup());
}

TEST(BarExtItemsInPlaceSubItem, LinkAfterTheBlockStartsAGroupWhileExpanded) {
  InPlaceForm f;
  f.more->SetExpanded(true);
  f.ExpandInMenu();
  f.more->KeepBeginGroup(*f.links.Items(1), true);  // the mark expanding sets once laid out
  EXPECT_EQ(f.Captions(),
            (std::vector<std::string>{"First", "More", "|Inner 1", "Inner 2", "|Last"}));
  // The two inner links are still in the menu at this point; only the group mark on Last is gone.
  f.more->SetExpanded(false);  // the mark goes before the block does
  EXPECT_EQ(f.Captions().back(), "Last");
  f.more->RemoveItemLinks(f.links, 2);  // collapsed outside a change: nothing of it is in the menu
  // Five are the form's three links and the two of the block, so the call has taken none of them
  // out.
  EXPECT_EQ(f.links.Count(), 5);
  EXPECT_EQ(f.events, (std::vector<std::string>{"expanded", "collapse"}));
  // With the option off, asking for the mark has no effect and Last stays without a separator.
  f.more->KeepBeginGroupWhileExpanded = false;
  f.more->KeepBeginGroup(*f.links.Items(1), true);
  EXPECT_EQ(f.Captions().back(), "Last");
}

}  // namespace
}  // namespace barsexttest
