/*
 * Adds folders and subfolders to the current project's model and mirrors each one as a node in the
 * main window's tree. The model changes first, and a node follows only when both the tree and the
 * parent's node are found, so without them the model alone gains the entry.
 */
#include "site/common/projectfolders.h"

#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "site/common/projectplace.h"

namespace {
constexpr int kFolderImage = 2;
}

TDir* AddProjectFolder(TProjectRoot& root, const std::string& name) {
  auto made = std::make_unique<TDir>();
  made->Name = name;
  // Ownership leaves made here, so the name is set beforehand and only the returned pointer is
  // used afterwards.
  TDir* dir = Program().CurrentProject->AddDir(std::move(made), root);
  if (IProjectTree* tree = ProjectTree())
    if (IProjectTree::Node parent = RootNode(root.RootID))
      tree->AddDirNode(parent, name, dir, kFolderImage);
  return dir;
}

void AddProjectSubFolder(TProjectRoot& root, TDir& dir, const std::string& name) {
  Program().CurrentProject->AddSubDir(name, dir, root);
  if (IProjectTree* tree = ProjectTree())
    if (IProjectTree::Node parent = FolderNode(root.RootID, dir.Name))
      tree->AddSubDirNode(parent, name, kFolderImage);
}

bool HasNameIgnoringCase(const std::vector<std::string>& names, const std::string& name) {
  for (const auto& existing : names)
    if (wintext::SameText(existing, name)) return true;
  return false;
}
