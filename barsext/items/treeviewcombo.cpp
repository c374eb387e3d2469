#include "barsext/items/treeviewcombo.h"

#include <algorithm>

#include "platform/wintext.h"

namespace {

QTreeWidgetItem* FindBelow(QTreeWidgetItem* node, const QString& text) {
  if (node->text(0).compare(text, Qt::CaseInsensitive) == 0) return node;
  for (int i = 0; i < node->childCount(); ++i)
    if (QTreeWidgetItem* found = FindBelow(node->child(i), text)) return found;
  return nullptr;
}

}  // namespace

TbxBarTreeViewCombo::TbxBarTreeViewCombo(QObject* owner)
    : TCustombxBarCombo(owner), tree_(std::make_unique<TbxBarTreeView>()) {
  tree_->setHeaderHidden(true);
  tree_->resize(dropDownWidth_, dropDownHeight_);
}

QTreeWidgetItem* TbxBarTreeViewCombo::SelectedNode() const {
  return selectedNode_.isValid() ? tree_->itemFromIndex(selectedNode_) : nullptr;
}

TbxBarTreeViewCombo::~TbxBarTreeViewCombo() = default;

QTreeWidgetItem* TbxBarTreeViewCombo::FindNode(const std::string& text) const {
  const QString wanted = wintext::ToQt(text);
  for (int i = 0; i < tree_->topLevelItemCount(); ++i)
    if (QTreeWidgetItem* found = FindBelow(tree_->topLevelItem(i), wanted)) return found;
  return nullptr;
}

void TbxBarTreeViewCombo::SetText(const std::string& value) {
  if (value == Text()) return;
  if (!synchronizing_) selectedNode_ = tree_->indexFromItem(FindNode(value));
  TCustombxBarCombo::SetText(value);
}

void TbxBarTreeViewCombo::SetSelectedNode(QTreeWidgetItem* node) {
  if (node == SelectedNode()) return;
  selectedNode_ = tree_->indexFromItem(node);
  SelectedNodeChanged();
}

void TbxBarTreeViewCombo::SelectedNodeChanged() {
  synchronizing_ = true;
  QTreeWidgetItem* node = SelectedNode();
  const std::string text = node ? wintext::FromQt(node->text(0)) : "";
  if (text != Text())
    SetText(text);
  else
    Change();
  synchronizing_ = false;
  RepaintLinks();
}

void TbxBarTreeViewCombo::SetDropDownWidth(int value) {
  dropDownWidth_ = std::max(value, 100);
  tree_->resize(dropDownWidth_, dropDownHeight_);
}

void TbxBarTreeViewCombo::SetDropDownHeight(int value) {
  dropDownHeight_ = std::max(value, 100);
  tree_->resize(dropDownWidth_, dropDownHeight_);
}

bool TbxBarTreeViewCombo::CanSelectNode() {
  bool allow = true;
  if (OnCanSelectNode) OnCanSelectNode(*this, tree_->currentItem(), allow);
  return allow;
}

bool TbxBarTreeViewCombo::ChooseCurrentNode() {
  if (!tree_->currentItem() || !CanSelectNode()) return false;
  SetSelectedNode(tree_->currentItem());
  return true;
}
