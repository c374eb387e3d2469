/*
 * Answers the dialogs' tree look-ups by scanning the nodes recorded in the fake window's tree and
 * handing each one out as a QTreeWidgetItem pointer. A shell is reachable through Shell() from its
 * construction to its destruction, and the look-ups read the current project at the time of the
 * call. They find only nodes already added to the tree: BuildTree adds roots, folders and
 * subfolders, but no unit nodes.
 */
#include "tests/site/fake_shell.h"

#include "project/model/projectmodel.h"
#include "project/programstate.h"

using testenv::FakeNode;

namespace {
// The cast changes only the pointer's type: the result must be cast back to FakeNode before use,
// and Qt calls on it would be undefined. Null stays null.
QTreeWidgetItem* Item(const FakeNode* node) {
  return reinterpret_cast<QTreeWidgetItem*>(const_cast<FakeNode*>(node));
}
}  // namespace

FakeShell::FakeShell(testenv::FakeMainWindow& window) : window(window) { Shell() = this; }
FakeShell::~FakeShell() { Shell() = nullptr; }

bool FakeShell::OpenFilePage(const std::string& fileName, int unitIndex, int rootIndex) {
  return window.OpenFilePage(fileName, unitIndex, rootIndex);
}

QTreeWidgetItem* FakeShell::FindRootNode(int rootIndex) const {
  const TProjectRoot* root = Program().CurrentProject->GetRoot(rootIndex);
  for (const auto& node : window.tree.Nodes())
    if (node->kind == FakeNode::Kind::Root && node->object == root) return Item(node.get());
  return nullptr;
}

// Unit nodes are skipped, so a file named like a folder is not taken for it.
const FakeNode* FakeShell::Child(const FakeNode* parent, const std::string& text) const {
  for (const FakeNode* node : window.tree.ChildrenOf(parent))
    if (node->kind != FakeNode::Kind::Unit && node->text == text) return node;
  return nullptr;
}

QTreeWidgetItem* FakeShell::FindFolderNode(int rootIndex, const std::string& folder) const {
  auto* root = reinterpret_cast<const FakeNode*>(FindRootNode(rootIndex));
  return root ? Item(Child(root, folder)) : nullptr;
}

QTreeWidgetItem* FakeShell::FindLocationNode(int rootIndex, const std::string& folder,
                                             const std::string& subFolder) const {
  // The path is resolved from the left: no folder gives the root, "a" alone gives a, "a" with "s"
  // gives s under a.
  if (folder.empty()) return FindRootNode(rootIndex);
  auto* dir = reinterpret_cast<const FakeNode*>(FindFolderNode(rootIndex, folder));
  if (!dir || subFolder.empty()) return Item(dir);
  return Item(Child(dir, subFolder));
}

QTreeWidgetItem* FakeShell::FindUnitNode(int unitIndex, int rootIndex) const {
  const TUnit* unit = Program().CurrentProject->GetUnit(rootIndex, unitIndex);
  for (const auto& node : window.tree.Nodes())
    if (node->kind == FakeNode::Kind::Unit && node->object == unit) return Item(node.get());
  return nullptr;
}

void FakeShell::BuildTree() {
  for (const auto& root : Program().CurrentProject->Roots) {
    auto rootNode = window.tree.AddRootNode(root->RootAlias, root.get(), 0);
    for (const auto& dir : root->Dirs) {
      auto dirNode = window.tree.AddDirNode(rootNode, dir->Name, dir.get(), 1);
      for (const auto& sub : dir->SubDirs) window.tree.AddSubDirNode(dirNode, sub, 1);
    }
  }
}

std::string NodePath(const FakeNode& node) {
  return node.parent ? NodePath(*node.parent) + "/" + node.text : node.text;
}
