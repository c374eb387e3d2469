/*
 * Checks that the extended bar items are registered, receive the right controls and behave
 * correctly once shown. The first tests start and stop the framework and the extension and look at
 * the class registry and the week start. The others use forms built on ControlForm: items are
 * made, added to the bar and shown, and the tests then work on the resulting controls. The last
 * two type into real line edits, where a change stays in the editor until Return passes it to the
 * item.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <functional>

#include "bars/controls/combolistcontrol.h"
#include "bars/controls/containercontrol.h"
#include "bars/items/itemclasses.h"
#include "barsext/container/controlcontaineritem.h"
#include "barsext/date/datecombo.h"
#include "barsext/date/datecombocontrol.h"
#include "barsext/date/datetext.h"
#include "barsext/items/colorcombo.h"
#include "barsext/items/combocontrols.h"
#include "barsext/items/fontnamecombo.h"
#include "barsext/items/imagecombo.h"
#include "barsext/items/inplacesubitem.h"
#include "barsext/items/inplacesubitemcontrol.h"
#include "barsext/items/largebutton.h"
#include "barsext/items/largebuttoncontrol.h"
#include "barsext/items/mrulistitem.h"
#include "barsext/items/spinedit.h"
#include "barsext/items/spineditcontrol.h"
#include "barsext/items/startup.h"
#include "barsext/items/staticcontrol.h"
#include "barsext/items/toolbarslistitem.h"
#include "barsext/items/treeviewcombo.h"
#include "items_fixture.h"
#include "tests/bars/control_fakes.h"

namespace barsexttest {
namespace {

// The order matters: entry i must be the class registered at index 7 + i. A newly registered class
// needs its place here and a higher count in the test below.
const std::type_info* const kExtendedClasses[] = {
    &typeid(TbxBarStatic),         &typeid(TbxBarLargeButton),
    &typeid(TbxBarColorCombo),     &typeid(TbxBarFontNameCombo),
    &typeid(TbxBarDateCombo),      &typeid(TbxBarTreeViewCombo),
    &typeid(TbxBarImageCombo),     &typeid(TbxBarToolbarsListItem),
    &typeid(TbxBarSpinEdit),       &typeid(TbxBarControlContainerItem),
    &typeid(TbxBarProgressItem),   &typeid(TbxBarMRUListItem),
    &typeid(TbxBarInPlaceSubItem),
};

TEST(BarExtItemsStartup, ClassesFollowTheFrameworksAndGoInReverse) {
  // The test needs an empty registry, so whatever ran earlier in the same process must have
  // stopped the framework again.
  ASSERT_EQ(GetPublicBarItemClassCount(), 0);
  StartBarFramework();
  StartBarExtItems();
  StartBarExtItems();  // once per process
  ASSERT_EQ(GetPublicBarItemClassCount(), 7 + 13);
  EXPECT_EQ(*GetPublicBarItemClass(6), typeid(TbxBarContainerItem));
  for (int i = 0; i < 13; ++i) EXPECT_EQ(*GetPublicBarItemClass(7 + i), *kExtendedClasses[i]) << i;
  // A single stop removes the 13 extended classes although the start was called twice, so starts
  // are not counted. The framework's own 7 stay until it is stopped in turn.
  StopBarExtItems();
  EXPECT_EQ(GetPublicBarItemClassCount(), 7);
  StopBarFramework();
  EXPECT_EQ(GetPublicBarItemClassCount(), 0);
}

TEST(BarExtItemsStartup, FirstDayOfWeekFromTheLocale) {
  for (const auto& [locale, first] : {std::pair{"en_US", 0}, std::pair{"de_DE", 1}}) {
    LocaleScope scope(locale);
    // The object and the check both sit inside the LocaleScope. Day 0 is Sunday, the first day of
    // the week in the US, and day 1 is Monday, the first in Germany.
    TbxBarExtItems items;
    EXPECT_EQ(bxdate::FirstDayOfWeek(), first) << locale;
  }
}

// A form whose bar shows extended items with their controls.
struct ExtControlForm : barstest::ControlForm {
  // As a member of the derived struct it is built after the ControlForm base and destroyed before
  // it, the same nesting as the start and stop calls in the first test.
  TbxBarExtItems extended;
};

TEST(BarExtItemsStartup, EachItemClassGetsItsControlClass) {
  ExtControlForm f;
  auto* recent = f.Make<TbxBarMRUListItem>("Recent");
  recent->SetItems({"a.htm"});  // an empty list is not shown
  struct Case {
    TbxBarItem* item;
    std::function<bool(TbxBarItemControl*)> isExpected;
  } cases[] = {
      {f.Make<TbxBarStatic>("Static"),
       [](auto* c) {
         // qobject_cast also succeeds for derived classes, so a positive cast alone would accept a
         // more specialised control. The negated casts here and in the font and recent-list cases
         // rule those out.
         return qobject_cast<TbxBarStaticControl*>(c) && !qobject_cast<TbxBarProgressControl*>(c);
       }},
      {f.Make<TbxBarLargeButton>("Large"),
       [](auto* c) { return qobject_cast<TbxBarLargeButtonControl*>(c) != nullptr; }},
      {f.Make<TbxBarColorCombo>("Color"),
       [](auto* c) { return qobject_cast<TbxBarColorComboControl*>(c) != nullptr; }},
      {f.Make<TbxBarFontNameCombo>("Font"),
       [](auto* c) {
         return qobject_cast<TbxBarComboControl*>(c) &&
                !qobject_cast<TbxBarColorComboControl*>(c) &&
                !qobject_cast<TbxBarImageComboControl*>(c);
       }},
      {f.Make<TbxBarDateCombo>("Date"),
       [](auto* c) { return qobject_cast<TbxBarDateComboControl*>(c) != nullptr; }},
      {f.Make<TbxBarTreeViewCombo>("Tree"),
       [](auto* c) { return qobject_cast<TbxBarTreeViewComboControl*>(c) != nullptr; }},
      {f.Make<TbxBarImageCombo>("Image"),
       [](auto* c) { return qobject_cast<TbxBarImageComboControl*>(c) != nullptr; }},
      {f.Make<TbxBarToolbarsListItem>("Toolbars"),
       [](auto* c) { return qobject_cast<TbxBarToolbarsListItemControl*>(c) != nullptr; }},
      {f.Make<TbxBarSpinEdit>("Spin"),
       [](auto* c) { return qobject_cast<TbxBarSpinEditControl*>(c) != nullptr; }},
      {f.Make<TbxBarProgressItem>("Progress"),
       [](auto* c) { return qobject_cast<TbxBarProgressControl*>(c) != nullptr; }},
      {recent,
       [](auto* c) {
         return qobject_cast<TbxBarContainerItemControl*>(c) &&
                !qobject_cast<TbxBarInPlaceSubItemControl*>(c);
       }},
      {f.Make<TbxBarInPlaceSubItem>("InPlace"),
       [](auto* c) { return qobject_cast<TbxBarInPlaceSubItemControl*>(c) != nullptr; }},
  };
  for (const Case& c : cases) f.bar->ItemLinks().AddItem(c.item);
  // The bar control is attached after all links are added, and Items(i) then matches cases[i]
  // because the links keep the order of adding.
  f.bar->ItemLinks().SetBarControl(&f.window);
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
    EXPECT_TRUE(cases[i].isExpected(f.bar->ItemLinks().Items(i)->Control())) << i;
}

TEST(BarExtItemsStaticControl, NeverHotAtRunTimeAndClickedOnlyWhenAllowed) {
  ExtControlForm f;
  auto* label = f.Make<TbxBarStatic>("Label", "&Ready");
  auto* progress = f.Make<TbxBarProgressItem>("Progress", "Load");
  f.Show({label, progress});
  auto* control = f.At<TbxBarStaticControl>(0);
  EXPECT_FALSE(control->CanSelect());
  EXPECT_TRUE(control->CanCustomizeSelect());
  EXPECT_FALSE(control->CanClickItem());
  label->AllowClick = true;
  EXPECT_TRUE(control->CanClickItem());
  // Customizing makes the label selectable, while at run time it is not, even with AllowClick set.
  f.manager->SetCustomizing(true);
  EXPECT_TRUE(control->CanSelect());
  f.manager->SetCustomizing(false);
  // "Ready" is 30 pixels, half the 13-pixel text row beside it; 13 - 3 high.
  EXPECT_EQ(control->GetWidth(), 30 + 6);
  EXPECT_EQ(control->GetHeight(), 10);
  f.window.rotated = true;
  EXPECT_EQ(control->GetWidth(), 10);
  f.window.rotated = false;
  auto* bar = f.At<TbxBarProgressControl>(1);
  // The fake text is 6 pixels a letter, so "Load" takes 24, plus 6 of margin, 2 for the border and
  // 152 for the bar: 184, the width of the rectangle used next.
  EXPECT_EQ(bar->GetWidth(), 24 + 6 + 2 + 152);
  const TRect rect = bar->ProgressRect({0, 0, 184, 22});
  EXPECT_EQ(rect.Right, 184 - 3);
  EXPECT_EQ(rect.Width(), 150 - 32 - 2);
}

// A shown bar with a spin edit and a date combo whose editors take keys.
struct EditorForm : ExtControlForm {
  // Members are initialised in order, so the German locale and the fixed day are in force before
  // the two items are made.
  LocaleScope locale{"de_DE"};
  TodayScope today{2024, 2, 28};
  TbxBarSpinEdit* spin = Make<TbxBarSpinEdit>("Spin", "Spin");
  TbxBarDateCombo* date = Make<TbxBarDateCombo>("Date", "Date");
  EditorForm() {
    // Without the day text the combo shows the bare date, which the date test compares literally.
    date->SetShowDayText(false);
    Show({spin, date});
    window.widget.show();
    window.widget.activateWindow();
    // Qt gives a widget keyboard focus only in an active window, so the editors could not take it
    // before this.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window.widget));
    window.rects[At<TbxBarItemControl>(0)] = {0, 0, 150, 22};
    window.rects[At<TbxBarItemControl>(1)] = {150, 0, 300, 22};
  }
  // Selects the control, focuses it and returns its line edit. The result may be null, so callers
  // assert it before sending keys.
  QLineEdit* Begin(TbxBarWinControl* control) {
    window.selected = control;
    control->SetFocused(true);
    return control->EditWindow();
  }
};

TEST(BarExtItemsSpinEditControl, KeysFilterAndStep) {
  EditorForm f;
  f.spin->SetMaxValue(10);
  QLineEdit* editor = f.Begin(f.At<TbxBarSpinEditControl>(0));
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  // Typing replaces the selected "0". Only the 7 survives: the type is integer, which bars the
  // comma, and MinValue is 0, which bars the minus.
  QTest::keyClicks(editor, "7a-,x");
  EXPECT_EQ(editor->text(), "7");
  QTest::keyClick(editor, Qt::Key_Up);
  EXPECT_EQ(editor->text(), "8");
  QTest::keyClick(editor, Qt::Key_Down);
  QTest::keyClick(editor, Qt::Key_Down);
  EXPECT_EQ(editor->text(), "6");
  EXPECT_EQ(f.spin->Text(), "0");  // not committed yet
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_EQ(f.spin->Text(), "6");
}

TEST(BarExtItemsDateComboControl, PlusAndMinusStepTheEditorsDate) {
  EditorForm f;
  QLineEdit* editor = f.Begin(f.At<TbxBarDateComboControl>(1));
  ASSERT_NE(editor, nullptr);
  // No date was set on the combo, so the editor starts from today as fixed by TodayScope.
  EXPECT_EQ(editor->text(), "28.02.24");
  QTest::keyClick(editor, Qt::Key_Plus);
  EXPECT_EQ(editor->text(), "29.02.24");
  // 2024 is a leap year, so the first plus reached 29 February. These keys go to 1 March, back to
  // the 29th and on to 1 March again, crossing the month's end both ways.
  QTest::keyClick(editor, Qt::Key_Plus);
  QTest::keyClick(editor, Qt::Key_Minus);
  QTest::keyClick(editor, Qt::Key_Plus);
  EXPECT_EQ(editor->text(), "01.03.24");
  EXPECT_EQ(f.date->Text(), "28.02.24");
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_EQ(f.date->Text(), "01.03.24");
}

}  // namespace
}  // namespace barsexttest
