/*
 * Answers lookups over one root's folders and files by scanning its lists in order, so the first
 * match wins and a miss gives null or -1. Files are sought either by stored path or by the place
 * computed from the root folder. Pointers handed out stay owned by the root. Renumbering brings
 * file positions, and the open editor pages that mirror them, back in step with the list.
 */
#include "platform/text/wintext.h"
#include "project/mainwindow.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/text/textroutines.h"

void TProjectRoot::GetTypeName(std::string& name) const {
  static constexpr const char* kTypeNames[] = {"Default/WWW", "Text/CGI", "Binary/PUB",
                                               "Binary/IMG", "Local/Templates"};
  // RootType is a plain int, so the test keeps -1 or 5 from indexing outside the five names.
  if (RootType >= 0 && RootType < static_cast<int>(std::size(kTypeNames)))
    name = kTypeNames[RootType];
}

std::vector<std::string> TProjectRoot::GetDirNames() const {
  std::vector<std::string> names;
  for (const auto& dir : Dirs) names.push_back(dir->Name);
  return names;
}

TDir* TProjectRoot::GetDir(int index) const {
  return index >= 0 && index < NumDirs() ? Dirs[index].get() : nullptr;
}

int TProjectRoot::IndexOfDir(const TDir* dir) const {
  for (int i = 0; i < NumDirs(); ++i)
    if (Dirs[i].get() == dir) return i;
  return -1;
}

TDir* TProjectRoot::FindDir(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (const auto& dir : Dirs)
    if (dir->Name == name) return dir.get();
  return nullptr;
}

// The result points at the folder's own list, so edits through it change the folder, and it dies
// with the folder.
std::vector<std::string>* TProjectRoot::GetSubDirs(const std::string& dirName) const {
  for (const auto& dir : Dirs)
    if (dir->Name == dirName) return &dir->SubDirs;
  return nullptr;
}

int TProjectRoot::IndexOfUnitPath(const std::string& path) const {
  for (int i = 0; i < NumUnits(); ++i)
    if (Units[i]->FullPath == path) return i;
  return -1;
}

bool TProjectRoot::HasUnitPath(const std::string& path) const { return IndexOfUnitPath(path) >= 0; }

TUnit* TProjectRoot::FindUnitByPath(const std::string& path) const {
  for (const auto& unit : Units)
    if (ComputedUnitPath(FullFolder, *unit) == path) return unit.get();
  return nullptr;
}

std::string TProjectRoot::BuildUnitPath(int dirIndex, const std::string& subDir,
                                        const std::string& name) const {
  std::string path = AppendBackslash(FullFolder);
  // An index outside the list, such as -1, adds no folder part, which gives a path directly under
  // the root folder.
  if (const TDir* dir = GetDir(dirIndex)) path += AppendBackslash(dir->Name);
  return path + AppendBackslash(subDir) + name;
}

bool TProjectRoot::UnitExists(int dirIndex, const std::string& subDir,
                              const std::string& name) const {
  return HasUnitPath(BuildUnitPath(dirIndex, subDir, name));
}

// RootID must already be final, since it is copied into each file visited. After file 2 of five is
// removed, a call with 2 renumbers the files now at 2 and 3.
void TProjectRoot::RenumberUnits(int fromIndex) {
  IMainWindow* window = Program().MainWindow;
  for (int i = std::max(fromIndex, 0); i < NumUnits(); ++i) {
    TUnit& unit = *Units[i];
    // The page is found by the file's old indexes, so it must be moved first.
    if (unit.Open && window)
      if (IEditorPage* page = window->EditorOfUnit(unit)) {
        page->SetUnitIndex(i);
        page->SetRootIndex(RootID);
      }
    unit.RootIndex = RootID;
    unit.Index = i;
  }
}
