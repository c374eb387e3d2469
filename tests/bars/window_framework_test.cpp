/*
 * Checks which item classes are registered while the bar framework runs, and which control class a
 * link to each kind of item receives. The first test starts and stops the framework itself and so
 * needs it not to be running beforehand. The others let a form fixture provide it, put items on a
 * bar, show the bar and inspect the controls made for the links.
 */
#include <gtest/gtest.h>

#include <QMdiSubWindow>
#include <functional>

#include "bars/controls/buttoncontrol.h"
#include "bars/controls/combocontrol.h"
#include "bars/controls/combolistcontrol.h"
#include "bars/controls/containercontrol.h"
#include "bars/controls/dragcursors.h"
#include "bars/controls/editcontrol.h"
#include "bars/controls/framework.h"
#include "bars/controls/subitemcontrol.h"
#include "bars/items/edititems.h"
#include "bars/items/itemclasses.h"
#include "bars/items/listitem.h"
#include "bars/mdi/systemmenucontrol.h"
#include "bars/mdi/systemmenuitem.h"
#include "control_fakes.h"

namespace barstest {
namespace {

TEST(BarWindowFramework, StartRegistersThePublicItemClassesAndStopRemovesThem) {
  ASSERT_EQ(GetPublicBarItemClassCount(), 0);
  StartBarFramework();
  StartBarFramework();  // once per process
  EXPECT_EQ(GetPublicBarItemClassCount(), 7);
  ASSERT_NE(GetPublicBarItemClass(0), nullptr);
  EXPECT_EQ(*GetPublicBarItemClass(0), typeid(TbxBarButton));
  EXPECT_EQ(*GetPublicBarItemClass(6), typeid(TbxBarContainerItem));
  for (TbxBarCursor cursor : {crbxBarDrag, crbxBarDragCopy, crbxBarDragNoDrop, crbxBarEditSizing})
    EXPECT_EQ(BarCursor(cursor).shape(), Qt::BitmapCursor) << cursor;
  // One stop undoes both starts, so starts are not counted. The cursors go too, and the lookup
  // falls back to the arrow.
  StopBarFramework();
  EXPECT_EQ(GetPublicBarItemClassCount(), 0);
  EXPECT_EQ(BarCursor(crbxBarDrag).shape(), Qt::ArrowCursor);
}

TEST(BarWindowFramework, EachItemClassGetsItsControlClass) {
  ControlForm f;
  struct Case {
    TbxBarItem* item;
    // qobject_cast also accepts derived classes, so some rows rule out a more derived control as
    // well: a plain edit must not get a combo control.
    std::function<bool(TbxBarItemControl*)> isExpected;
  } cases[] = {
      {f.Make<TbxBarButton>("Button"),
       [](auto* c) { return qobject_cast<TbxBarButtonControl*>(c) != nullptr; }},
      {f.Make<TbxBarEdit>("Edit"),
       [](auto* c) {
         return qobject_cast<TbxBarEditControl*>(c) && !qobject_cast<TCustombxBarComboControl*>(c);
       }},
      {f.Make<TCustombxBarCombo>("CustomCombo"),
       [](auto* c) {
         return qobject_cast<TCustombxBarComboControl*>(c) && !qobject_cast<TbxBarComboControl*>(c);
       }},
      {f.Make<TbxBarCombo>("Combo"),
       [](auto* c) { return qobject_cast<TbxBarComboControl*>(c) != nullptr; }},
      {f.Make<TbxBarSubItem>("Sub"),
       [](auto* c) {
         return qobject_cast<TbxBarSubItemControl*>(c) &&
                !qobject_cast<TbxBarContainerItemControl*>(c);
       }},
      {f.Make<TbxBarListItem>("List"),
       [](auto* c) { return qobject_cast<TbxBarContainerItemControl*>(c) != nullptr; }},
  };
  // Reaches the list item by its place in the table, so this index has to follow if rows are added
  // or reordered.
  static_cast<TbxBarListItem*>(cases[5].item)->SetItems({"entry"});
  auto* container = f.Make<TbxBarContainerItem>("Container");
  container->OnGetData = [](TbxBarItem&) {};
  container->ItemLinks().AddItem(f.Make<TbxBarButton>("Inside"));
  for (const Case& c : cases) f.bar->ItemLinks().AddItem(c.item);
  // The container is added after the six table items, which puts its control at index 6 and leaves
  // the others at their row numbers.
  f.Show({container});
  for (int i = 0; i < 6; ++i)
    EXPECT_TRUE(cases[i].isExpected(f.At<TbxBarItemControl>(i))) << cases[i].item->ClassName();
  EXPECT_NE(f.At<TbxBarContainerItemControl>(6), nullptr);
}

TEST(BarWindowFramework, TheSystemMenuItemGetsItsControlButIsNotOffered) {
  // Declared outside the block because items in both halves refer to it; it has to outlive both
  // forms.
  QMdiSubWindow child;
  {
    ControlForm f;
    auto* item = new TSystemMenuSubItem(f.form.get(), child);
    f.Show({item});
    EXPECT_NE(f.At<TSystemMenuSubItemControl>(0), nullptr);
    for (int i = 0; i < GetPublicBarItemClassCount(); ++i)
      EXPECT_NE(*GetPublicBarItemClass(i), typeid(TSystemMenuSubItem)) << i;
  }
  // Gone with the framework: a link made now gets no control.
  barstest::ModelForm model;
  auto* item = new TSystemMenuSubItem(model.form.get(), child);
  // The new bar serves just to produce a link, which the factory takes along with the item.
  EXPECT_EQ(CreateRegisteredControl(*item, *model.manager->Bars().Add()->ItemLinks().AddItem(item)),
            nullptr);
}

}  // namespace
}  // namespace barstest
