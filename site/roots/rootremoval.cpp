#include "site/roots/rootremoval.h"

#include <algorithm>
#include <string>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/model/rootdisk.h"
#include "project/programstate.h"
#include "shellapi/shellservices.h"

namespace {

bool IsTemplate(const TProjectRoot& root) { return root.RootType == 4 && !root.IsMirror; }

int Ask(const std::string& text, desktop::Icon icon) {
  return desktop::MessageDlg(text, icon, desktop::mbYes | desktop::mbNo);
}

int Refuse() {
  desktop::MessageDlg("Невозможно удалить этот корень"_w, desktop::Icon::Error, desktop::mbOK);
  return desktop::mrCancel;
}

// Deletes the root's files that lie inside its folder on disk; an open page is closed first
// (which writes its edits) so that nothing is left behind.
void DeleteRootFiles(const TProjectRoot& root) {
  for (const auto& unit : root.Units) {
    if (Shell())
      if (TMyEdit* editor = Shell()->EditorOfUnit(*unit)) Shell()->ClosePage(editor, false, false);
    DeleteHeldFile(root, unit->FullPath);
  }
  const std::string base = IncludeTrailingBackslash(root.FullFolder);
  for (const auto& dir : root.Dirs) {
    for (const std::string& sub : dir->SubDirs)
      RemoveHeldFolder(root, base + dir->Name + "\\" + sub);
    RemoveHeldFolder(root, base + dir->Name);
  }
}

}  // namespace

bool CanRemoveRoot(const TProject& project, const TProjectRoot& root) {
  if (IsTemplate(root)) return false;
  if (root.IsMirror) return true;
  const auto real = std::count_if(project.Roots.begin(), project.Roots.end(),
                                  [](const auto& r) { return !r->IsMirror && !IsTemplate(*r); });
  return real >= 2;
}

int RemoveRootAsked(TProjectRoot& root) {
  TProject* project = Program().CurrentProject;
  if (!project) return desktop::mrCancel;
  if (!CanRemoveRoot(*project, root)) return Refuse();
  const bool withFiles = root.NumUnits() > 0;
  const std::string quoted = "Удалить корень "_w + "\"" + root.RootAlias + "\"";
  const int answer = withFiles
                         ? Ask(quoted + "\n" + " и все входящие файлы?"_w, desktop::Icon::Warning)
                         : Ask(quoted + "?", desktop::Icon::Question);
  if (answer != desktop::mrYes) return answer;
  if (withFiles) DeleteRootFiles(root);
  for (int id = project->FindMirrorRoot(root.RootID); id >= 0;
       id = project->FindMirrorRoot(root.RootID))
    project->RemoveRoot(project->GetRoot(id));
  const std::string folder = root.FullFolder;
  project->RemoveRoot(&root);
  if (withFiles) RemoveDir(ExcludeTrailingBackslash(folder));
  return answer;
}

int RemoveMirrorAsked(TProjectRoot& root) {
  TProject* project = Program().CurrentProject;
  if (!project) return desktop::mrCancel;
  if (!root.IsMirror) return Refuse();
  const int answer = Ask("Удалить корень "_w + root.RootAlias + "?", desktop::Icon::Question);
  if (answer == desktop::mrYes) project->RemoveRoot(&root);
  return answer;
}
