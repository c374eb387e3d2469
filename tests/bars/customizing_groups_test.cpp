#include <gtest/gtest.h>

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
  f.outer->Add(&stranger);
  f.outer->Add(nullptr);
  f.outer->Add(f.open);
  EXPECT_EQ(f.outer->Count(), 2);
  delete f.inner;
  EXPECT_EQ(f.outer->Count(), 1);
  EXPECT_EQ(f.outer->IndexOf(f.open), 0);
}

}  // namespace
