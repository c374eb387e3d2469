// A toolbar's overflow (its quick customization, dropped from the mark) as a screen reader reads
// it: a popup menu named by its toolbar, the toolbar's last child while it is open.
#include <QAccessible>

#include "bars/customize/quickcontrol.h"
#include "tests/bars/customizing_fixture.h"

namespace {

class LastHandBarAccessQuick : public barstest::CustomizingForm {
 protected:
  void TearDown() override {
    if (owner && TbxBarQuickControl::Shown()) owner->SetMarkState(0);
    CustomizingForm::TearDown();
  }
  TbxBarControl* owner = nullptr;
};

TEST_F(LastHandBarAccessQuick, TheOverflowReadsAsAPopupMenuOfItsToolbar) {
  form->resize(200, 300);
  TbxBar& bar = DockedBar({"Один", "Два", "Три", "Четыре", "Пять", "Шесть", "Семь", "Восемь"});
  QApplication::processEvents();
  owner = &WindowOf(bar);
  QAccessibleInterface* toolbar = QAccessible::queryAccessibleInterface(owner);
  const int closedChildren = toolbar->childCount();

  owner->SetMarkState(2);
  TbxBarQuickControl* quick = TbxBarQuickControl::Shown();
  ASSERT_NE(quick, nullptr);
  QAccessibleInterface* popup = QAccessible::queryAccessibleInterface(quick);
  EXPECT_EQ(popup->role(), QAccessible::PopupMenu);
  EXPECT_EQ(popup->text(QAccessible::Name).toStdString(), std::string(bar.Caption()));
  EXPECT_EQ(popup->parent(), toolbar);
  EXPECT_EQ(toolbar->childCount(), closedChildren + 1);
  EXPECT_EQ(toolbar->indexOfChild(popup), closedChildren);
  ASSERT_GT(popup->childCount(), 0);
  EXPECT_EQ(popup->child(0)->role(), QAccessible::MenuItem);

  owner->SetMarkState(0);
  EXPECT_EQ(toolbar->childCount(), closedChildren);
}

}  // namespace
