#include "site/fileprop/unitmove.h"

#include <memory>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/files/writefailure.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/sysuser.h"
#include "shellapi/shellservices.h"
#include "site/common/projectfiles.h"
#include "site/common/projectplace.h"

namespace {

std::string WithBackslash(const std::string& part) { return part.empty() ? part : part + "\\"; }

TMyEdit* PageOf(const TUnit& unit) { return Shell() ? Shell()->EditorOfUnit(unit) : nullptr; }

// The page's edits go to the file before it is copied; false when the user cancels or the
// save fails.
bool SaveModifiedPage(TMyEdit* page) {
  if (!page || !page->Modified()) return true;
  const int answer = desktop::MessageDlg(
      "Сохранить изменения в файл "_w + files::ShownPathText(page->FileName()) + "?",
      desktop::Icon::Question, desktop::mbYes | desktop::mbCancel);
  return answer == desktop::mrYes && Shell()->SaveEditor(page, false);
}

// Another file of the root has the path.
bool HeldByAnother(const TProjectRoot& root, const std::string& path, const TUnit* self) {
  for (const auto& other : root.Units)
    if (other.get() != self &&
        (other->FullPath == path || ComputedUnitPath(root.FullFolder, *other) == path))
      return true;
  return false;
}

}  // namespace

std::string PlacePath(const TUnitPlace& place) {
  return IncludeTrailingBackslash(place.Root->FullFolder) + WithBackslash(place.Folder) +
         WithBackslash(place.SubFolder) + place.Name;
}

bool MoveUnitTo(TUnit*& unit, const TUnitPlace& place, bool copy) {
  TProject& project = *Program().CurrentProject;
  const std::string target = PlacePath(place);
  // A move may give the file its own name in another letter case; a copy may not.
  if (HeldByAnother(*place.Root, target, copy ? nullptr : unit)) {
    desktop::MessageDlg("Файл с указанным именем уже существует."_w, desktop::Icon::Error,
                        desktop::mbOK);
    return false;
  }
  TMyEdit* page = PageOf(*unit);
  if (!SaveModifiedPage(page)) return false;
  const std::string oldPath = unit->FullPath;
  const bool onDisk = !unit->PathDiffersFromRoot();
  // A name in another letter case reaches this file while no file has it, or on a disk that
  // ignores letter case: then a move renames the file; a copy, or a file of that name, makes
  // another file.
  const bool sameFile = files::SameEntry(oldPath, target);
  const bool caseRenamed = onDisk && !copy && oldPath != target && sameFile;
  const bool copied = onDisk && oldPath != target && !caseRenamed;
  if (copied && !sameFile && FileExists(target) && !ConfirmOverwrite(target)) return false;
  if ((copied && !CopyFile(oldPath, target, false)) ||
      (caseRenamed && !RenameFile(oldPath, target))) {
    desktop::MessageDlg("Ошибка при копировании файла "_w + files::ShownPathText(oldPath) + ": " +
                            files::LastWriteFailure(),
                        desktop::Icon::Error, desktop::mbOK);
    return false;
  }
  auto moved = std::make_unique<TUnit>(*unit);
  TProjectRoot* oldRoot = project.GetRoot(unit->RootIndex);
  const bool wasOpen = page != nullptr;
  if (!copy) {
    if (page) Shell()->ClosePage(page, false, false);
    if (IProjectTree* tree = ProjectTree()) tree->RemoveObjectNode(unit);
    project.RemoveUnit(unit, *oldRoot);
    unit = nullptr;
    if (copied) DeleteFile(oldPath);
    if ((copied || caseRenamed) && Program().SysUser)
      Program().SysUser->RenameRecentFile(oldPath, target);
  }
  moved->FullPath = onDisk ? target : oldPath;
  // What happened on disk stays in the project whatever the answer to saving it.
  if (copy) {
    moved->MovedFrom.clear();
    moved->Kept = moved->Kept || copied;
  } else if ((copied || caseRenamed) && moved->MovedFrom.empty()) {
    moved->MovedFrom = oldPath;
  }
  moved->Name = place.Name;
  moved->Folder = place.Folder;
  moved->SubFolder = place.SubFolder;
  moved->RootIndex = place.Root->RootID;
  moved->Index = place.Root->NumUnits();
  if (!place.Root->Uploaded) moved->Upload = false;
  moved->DateModified = Now();
  if (copy) moved->Open = false;
  project.Modified = true;
  TUnit* added = project.AddUnit(std::move(moved), *place.Root);
  if (IProjectTree* tree = ProjectTree())
    if (IProjectTree::Node parent = LocationNode(added->RootIndex, added->Folder, added->SubFolder))
      tree->AddUnitNode(parent, added->Name, added, added->UnitType.TypeId + 3);
  if (!copy) {
    unit = added;
    if (wasOpen && Shell()) Shell()->OpenFilePage(added->FullPath, added->Index, added->RootIndex);
  }
  return true;
}
