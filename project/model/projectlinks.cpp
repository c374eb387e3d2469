// Web addresses of project files and the folder parts of links between them.
#include <algorithm>

#include "project/model/projectmodel.h"
#include "project/text/textroutines.h"

namespace {

// A subfolder as it appears in an address.
std::string WebForm(std::string subFolder) {
  std::replace(subFolder.begin(), subFolder.end(), '\\', '/');
  return subFolder;
}

// The way up out of a subfolder: one "../" per folder level.
std::string UpStep(const std::string& subFolder) {
  std::string up;
  // "a\b" holds one backslash and so two levels, giving "../../". An empty subfolder would still
  // give one "../", so callers must rule it out first.
  const auto levels = std::count(subFolder.begin(), subFolder.end(), '\\') + 1;
  for (long i = 0; i < levels; ++i) up += "../";
  return up;
}

}  // namespace

std::string TProject::GetUnitURL(int rootIndex, int unitIndex) const {
  const TProjectRoot* root = GetRoot(rootIndex);
  const TUnit* unit = GetUnit(rootIndex, unitIndex);
  if (!root || !unit) return std::string();
  return AppendSlash(root->RootURL) + AppendSlash(unit->Folder) +
         AppendSlash(WebForm(unit->SubFolder)) + unit->Name;
}

// The path should come in empty: the early returns leave it untouched, and the branch for
// different folders may append to what it holds.
void TProject::RelativeUnitPath(const TUnit* target, const TUnit* source, std::string& path) const {
  if (!target || !source) return;
  const TProjectRoot* targetRoot = GetRoot(target->RootIndex);
  const TProjectRoot* sourceRoot = GetRoot(source->RootIndex);
  if (!targetRoot || !sourceRoot) return;
  const std::string targetSub = WebForm(target->SubFolder);
  // Roots with different addresses share no relative way, so the link starts from the target
  // root's full address.
  if (targetRoot->RootURL != sourceRoot->RootURL) {
    path = AppendSlash(targetRoot->RootURL) + AppendSlash(target->Folder) + targetSub;
  } else if (target->Folder == source->Folder) {
    if (target->SubFolder == source->SubFolder) return;
    if (target->SubFolder.empty())
      path = UpStep(source->SubFolder);
    else if (source->SubFolder.empty())
      path = targetSub + "/";
    else
      path = UpStep(source->SubFolder) + targetSub + "/";
  } else {
    // Climbs out of the source's subfolder, then out of its folder, then goes down to the target:
    // from "docs" with "a\b" to "img" with "x" the steps are "../../", "../" and "img/x".
    if (!source->SubFolder.empty()) path = UpStep(source->SubFolder);
    if (!source->Folder.empty()) path += "../";
    path += AppendSlash(target->Folder) + targetSub;
  }
  path = AppendSlash(path);
}

void TProject::RelativeDirPath(int targetRootIndex, int sourceRootIndex, const TDir& targetDir,
                               const TDir& sourceDir, std::string& path) const {
  const TProjectRoot* targetRoot = GetRoot(targetRootIndex);
  const TProjectRoot* sourceRoot = GetRoot(sourceRootIndex);
  // The path also stays as it was when both folders have the same name under one address. The
  // single "../" below counts from the source folder itself, not from a subfolder of it.
  if (!targetRoot || !sourceRoot) return;
  if (targetRoot->RootURL != sourceRoot->RootURL)
    path = AppendSlash(targetRoot->RootURL) + AppendSlash(targetDir.Name);
  else if (targetDir.Name != sourceDir.Name)
    path = "../" + AppendSlash(targetDir.Name);
}
