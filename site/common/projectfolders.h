#pragma once
// Folders and subfolders of a root made on disk, in the project model and as project-tree nodes.
#include <string>
#include <vector>

class TProjectRoot;
class TDir;

// Adds the folder to the root's folders and its node under the root's node; the folder exists
// on disk already.
TDir* AddProjectFolder(TProjectRoot& root, const std::string& name);
// Adds the subfolder to the folder's subfolders and its node under the folder's node.
void AddProjectSubFolder(TProjectRoot& root, TDir& dir, const std::string& name);
// The subfolder list holds the name, ignoring letter case.
bool HasNameIgnoringCase(const std::vector<std::string>& names, const std::string& name);
