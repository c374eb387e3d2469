/*
 * Checks the items themselves: hints derived from captions, availability, clicks, radio groups,
 * list items that generate buttons, and the registry that maps an item class to its control. The
 * tests work on items owned by a plain form and read the properties back, mostly without a bar.
 * Two things are shared by the whole process, the exception handler and the class registry, and
 * handlers placed there capture local variables, so they are replaced or removed before the test
 * ends.
 */
#include <gtest/gtest.h>

#include "bars/items/itemclasses.h"
#include "bars/items/itemnames.h"
#include "bars/items/listitem.h"
#include "control_fakes.h"
#include "model_fixture.h"

namespace barstest {
namespace {

TEST(BarModelItems, HintFollowsTheCaption) {
  ModelForm f;
  auto* open = f.Make<TbxBarButton>("Open", "&Open...");
  // The hint drops the "&" mark and the trailing dots of the caption.
  EXPECT_EQ(open->Hint(), "Open");
  open->SetCaption("&Copy");
  EXPECT_EQ(open->Hint(), "Copy");
  // The part before "|" equals the current caption, so it goes on following the caption, and the
  // long part after it is kept.
  open->SetHint("Copy|Copies the selection");
  open->SetCaption("C&ut");
  EXPECT_EQ(open->Hint(), "Cut|Copies the selection");
  // A hint that differs from the caption counts as the user's own and no longer follows it.
  open->SetHint("Something else");
  open->SetCaption("&Paste");
  EXPECT_EQ(open->Hint(), "Something else");
  auto* menu = f.Make<TbxBarSubItem>("Menu", "&File");
  // Sub-items get no hint from their caption.
  EXPECT_EQ(menu->Hint(), "");
  // The translator reaches the texts as Qt properties.
  open->setProperty("Caption", QString::fromUtf8("&Вставить"));
  EXPECT_EQ(open->Caption(), wintext::FromQt(QString::fromUtf8("&Вставить")));
  EXPECT_EQ(open->property("Hint").toString(), "Something else");
  // An empty hint follows the caption again. Each "&&" becomes a single "&", and the result is not
  // decoded further, so "&lt;" stays as those four characters.
  open->SetHint("");
  open->SetCaption("&&lt; && &&gt;");  // "&" shown as itself
  EXPECT_EQ(open->Hint(), "&lt; & &gt;");
}

TEST(BarModelItems, AvailabilityAndCustomizing) {
  ModelForm f;
  f.manager->Categories().Add("File");
  auto* button = f.Make<TbxBarButton>("B");
  button->SetCategory(1);
  button->SetCategory(7);  // outside the categories: ignored
  EXPECT_EQ(button->Category(), 1);
  button->SetEnabled(false);
  // Never given a category, this button is the counterpart to the first one: both are disabled,
  // but customizing makes only the categorised one look enabled.
  auto* loose = f.Make<TbxBarButton>("Loose");
  loose->SetEnabled(false);
  button->SetVisible(ivInCustomizing);
  EXPECT_FALSE(button->IsAvailable());
  f.manager->SetCustomizing(true);
  EXPECT_TRUE(button->IsAvailable());
  EXPECT_TRUE(button->Enabled());  // categorised items look enabled while customizing
  EXPECT_FALSE(loose->Enabled());
  // ivNever wins over customizing, whereas ivInCustomizing made the item available there.
  button->SetVisible(ivNever);
  EXPECT_FALSE(button->IsAvailable());
  f.manager->SetCustomizing(false);
  auto* list = f.Make<TbxBarListItem>("List");
  EXPECT_FALSE(list->IsAvailable());  // no strings, no OnGetData
  list->SetItems({"a"});
  EXPECT_TRUE(list->IsAvailable());
}

TEST(BarModelItems, ClickLeavesHandlerFailuresBehind) {
  ModelForm f;
  auto* button = f.Make<TbxBarButton>("B");
  std::vector<std::string> seen;
  // The manager's event comes before the item's own handler, so it has been recorded by the time
  // that handler throws.
  f.manager->Events.OnClickItem = [&](TbxBarManager&, TbxBarItem&) { seen.push_back("manager"); };
  button->OnClick = [&](TbxBarItem&) {
    seen.push_back("item");
    throw std::runtime_error("handler failed");
  };
  std::string reported;
  SetBarExceptionHandler([&](const std::exception& e) { reported = e.what(); });
  EXPECT_NO_THROW(button->Click());
  // The previous handler refers to the local string, so it must not stay installed after the test.
  SetBarExceptionHandler([](const std::exception&) {});
  EXPECT_EQ(seen, (std::vector<std::string>{"manager", "item"}));
  EXPECT_EQ(reported, "handler failed");
  button->SetEnabled(false);
  button->Click();
  // A click on a disabled item reaches neither handler, so the two earlier entries are still all
  // there are.
  EXPECT_EQ(seen.size(), 2u);
}

TEST(BarModelItems, RadioGroups) {
  ModelForm f;
  std::vector<TbxBarButton*> group;
  for (const char* name : {"A", "B", "C"}) {
    auto* b = f.Make<TbxBarButton>(name);
    // The checked style is what lets a button stay down. The plain button further on shows that
    // SetDown has no effect without it.
    b->SetButtonStyle(bsChecked);
    b->SetGroupIndex(1);
    group.push_back(b);
  }
  auto downs = [&] {
    std::string s;
    for (auto* b : group) s += b->Down() ? '1' : '0';
    return s;
  };
  group[0]->SetDown(true);
  // Pressing one button releases the others of the same group, so "100" becomes "010".
  group[1]->SetDown(true);
  EXPECT_EQ(downs(), "010");
  group[1]->SetDown(false);  // the last down button stays down
  EXPECT_EQ(downs(), "010");
  // Setting this on one member changes the rule for the whole group, and the last down button can
  // then be released.
  group[0]->SetAllowAllUp(true);  // shared by the group
  EXPECT_TRUE(group[2]->AllowAllUp());
  group[1]->SetDown(false);
  EXPECT_EQ(downs(), "000");
  group[2]->SetDown(true);
  group[2]->SetGroupIndex(2);  // changing the group releases the button
  EXPECT_EQ(downs(), "000");
  auto* plain = f.Make<TbxBarButton>("Plain");
  plain->SetDown(true);
  EXPECT_FALSE(plain->Down());
  group[0]->SetShortCut(ShortCut('K', ssCtrl));
  group[0]->DirectClick();  // the short cut toggles a check button
  EXPECT_TRUE(group[0]->Down());
}

TEST(BarModelItems, ListItemsNumberTheirEntries) {
  ModelForm f;
  auto* list = f.Make<TbxBarListItem>("Recent");
  std::vector<std::string> strings = {"one", "-", "two", "three"};
  // The list now has 11 strings, indexes 0 to 10. The "-" at index 1 is a separator, which leaves
  // 10 entries.
  for (int i = 4; i <= 10; ++i) strings.push_back("file" + std::to_string(i));
  list->SetItems(strings);
  auto* menu = f.Make<TbxBarSubItem>("Menu");
  TbxBarItemLink* placeholder = menu->ItemLinks().AddItem(list);
  // The buttons go in behind the placeholder at index 0, so a link's index equals its entry
  // number. Ten entries and the placeholder make 11 links. Numbering goes on with letters after 9,
  // so the tenth entry gets "&A". The separator yields no link but makes the next entry, "two",
  // begin a group.
  list->AddItemLinks(menu->ItemLinks(), 1, *placeholder, true);
  TbxBarItemLinks& links = menu->ItemLinks();
  ASSERT_EQ(links.Count(), 11);
  EXPECT_EQ(links.Items(1)->Caption(), "&1 one");
  EXPECT_EQ(links.Items(2)->Caption(), "&2 two");
  EXPECT_TRUE(links.Items(2)->StoredBeginGroup());
  EXPECT_FALSE(links.Items(3)->StoredBeginGroup());
  EXPECT_EQ(links.Items(9)->Caption(), "&9 file9");
  EXPECT_EQ(links.Items(10)->Caption(), "&A file10");
  EXPECT_EQ(links.Items(3)->SourceLink, placeholder);

  int chosen = -1;
  list->OnClick = [&](TbxBarItem&) { chosen = list->GetDataIndex(); };
  links.Items(3)->Item()->Click();  // "three", string 3
  // ItemIndex counts strings including the separator, while the data index leaves it out: "three"
  // is string 3 but data index 2.
  EXPECT_EQ(list->ItemIndex(), 3);
  EXPECT_EQ(chosen, 2);
  list->SetDataIndex(0);
  EXPECT_EQ(list->ItemIndex(), 0);
  list->SetDataIndex(50);
  // A data index past the end gives the number of strings, 11, which is one past the last valid
  // index.
  EXPECT_EQ(list->ItemIndex(), 11);

  list->RemoveItemLinks(links, 1);
  EXPECT_EQ(links.Count(), 1);
  list->ClearItems();  // the generated buttons have no links left: they go
  EXPECT_EQ(f.manager->ItemByName("Recent"), list);
  // What remains is the list and the menu.
  EXPECT_EQ(f.manager->GetItemCount(), 2);
}

TEST(BarModelItems, NamesClampsAndTheClassRegistry) {
  ModelForm f;
  f.Make<TbxBarButton>("bxBarButton1");
  f.Make<TbxBarButton>("BXBARBUTTON2");
  // The leading "T" of the class name is dropped and the first free number added. Names are
  // compared without regard to letter case, so both 1 and 2 are taken.
  EXPECT_EQ(GetUniqueBarItemName(*f.manager, "TbxBarButton"), "bxBarButton3");
  EXPECT_EQ(ClampEditItemWidth(19), 20);
  EXPECT_EQ(ClampEditItemWidth(-4), 20);
  EXPECT_EQ(ClampEditItemWidth(20), 20);
  EXPECT_EQ(BooleanToItemVisible(false), ivNever);
  EXPECT_EQ(BooleanToItemVisible(true), ivAlways);

  // Controls come from the entry of exactly the item's class.
  int made = 0;
  // The two factories add different amounts, 1 and 10, so the total tells which one ran and how
  // often.
  RegisterBarItemClass(
      typeid(TbxBarItem),
      [&](TbxBarItemLink& l) {
        ++made;
        return std::make_unique<TbxBarItemControl>(l);
      },
      false);
  RegisterBarItemClass(
      typeid(TbxBarButton),
      [&](TbxBarItemLink& l) {
        made += 10;
        return std::make_unique<TbxBarItemControl>(l);
      },
      true);
  // The last argument decides whether an entry is public, so the first registration is not
  // counted.
  EXPECT_EQ(GetPublicBarItemClassCount(), 1);
  EXPECT_EQ(*GetPublicBarItemClass(0), typeid(TbxBarButton));
  EXPECT_EQ(GetPublicBarItemClass(1), nullptr);
  TbxBar* bar = f.manager->Bars().Add();
  auto* button = f.Make<TbxBarButton>("Shown");
  auto* sub = f.Make<TbxBarSubItem>("NoControl");
  LinkAll(bar->ItemLinks(), {button, sub});
  FakeControlParent window;
  bar->ItemLinks().SetBarControl(&window);
  // Exactly one call, for the button. The sub-item has no entry of its own and does not fall back
  // on the one for its base class.
  EXPECT_EQ(made, 10);
  EXPECT_NE(bar->ItemLinks().Items(0)->Control(), nullptr);
  EXPECT_EQ(bar->ItemLinks().Items(1)->Control(), nullptr);
  button->SetVisible(ivNever);  // an item that goes loses its controls
  EXPECT_EQ(bar->ItemLinks().Items(0)->Control(), nullptr);
  // Coming back makes a new control through the factory, so the class must still be registered
  // here.
  button->SetVisible(ivAlways);
  EXPECT_NE(bar->ItemLinks().Items(0)->Control(), nullptr);
  bar->ItemLinks().SetBarControl(nullptr);
  // Both factories refer to the local counter, so they have to be removed before it goes out of
  // scope.
  UnregisterBarItemClass(typeid(TbxBarButton));
  UnregisterBarItemClass(typeid(TbxBarItem));
  EXPECT_EQ(GetPublicBarItemClassCount(), 0);
}

}  // namespace
}  // namespace barstest
