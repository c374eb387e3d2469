#pragma once
// The place boxes shared by the dialogs that put folders and files into the project (root,
// folder, subfolder drop-downs), and the project-tree nodes of such places.
#include <string>
#include <vector>

#include "project/mainwindow.h"

class QComboBox;
class TProjectRoot;

// Lists the current project's roots by alias, mirror roots left out, each with its root.
void FillRootBox(QComboBox& box);
TProjectRoot* SelectedRoot(const QComboBox& box);
// Selects the root with the alias; false when the box has none.
bool SelectRootByAlias(QComboBox& box, const std::string& alias);
// Replaces the box's items, keeping its text.
void SetBoxItems(QComboBox& box, const std::vector<std::string>& items);
std::vector<std::string> BoxItems(const QComboBox& box);

// Nodes of the main window's project tree; nullptr when the window has none.
IProjectTree::Node RootNode(int rootIndex);
IProjectTree::Node FolderNode(int rootIndex, const std::string& folder);
IProjectTree::Node LocationNode(int rootIndex, const std::string& folder,
                                const std::string& subFolder);
IProjectTree::Node UnitNode(int unitIndex, int rootIndex);
// The project tree of the main window; nullptr when there is no main window.
IProjectTree* ProjectTree();
