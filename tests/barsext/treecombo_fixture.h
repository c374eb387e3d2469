#pragma once
// A tree-view combo with the nodes Fruit (Apple, Pear) and Trees (apple) on a form of the given
// kind, counting its changes.
#include <QTreeWidgetItem>

#include "barsext/items/treeviewcombo.h"

namespace barsexttest {

template <class Form>
struct TreeComboForm : Form {
  TbxBarTreeViewCombo* combo = this->template Make<TbxBarTreeViewCombo>("TreeCombo");
  QTreeWidgetItem* fruit = Node(nullptr, "Fruit");
  QTreeWidgetItem* apple = Node(fruit, "Apple");
  QTreeWidgetItem* pear = Node(fruit, "Pear");
  QTreeWidgetItem* trees = Node(nullptr, "Trees");
  QTreeWidgetItem* apple2 = Node(trees, "apple");
  int changes = 0;

  TreeComboForm() {
    combo->OnChange = [this](TbxBarItem&) { ++changes; };
  }
  QTreeWidgetItem* Node(QTreeWidgetItem* parent, const char* text) {
    auto* node = new QTreeWidgetItem(QStringList{text});
    if (parent)
      parent->addChild(node);
    else
      combo->Tree().addTopLevelItem(node);
    return node;
  }
};

}  // namespace barsexttest
