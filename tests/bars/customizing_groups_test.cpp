/*
 * Checks groups of bar items: nesting, state passed down to members, membership, and the manager's
 * ordered list of groups. The first three tests share a fixture where one group holds a button and
 * a second group, which holds another button, so a change to the outer group has to travel two
 * levels. The last test builds its own groups and ends by deleting the manager.
 */
#include <gtest/gtest.h>

#include <QPointer>

#include "bars/hints/bargroup.h"
#include "bars/model/errors.h"
#include "tests/bars/model_fixture.h"

namespace {

using barstest::ModelForm;

struct GroupForm : ModelForm {
  TbxBarButton* open = Make<TbxBarButton>("open");
  TbxBarButton* save = Make<TbxBarButton>("save");
  TbxBarGroup* outer = new TbxBarGroup(form.get(), manager);
  TbxBarGroup* inner = new TbxBarGroup(form.get(), manager);

  GroupForm() {
    outer->Add(open);
    outer->Add(inner);
    inner->Add(save);
  }
};

TEST(BarCustomizingGroups, AGroupAddedToItsOwnNestedGroupIsRefused) {
  GroupForm f;
  try {
    f.inner->Add(f.outer);
    FAIL() << "no refusal";
  } catch (const EbxBarError& e) {
    EXPECT_EQ(std::string(e.what()), BarString(TBarString::RecursiveGroups));
    EXPECT_EQ(std::string(e.what()), "You cannot create recursive groups");
  }
  // The shortest cycle, a group in itself, is refused as well; the counts below show that neither
  // failed call left a member behind.
  EXPECT_THROW(f.outer->Add(f.outer), EbxBarError);
  EXPECT_EQ(f.inner->Count(), 1) << "the group is unchanged";
  EXPECT_EQ(f.outer->Count(), 2);
}

TEST(BarCustomizingGroups, EnabledAndVisibleReachNestedMembersUnderTheRedrawLock) {
  GroupForm f;
  f.outer->SetEnabled(false);
  EXPECT_FALSE(f.open->Enabled());
  EXPECT_FALSE(f.save->Enabled()) << "through the nested group";
  EXPECT_FALSE(f.inner->Enabled());
  f.outer->SetVisible(ivNever);
  EXPECT_EQ(f.save->Visible(), ivNever);
  EXPECT_FALSE(f.manager->LockUpdate()) << "the lock returns to its value";
}

TEST(BarCustomizingGroups, MembersLeaveWhenDestroyedAndOnlyItemsAndGroupsJoin) {
  GroupForm f;
  QObject stranger;
  // A plain QObject, a null and a member already present are ignored without an exception, so the
  // count stays at open and inner.
  f.outer->Add(&stranger);
  f.outer->Add(nullptr);
  f.outer->Add(f.open);
  EXPECT_EQ(f.outer->Count(), 2);
  delete f.inner;
  EXPECT_EQ(f.outer->Count(), 1);
  EXPECT_EQ(f.outer->IndexOf(f.open), 0);
}

TEST(BarCustomizingGroups, TheManagerListsItsGroupsInOrderAndFreesThemWithItself) {
  ModelForm f;
  TbxBarGroup* first = f.manager->AddGroup();
  TbxBarGroup* second = f.manager->AddGroup();
  auto* third = new TbxBarGroup(f.form.get(), f.manager);
  EXPECT_EQ(first->parent(), f.form.get());
  const auto order = [&f] {
    std::vector<TbxBarGroup*> groups;
    for (int i = 0; i < f.manager->GetGroupCount(); ++i) groups.push_back(f.manager->GetGroup(i));
    return groups;
  };
  EXPECT_EQ(order(), (std::vector{first, second, third}));
  EXPECT_EQ(f.manager->GetGroup(3), nullptr);
  EXPECT_EQ(f.manager->GetGroup(-1), nullptr);
  third->SetIndex(0);
  // From first, second, third, the move to 0 gives third, first, second; 99 is past the end and
  // puts first last, at index 2.
  first->SetIndex(99);
  EXPECT_EQ(order(), (std::vector{third, second, first}));
  EXPECT_EQ(first->Index(), 2);
  delete second;
  EXPECT_EQ(order(), (std::vector{third, first}));
  // The form is its parent and still lives here, so a null pointer shows that the manager did the
  // freeing.
  QPointer<TbxBarGroup> kept = first;
  delete f.manager;
  EXPECT_TRUE(kept.isNull()) << "freed with the manager";
}

}  // namespace
