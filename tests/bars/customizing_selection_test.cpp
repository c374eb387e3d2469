// The manager's one selected item control: it follows every window's selection; while
// customizing only one window keeps a selection, except the menu opened from it.
#include "tests/bars/customizing_fixture.h"

namespace {

class BarCustomizingSelection : public barstest::CustomizingForm {};

// Each window has a selection of its own beside the manager's single one, so a's stays set after b
// selects and both exist at once.
TEST_F(BarCustomizingSelection, OutsideCustomizingItFollowsEveryWindowWithoutTouchingTheOthers) {
  TbxBar& a = DockedBar({"A"}, 0);
  TbxBar& b = DockedBar({"B"}, 1);
  QApplication::processEvents();
  WindowOf(a).SelectItemControl(ControlOf(a, 0));
  EXPECT_EQ(manager->SelectedItemControl(), ControlOf(a, 0));
  WindowOf(b).SelectItemControl(ControlOf(b, 0));
  EXPECT_EQ(manager->SelectedItemControl(), ControlOf(b, 0));
  EXPECT_EQ(WindowOf(a).SelectedControl(), ControlOf(a, 0));
  // Another window clearing its selection leaves the manager's alone.
  WindowOf(a).SelectItemControl(nullptr);
  EXPECT_EQ(manager->SelectedItemControl(), ControlOf(b, 0));
  // b is the window the manager's selection came from, so its clearing empties the manager's too,
  // unlike a's clearing before.
  WindowOf(b).SelectItemControl(nullptr);
  EXPECT_EQ(manager->SelectedItemControl(), nullptr);
}

TEST_F(BarCustomizingSelection, WhileCustomizingASelectionInAnotherWindowClearsThePreviousOne) {
  TbxBar& a = DockedBar({"A1", "A2"}, 0);
  TbxBar& b = DockedBar({"B"}, 1);
  Customize();
  WindowOf(a).SelectItemControl(ControlOf(a, 0));
  // A move inside one window comes first: the manager goes from A1 to A2 with no other window
  // involved.
  WindowOf(a).SelectItemControl(ControlOf(a, 1));
  EXPECT_EQ(manager->SelectedItemControl(), ControlOf(a, 1));
  // Selecting in b now reaches back into a, whose own selection becomes null. Outside customizing
  // the same steps leave a's selection in place.
  WindowOf(b).SelectItemControl(ControlOf(b, 0));
  EXPECT_EQ(manager->SelectedItemControl(), ControlOf(b, 0));
  EXPECT_EQ(WindowOf(a).SelectedControl(), nullptr);
  EXPECT_EQ(WindowOf(b).SelectedControl(), ControlOf(b, 0));
  // A control that goes takes the selection with it.
  b.ItemLinks().Delete(0);
  EXPECT_EQ(manager->SelectedItemControl(), nullptr);
}

TEST_F(BarCustomizingSelection, WhileCustomizingTheMenuOfTheSelectedSubItemStaysOpen) {
  TbxBar& bar = DockedBar({"X"});
  TbxBarSubItem* subItem = &AddMenu(bar, {"M1", "M2"});
  Customize();
  TbxBarControl& window = WindowOf(bar);
  TbxBarItemControl* opener = ControlOf(bar, 1);
  window.EnterMenuMode(opener);
  opener->ControlPress(true);
  // The menu's window is asked for after the press that opens it; the ASSERT ends the test before
  // a null pointer could be used.
  auto* menu = dynamic_cast<TCustombxBarControl*>(subItem->ItemLinks().BarControl());
  ASSERT_TRUE(menu);
  menu->SelectItemControl(subItem->ItemLinks().Items(1)->Control());
  EXPECT_EQ(manager->SelectedItemControl(), subItem->ItemLinks().Items(1)->Control());
  // The menu is a second window, yet opener keeps its selection because the menu was opened from
  // it; clearing it would break the chain from the bar to the open menu.
  EXPECT_EQ(window.SelectedControl(), opener);
  EXPECT_TRUE(opener->GetOpenedSubMenu());
  window.HideAll();
}

}  // namespace
