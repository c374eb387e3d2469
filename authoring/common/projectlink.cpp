/*
 * Connects files on disk with the units of the open project and copies or writes files with the
 * user's consent. LinkFromPage is the main path: it offers to add an unknown file, looks up its
 * unit and builds a link relative to the page, falling back to the plain path. The copy and write
 * helpers share MayOverwrite, which asks only when the target exists.
 */
#include "authoring/common/projectlink.h"

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/mainwindow.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/text/textroutines.h"
#include "shellapi/pickers.h"
#include "shellapi/shellservices.h"

std::string PickIntoProject(TProjectRoot* root, TDir* dir, const std::string& subDir,
                            const std::string& file, bool noOpen) {
  if (!AddFilePicker()) return {};
  TAddFilePick pick;
  pick.Root = root;
  pick.Dir = dir;
  pick.SubDir = subDir;
  pick.File = file;
  pick.NoOpen = noOpen;
  return AddFilePicker()(pick);
}

// Needs an open project, which it uses without a check; LinkFromPage tests for one first.
std::string RelativeLink(const TUnit& target, const TUnit& page) {
  std::string folder;
  Program().CurrentProject->RelativeUnitPath(&target, &page, folder);
  return AppendSlash(folder) + target.Name;
}

TUnit* FindProjectUnit(const std::string& path) {
  const TProject* project = Program().CurrentProject;
  if (!project) return nullptr;
  const int rootIndex = project->FindRootOfUnitPath(path);
  if (rootIndex < 0) return nullptr;
  const TProjectRoot& root = *project->Roots[rootIndex];
  // Relies on the root found above really holding the path. The unit stays owned by its root.
  return root.Units[root.IndexOfUnitPath(path)].get();
}

std::string LinkFromPage(const TUnit& page, const std::string& chosenPath, bool* declined) {
  if (declined) *declined = false;
  TProject* project = Program().CurrentProject;
  if (!project) return chosenPath;
  std::string path = chosenPath;
  if (project->IsUnitPathFree(chosenPath)) {
    if (desktop::MessageDlg("Добавить файл к проекту?"_w, desktop::Icon::Question,
                            desktop::mbYes | desktop::mbNo) != desktop::mrYes) {
      if (declined) *declined = true;
      // Only a "no" to the question sets declined; leaving the picker without a result also
      // returns the plain path, but with declined false.
      return chosenPath;
    }
    TProjectRoot* root = project->GetRoot(page.RootIndex);
    TDir* dir = root ? root->FindDir(page.Folder) : nullptr;
    const std::string added = PickIntoProject(root, dir, page.SubFolder, chosenPath);
    // The picker may report another path than the chosen one, so the lookup below must use its
    // answer.
    if (!added.empty()) path = added;
  }
  const TUnit* unit = FindProjectUnit(path);
  return unit ? RelativeLink(*unit, page) : chosenPath;
}

bool MayOverwrite(const std::string& path) {
  if (!FileExists(path)) return true;
  return desktop::MessageDlg("Перезаписать существующий файл "_w + files::ShownPathText(path) + "?",
                             desktop::Icon::Warning,
                             desktop::mbYes | desktop::mbNo) == desktop::mrYes;
}

// False means either a refusal or a failed copy; CopyUnlessSame tells the two apart.
bool CopyAsking(const std::string& from, const std::string& to) {
  return MayOverwrite(to) && CopyFile(from, to, false);
}

bool WriteAsking(const std::string& path, const std::string& bytes) {
  return MayOverwrite(path) && WriteFileBytes(path, bytes);
}

namespace {

bool SameFileContents(const std::string& a, const std::string& b) {
  // Comparing sizes first avoids reading both files whole when they can't be equal.
  if (FileSizeOf(a) != FileSizeOf(b)) return false;
  std::string bytesA, bytesB;
  return ReadFileBytes(a, bytesA) && ReadFileBytes(b, bytesB) && bytesA == bytesB;
}

}  // namespace

TCopyResult CopyUnlessSame(const std::string& from, const std::string& to) {
  // Another name for the file itself; a name in another letter case is another file.
  if (files::SameEntry(from, to)) return TCopyResult::Done;
  // Identical contents count as done, so the user isn't asked about an overwrite that would change
  // nothing.
  if (FileExists(to) && SameFileContents(from, to)) return TCopyResult::Done;
  if (!MayOverwrite(to)) return TCopyResult::Refused;
  return CopyFile(from, to, false) ? TCopyResult::Done : TCopyResult::Failed;
}

// Does nothing until the shell and main window exist, or when the tree has no node for the unit's
// folder.
void HangUnitNode(TUnit& unit) {
  IShellServices* shell = Shell();
  if (!shell || !Program().MainWindow) return;
  if (auto* node = shell->FindLocationNode(unit.RootIndex, unit.Folder, unit.SubFolder))
    Program().MainWindow->ProjTree().AddUnitNode(node, unit.Name, &unit, unit.UnitType.TypeId + 3);
}
