/*
 * Checks how the category list and the category number stored in each item stay consistent, and
 * how category-wide visibility reaches items and bars. The edit test compares two short strings,
 * the category names in order and the items with their numbers, after a single edit on a fresh
 * form. The later tests cover out-of-range indexes, the numbering of visible categories and the
 * automatic hiding of bars, including the case where a control throws halfway through.
 */
#include <gtest/gtest.h>

#include "bars/items/itemclasses.h"
#include "control_fakes.h"
#include "model_fixture.h"

namespace barstest {
namespace {

// Three categories A, B, C with one item each, named after its category.
struct CategoryForm : ModelForm {
  CategoryForm() {
    // A new manager already has one category, so the first is renamed and two are added to make
    // three.
    manager->Categories().SetString(0, "A");
    manager->Categories().Add("B");
    manager->Categories().Add("C");
    for (int c = 0; c < 3; ++c) {
      // The item names are the category letters in lower case: 'a' + 1 gives "b" for category B.
      const std::string name(1, static_cast<char>('a' + c));
      Make<TbxBarButton>(name.c_str())->SetCategory(c);
    }
  }
  // Each item's name with its category number: "a0 b1 c2".
  std::string Numbers() const {
    std::string s;
    for (int i = 0; i < manager->GetItemCount(); ++i) {
      TbxBarItem* item = manager->GetItem(i);
      s += (s.empty() ? "" : " ") + item->objectName().toStdString() +
           std::to_string(item->Category());
    }
    return s;
  }
  std::string Names() const {
    std::string s;
    for (int i = 0; i < manager->Categories().Count(); ++i) s += manager->Categories().Strings(i);
    return s;
  }
};

TEST(BarModelCategories, EditsKeepTheItemNumbersInStep) {
  struct Case {
    const char* what;
    std::function<void(TbxBarManagerCategories&)> edit;
    const char* names;
    const char* numbers;
  };
  // Item letters never change, so the numbers show where each category went. Moving 0 to 2 turns
  // ABC into BCA, hence a is 2, b is 0 and c is 1. Deleting category 1 deletes its item b too, and
  // c drops from 2 to 1. Inserting at Count appends, while an index past that leaves everything as
  // it was.
  const Case cases[] = {
      {"insert at 0", [](auto& c) { c.Insert(0, "N"); }, "NABC", "a1 b2 c3"},
      {"insert at 1", [](auto& c) { c.Insert(1, "N"); }, "ANBC", "a0 b2 c3"},
      {"insert at Count", [](auto& c) { c.Insert(3, "N"); }, "ABCN", "a0 b1 c2"},
      {"insert beyond", [](auto& c) { c.Insert(5, "N"); }, "ABC", "a0 b1 c2"},
      {"delete 1", [](auto& c) { c.Delete(1); }, "AC", "a0 c1"},
      {"delete outside", [](auto& c) { c.Delete(3); }, "ABC", "a0 b1 c2"},
      {"exchange", [](auto& c) { c.Exchange(0, 2); }, "CBA", "a2 b1 c0"},
      {"exchange invalid", [](auto& c) { c.Exchange(0, 3); }, "ABC", "a0 b1 c2"},
      {"move 0 to 2", [](auto& c) { c.Move(0, 2); }, "BCA", "a2 b0 c1"},
      {"move 2 to 0", [](auto& c) { c.Move(2, 0); }, "CAB", "a1 b2 c0"},
      {"move to itself", [](auto& c) { c.Move(1, 1); }, "ABC", "a0 b1 c2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh form per case keeps one edit from shifting the starting order of the next.
    CategoryForm f;
    c.edit(f.manager->Categories());
    EXPECT_EQ(f.Names(), c.names);
    EXPECT_EQ(f.Numbers(), c.numbers);
  }
}

TEST(BarModelCategories, DeletingTheLastCategoryLeavesDefault) {
  ModelForm f;
  f.Make<TbxBarButton>("x")->SetCategory(0);
  // The list is never left empty by this: the deleted category takes its item along, and a new one
  // named "Default" takes its place.
  f.manager->Categories().Delete(0);
  ASSERT_EQ(f.manager->Categories().Count(), 1);
  EXPECT_EQ(f.manager->Categories().Strings(0), "Default");
  EXPECT_EQ(f.manager->GetItemCount(), 0);
}

TEST(BarModelCategories, FlagsAndVisibleIndexes) {
  CategoryForm f;
  EXPECT_EQ(f.manager->GetCategoryItemsVisible(1), ivAlways);
  // An index outside the list reads as hidden instead of failing.
  EXPECT_EQ(f.manager->GetCategoryItemsVisible(9), ivNever);
  EXPECT_FALSE(f.manager->GetCategoryVisible(9));
  f.manager->SetCategoryVisible(0, false);
  // With category 0 hidden, the visible ones are 1 and 2, so visible index 0 means category 1 and
  // visible index 2 is past the end.
  EXPECT_EQ(f.manager->VisibleToCategoryIndex(0), 1);
  EXPECT_EQ(f.manager->VisibleToCategoryIndex(2), -1);
  f.manager->SetCategoryItemsVisible(1, ivNever);
  EXPECT_EQ(f.manager->ItemByName("b")->Visible(), ivNever);
  std::vector<TbxBarItem*> items;
  // The first count leaves out the item just hidden, the second includes it whatever its
  // visibility.
  EXPECT_EQ(f.manager->GetVisibleItemsByCategory(1, items), 0);
  EXPECT_EQ(f.manager->GetItemsByCategory(1, items), 1);
}

// A control whose visibility change fails, as a failing item setter would.
class FailingControl : public TbxBarItemControl {
 public:
  using TbxBarItemControl::TbxBarItemControl;
  void LinkVisibilityChanged() override { throw std::runtime_error("control failed"); }
};

TEST(BarModelCategories, EmptyBarsHideAndComeBackEvenWhenAnItemFails) {
  CategoryForm f;
  f.manager->SetAutoHideEmptyBars(true);
  TbxBar* onlyB = f.manager->Bars().Add();
  onlyB->ItemLinks().AddItem(f.manager->ItemByName("b"));
  TbxBar* mixed = f.manager->Bars().Add();
  LinkAll(mixed->ItemLinks(), {f.manager->ItemByName("a"), f.manager->ItemByName("b")});
  TbxBar* empty = f.manager->Bars().Add();
  for (TbxBar* bar : {onlyB, mixed, empty}) bar->SetVisible(true);

  // Item b is all that onlyB has, so that bar hides. The mixed bar still shows a and stays.
  f.manager->SetCategoryItemsVisible(1, ivNever);
  EXPECT_FALSE(onlyB->Visible());
  EXPECT_TRUE(mixed->Visible());
  EXPECT_TRUE(empty->Visible());  // it was empty before
  f.manager->SetCategoryItemsVisible(1, ivAlways);
  EXPECT_TRUE(onlyB->Visible());

  RegisterBarItemClass(
      typeid(TbxBarButton), [](TbxBarItemLink& l) { return std::make_unique<FailingControl>(l); },
      false);
  FakeControlParent window;
  onlyB->ItemLinks().SetBarControl(&window);
  // The exception reaches the caller, yet the work around it must be completed: the emptied bar is
  // hidden and the update lock is released, or the manager would stay locked after one failing
  // control.
  EXPECT_THROW(f.manager->SetCategoryItemsVisible(1, ivNever), std::runtime_error);
  UnregisterBarItemClass(typeid(TbxBarButton));
  EXPECT_FALSE(onlyB->Visible());
  EXPECT_FALSE(f.manager->LockUpdate());
  // The window is destroyed before the form, since it was declared later, so the links let go of
  // it first.
  onlyB->ItemLinks().SetBarControl(nullptr);
}

}  // namespace
}  // namespace barstest
