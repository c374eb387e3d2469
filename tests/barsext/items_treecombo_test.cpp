/*
 * Checks the tie between the tree combo's text and its selected node without opening the
 * drop-down. Setting the text looks up a node, setting a node writes its text, and
 * ChooseCurrentNode takes the tree's current node if OnCanSelectNode allows it. The fixture's
 * change counter shows which of these steps count as a change.
 */
#include <gtest/gtest.h>

#include "barsext/items/treeviewcombo.h"
#include "items_fixture.h"
#include "treecombo_fixture.h"

namespace barsexttest {
namespace {

using TreeForm = TreeComboForm<barstest::ModelForm>;

TEST(BarExtItemsTreeCombo, TextSelectsTheFirstNodeIgnoringCase) {
  TreeForm f;
  struct Case {
    const char* text;
    QTreeWidgetItem* TreeForm::*node;
  };
  for (const Case& c :
       {Case{"APPLE", &TreeForm::apple}, Case{"pear", &TreeForm::pear},
        Case{"trees", &TreeForm::trees}, Case{"Fruit", &TreeForm::fruit}, Case{"Plum", nullptr}}) {
    // One combo serves all cases in turn, so "Plum" also shows that a text without a match drops
    // the node found for "Fruit".
    f.combo->SetText(c.text);
    EXPECT_EQ(f.combo->SelectedNode(), c.node ? f.*c.node : nullptr) << c.text;
    EXPECT_EQ(f.combo->Text(), c.text);  // kept as given
  }
}

TEST(BarExtItemsTreeCombo, ChoosingANodeSetsTheText) {
  TreeForm f;
  f.combo->SetSelectedNode(f.pear);
  EXPECT_EQ(f.combo->Text(), "Pear");
  EXPECT_EQ(f.changes, 1);
  f.combo->SetSelectedNode(f.pear);
  // Setting the node that is already selected fires no second change.
  EXPECT_EQ(f.changes, 1);
  f.combo->SetText("APPLE");
  f.combo->SetSelectedNode(f.apple2);  // another node of the same text: a change, same text
  EXPECT_EQ(f.combo->Text(), "apple");
  f.combo->SetSelectedNode(nullptr);
  EXPECT_EQ(f.combo->Text(), "");
  f.combo->SetSelectedNode(f.pear);
  delete f.pear;  // a deleted node is forgotten
  EXPECT_EQ(f.combo->SelectedNode(), nullptr);
}

TEST(BarExtItemsTreeCombo, RefusedNodesAreNotChosen) {
  TreeForm f;
  f.combo->OnCanSelectNode = [&](TbxBarItem&, QTreeWidgetItem* node, bool& allow) {
    allow = node != f.fruit && node != f.trees;
  };
  f.combo->Tree().setCurrentItem(f.fruit);
  EXPECT_FALSE(f.combo->ChooseCurrentNode());
  EXPECT_EQ(f.combo->SelectedNode(), nullptr);
  EXPECT_EQ(f.changes, 0);
  f.combo->Tree().setCurrentItem(f.apple);
  EXPECT_TRUE(f.combo->ChooseCurrentNode());
  EXPECT_EQ(f.combo->Text(), "Apple");
  f.combo->Tree().setCurrentItem(nullptr);
  // Without a current node there is nothing to choose, whatever the handler would allow.
  EXPECT_FALSE(f.combo->ChooseCurrentNode());
}

TEST(BarExtItemsTreeCombo, DropDownIsAtLeastAHundredSquare) {
  TreeForm f;
  f.combo->SetDropDownWidth(50);
  f.combo->SetDropDownHeight(300);
  // The limit works on each side separately: 50 is raised to 100 while 300 stays.
  EXPECT_EQ(f.combo->DropDownWidth(), 100);
  EXPECT_EQ(f.combo->DropDownHeight(), 300);
}

}  // namespace
}  // namespace barsexttest
