// The extended items on a shown toolbar as an assistive technology reads them: role, name,
// value, states and the press action of each kind.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QTest>
#include <QTreeWidgetItem>

#include "bars/controls/wincontrol.h"
#include "barsext/container/controlcontaineritem.h"
#include "barsext/date/datecombo.h"
#include "barsext/items/colorcombo.h"
#include "barsext/items/fontnamecombo.h"
#include "barsext/items/imagecombo.h"
#include "barsext/items/spinedit.h"
#include "barsext/items/startup.h"
#include "barsext/items/staticitem.h"
#include "barsext/items/treeviewcombo.h"
#include "items_fixture.h"
#include "tests/bars/toolbar_fixture.h"

namespace barsexttest {
namespace {

class BarExtItemsAccess : public barstest::ToolbarForm {
 protected:
  // The extended items object is made after the base fixture is up and before a test creates any
  // extended item.
  void SetUp() override {
    ToolbarForm::SetUp();
    extended_ = std::make_unique<TbxBarExtItems>();
    bar = &MakeBar({}, {});
  }
  // The base fixture is taken down while the extended items object still exists, so the order here
  // is the reverse of SetUp.
  void TearDown() override {
    ToolbarForm::TearDown();
    extended_.reset();
  }
  // Links are appended, so the order of the Add calls gives the index that Link and ControlOf
  // take.
  template <class Item>
  Item* Add(const char* caption) {
    auto* item = new Item(form.get());
    item->SetCaption(std::string(caption));
    bar->ItemLinks().AddItem(item);
    return item;
  }
  // On a form wide enough for every link.
  void Show() {
    // The shown bar has to fit all its links, as the tests expect none of them to be invisible.
    form->resize(1600, 300);
    bar->SetDockingStyle(dsTop);
    bar->SetVisible(true);
    QCoreApplication::processEvents();
  }
  // The interface of the bar's link at that index.
  QAccessibleInterface* Link(int index) {
    return QAccessible::queryAccessibleInterface(ControlOf(*bar, index));
  }

  TbxBar* bar = nullptr;

 private:
  std::unique_ptr<TbxBarExtItems> extended_;
};

TEST_F(BarExtItemsAccess, EachKindReadsWithItsRoleNameAndValue) {
  Add<TbxBarStatic>("Готово");
  Add<TbxBarProgressItem>("Загрузка")->SetPosition(40);
  auto* spin = Add<TbxBarSpinEdit>("Отступ");
  spin->SetMinValue(0);
  spin->SetMaxValue(20);
  spin->SetIncrement(2);
  spin->SetValue(6);
  // Red sits in the low byte of this colour value, so 0x0000FF reads as "Red" below and not as
  // blue.
  Add<TbxBarColorCombo>("Цвет")->SetColor(0x0000FF);
  Add<TbxBarFontNameCombo>("Шрифт")->SetText(wintext::FromQt(testfonts::Proportional()));
  auto* image = Add<TbxBarImageCombo>("Вид");
  image->SetItems({"Text", "HTML"});
  // The index counts from zero, so 1 selects "HTML".
  image->SetItemIndex(1);
  auto* tree = Add<TbxBarTreeViewCombo>("Узел");
  tree->Tree().addTopLevelItem(new QTreeWidgetItem(QStringList{"Fruit"}));
  tree->SetText("Fruit");
  auto* date = Add<TbxBarDateCombo>("Дата");
  date->SetDate(D(2024, 3, 5));
  Show();

  struct Case {
    QAccessible::Role role;
    const char* name;
    QString value;
    bool editable, press;
  };
  // The rows follow the order of the Add calls above, because the row number is also the link
  // index. A new item needs its row at the same place.
  const Case cases[] = {
      {QAccessible::StaticText, "Готово", "", false, false},
      {QAccessible::ProgressBar, "Загрузка", "40", false, false},
      {QAccessible::SpinBox, "Отступ", "6", true, true},
      {QAccessible::ComboBox, "Цвет", "Red", true, true},
      {QAccessible::ComboBox, "Шрифт", testfonts::Proportional(), true, true},
      {QAccessible::ComboBox, "Вид", "HTML", true, true},
      {QAccessible::ComboBox, "Узел", "Fruit", true, true},
      {QAccessible::ComboBox, "Дата", wintext::ToQt(date->Text()), true, true},
  };
  // The expected date is the item's own text, so this check keeps two empty strings from passing
  // as a match.
  ASSERT_FALSE(date->Text().empty());
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    QAccessibleInterface* item = Link(i);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->role(), c.role);
    EXPECT_EQ(item->text(QAccessible::Name), QString::fromUtf8(c.name));
    EXPECT_EQ(item->text(QAccessible::Value), c.value);
    EXPECT_EQ(item->state().editable, c.editable);
    EXPECT_FALSE(item->state().disabled);
    EXPECT_FALSE(item->state().invisible);
    // The static text and the progress bar offer no press action, while the items with an editor
    // do.
    EXPECT_EQ(
        item->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()),
        c.press);
    // Comparing pointers works because Qt keeps one interface for each object and returns it on
    // every query.
    EXPECT_EQ(item->parent(), QAccessible::queryAccessibleInterface(&WindowOf(*bar)));
    EXPECT_TRUE(item->parent()->rect().contains(item->rect()));
  }
}

// The progress range of 10 to 50 differs from the spin edit's 0 to 20, so neither can pass with
// the other's numbers. Writes through the value interface are checked on the items themselves.
TEST_F(BarExtItemsAccess, ProgressAndSpinEditGiveTheirRangeAndASpinEditTakesAValue) {
  auto* progress = Add<TbxBarProgressItem>("Загрузка");
  progress->SetMin(10);
  progress->SetMax(50);
  progress->SetPosition(30);
  auto* spin = Add<TbxBarSpinEdit>("Отступ");
  spin->SetMinValue(0);
  spin->SetMaxValue(20);
  spin->SetIncrement(2);
  spin->SetValue(6);
  Show();

  QAccessibleValueInterface* range = Link(0)->valueInterface();
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(range->minimumValue().toInt(), 10);
  EXPECT_EQ(range->maximumValue().toInt(), 50);
  EXPECT_EQ(range->currentValue().toInt(), 30);
  range->setCurrentValue(45);  // a progress bar is only read
  EXPECT_EQ(progress->Position(), 30);

  QAccessibleValueInterface* value = Link(1)->valueInterface();
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->minimumValue().toDouble(), 0);
  EXPECT_EQ(value->maximumValue().toDouble(), 20);
  EXPECT_EQ(value->minimumStepSize().toDouble(), 2);
  // The write has to reach both the item's value and the text that the interface reports.
  value->setCurrentValue(12);
  EXPECT_EQ(spin->Value(), 12);
  EXPECT_EQ(Link(1)->text(QAccessible::Value), "12");
  // The range ends at 20, so 99 is stored as 20 and not refused, which would have left 12.
  value->setCurrentValue(99);  // kept within the range
  EXPECT_EQ(spin->Value(), 20);

  // Disabling takes the press action away as well. The value interface fetched earlier is used
  // again below, and the item must still hold 20 after the write of 4.
  spin->SetEnabled(false);
  EXPECT_TRUE(Link(1)->state().disabled);
  EXPECT_TRUE(Link(1)->actionInterface()->actionNames().isEmpty());
  value->setCurrentValue(4);  // a disabled spin edit keeps its value
  EXPECT_EQ(spin->Value(), 20);
}

// Runs the press action on each kind that has an editor, then leaves it by keyboard, so that every
// round starts with no editor in focus.
TEST_F(BarExtItemsAccess, PressingASpinEditOrAComboPutsItsEditorInFocus) {
  Add<TbxBarSpinEdit>("Отступ");
  Add<TbxBarColorCombo>("Цвет");
  Add<TbxBarFontNameCombo>("Шрифт");
  Add<TbxBarImageCombo>("Вид");
  Add<TbxBarTreeViewCombo>("Узел");
  Add<TbxBarDateCombo>("Дата");
  Show();
  for (int i = 0; i < bar->ItemLinks().Count(); ++i) {
    QAccessibleInterface* item = Link(i);
    SCOPED_TRACE(item->text(QAccessible::Name).toStdString());
    // The cast is unchecked and holds because every item added above has an editor control. An
    // item without one, such as a static, must not join this list.
    auto* control = static_cast<TbxBarWinControl*>(ControlOf(*bar, i));
    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Focus is read only after the pending events have run.
    QCoreApplication::processEvents();
    EXPECT_TRUE(control->Focused());
    EXPECT_TRUE(item->state().focused);
    // Escape leaves the editor, then menu mode.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // The focus widget is asked for again, since the first Escape can move the focus to another
    // widget.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(control->Focused());
    EXPECT_FALSE(item->state().focused);
  }
}

// The container has a name of its own, its caption, and offers no action. The hosted check box is
// its single child and keeps its own role and text.
TEST_F(BarExtItemsAccess, AControlContainerIsAGroupOfTheWidgetItShows) {
  auto* check = new QCheckBox("Перенос строк", form.get());
  Add<TbxBarControlContainerItem>("Перенос")->SetControl(check);
  Show();
  QAccessibleInterface* container = Link(0);
  EXPECT_EQ(container->role(), QAccessible::Grouping);
  EXPECT_EQ(container->text(QAccessible::Name), "Перенос");
  EXPECT_TRUE(container->actionInterface()->actionNames().isEmpty());
  ASSERT_EQ(container->childCount(), 1);
  QAccessibleInterface* hosted = container->child(0);
  EXPECT_EQ(hosted->object(), check);
  EXPECT_EQ(hosted->role(), QAccessible::CheckBox);
  EXPECT_EQ(hosted->text(QAccessible::Name), "Перенос строк");
  // The child's index has to lead back to the position it was fetched from, as assistive
  // technologies walk the tree both ways.
  EXPECT_EQ(container->indexOfChild(hosted), 0);
}

}  // namespace
}  // namespace barsexttest
