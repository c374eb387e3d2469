#pragma once
// The project tree's commands: the dialogs started at a node's place or its root, removing
// files, folders and roots, sorting, and opening a file node.
#include <string>

#include "shell/commands/commandgroup.h"

class QTreeWidgetItem;

class TTreeCommands : public TCommandGroup {
 public:
  using TCommandGroup::TCommandGroup;
  void Register() override;

  // A double click: the file node's page, opened when it is not.
  void OpenNode();
  // The Delete key: a file node's file, or a root node's root.
  void DeleteKey();
  void RunTreeLauncher(const std::string& launcher);
  // A root or mirror command's dialog, for the root of the tree menu's node.
  void RunRootLauncher(const std::string& launcher);
  void RemoveUnit1Click();
  void Removefolder1Click();
  void Sortnode1Click();
  // "&Properties..." finds the root of the focused page or tree node.
  void PropRootProjectMClick();
  // "&Remove..." removes the tree's selected root.
  void RemoveRootMClick();
  // "&Remove Root..." for a root node; other nodes do nothing.
  void RemoveRootNode(QTreeWidgetItem* node);
};

// Makes node the tree menu's node and the tree's selection; a missing node is reported.
bool SelectMenuNode(TProjTree& tree, QTreeWidgetItem* node);
