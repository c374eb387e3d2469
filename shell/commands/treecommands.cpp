/*
 * Carries out commands on the project tree's nodes. A dialog command turns the menu node into a
 * launch place (root, folder, subfolder, file) and hands it to a launcher looked up by name; root
 * commands pass only the root above the node. Removing a file or folder is done here instead: the
 * user is asked, open pages are closed, then the model and the disk are brought in line. Handlers
 * that start from the focus or the current item set the menu node before running a root launcher,
 * because the launcher takes its root from there.
 */
#include "shell/commands/treecommands.h"

#include <QApplication>
#include <QTreeWidgetItem>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/model/rootdisk.h"
#include "project/programstate.h"
#include "shell/commands/commandregistry.h"
#include "shell/messages.h"
#include "shell/pages/pagelist.h"
#include "shell/projtree.h"
#include "shellapi/shellservices.h"

namespace {

// Commands that open their dialog for the project tree's node, and for its root.
const char* const kTreeDialogCommands[] = {"AddUnit1", "NewUnit1", "NewDirM", "Importdirectory1",
                                           "UnitInfo1"};
const char* const kRootDialogCommands[] = {"AddMirrorM", "RemoveRoot1", "DelMirrorM", "RootPropM",
                                           "ModMirrorM"};

bool AskYesNo(const std::string& text, desktop::Icon icon = desktop::Icon::Question) {
  return desktop::MessageDlg(text, icon, desktop::mbYes | desktop::mbNo) == desktop::mrYes;
}

void AskForAChoice() { desktop::ShowMessage("Сначала выберите один из вариантов"_w); }

// An empty part adds nothing, so paths get no stray separators: folder "img", no subfolder and
// name "a.gif" give "img\a.gif".
std::string WithBackslash(const std::string& part) { return part.empty() ? "" : part + "\\"; }

}  // namespace

// Callers stop on false, so a command does not go on to run with whatever node the menu had
// before.
bool SelectMenuNode(TProjTree& tree, QTreeWidgetItem* node) {
  if (!node) {
    desktop::MessageDlg("Указанный файл не найден в проекте!"_w, desktop::Icon::Error,
                        desktop::mbOK);
    return false;
  }
  tree.MenuNode = node;
  tree.setCurrentItem(node);
  return true;
}

void TTreeCommands::Register() {
  Bind({{"RemoveUnit1", [this] { RemoveUnit1Click(); }},
        {"Removefolder1", [this] { Removefolder1Click(); }},
        {"Sortnode1", [this] { Sortnode1Click(); }},
        {"PropRootProjectM", [this] { PropRootProjectMClick(); }},
        {"RemoveRootM", [this] { RemoveRootMClick(); }}});
  // Reads the launcher name from the command's existing entry, so each id in the two tables must
  // be registered before this runs. The name is copied into the new handler.
  const auto launcherOf = [this](const char* id) { return c_.Commands.Find(id)->Launcher; };
  for (const char* id : kTreeDialogCommands)
    c_.Commands.Bind(id, [this, launcher = launcherOf(id)] { RunTreeLauncher(launcher); });
  for (const char* id : kRootDialogCommands)
    c_.Commands.Bind(id, [this, launcher = launcherOf(id)] { RunRootLauncher(launcher); });
}

void TTreeCommands::RunRootLauncher(const std::string& launcher) {
  if (!Program().CurrentProject) return;
  TLaunchPlace place;
  // A node with no root above it leaves the place empty, and nothing is launched.
  place.Root = TProjTree::RootAbove(c_.Tree.MenuNodeSelected());
  if (place.Root) RunLauncher(launcher, place);
}

void TTreeCommands::OpenNode() {
  TProject* project = Program().CurrentProject;
  if (!project) {
    ShowInfo(NoProjectText());
    return;
  }
  TUnit* unit = TProjTree::UnitOf(c_.Tree.currentItem());
  if (!unit) return;
  // The flag alone is not enough: when it is set but no editor is found for the file, the code
  // goes on and opens the file again.
  if (unit->Open) {
    if (TMyEdit* page = c_.Shell.EditorOfUnit(*unit)) {
      c_.Pages.SetActivePage(page);
      return;
    }
  }
  // Types up to 10 open as a page in the editor, and the result is kept as the file's open state.
  // Higher types go to the desktop's own program and leave that state unchanged.
  if (unit->UnitType.TypeId <= 10) {
    unit->Open = c_.Shell.OpenFilePage(unit->FullPath, unit->Index, unit->RootIndex);
  } else {
    desktop::Get().OpenDocument(unit->FullPath, "", "");
  }
}

namespace {

// The place a dialog started at the node works on; usable is false where it cannot start.
TLaunchPlace PlaceOfNode(QTreeWidgetItem* node, bool* usable) {
  // Dereferences the current project for a file node, so the caller must have checked that one is
  // open.
  TLaunchPlace place;
  *usable = node != nullptr;
  if (!node) return place;
  TProjectRoot* root = TProjTree::RootAbove(node);
  switch (TProjTree::Kind(node)) {
    case TNodeKind::Unit: {
      TUnit* unit = TProjTree::UnitOf(node);
      place.Root = Program().CurrentProject->GetRoot(unit->RootIndex);
      // A file with no folder name lies directly in its root, so the place then has a root and a
      // file but no folder.
      place.Dir = place.Root && !unit->Folder.empty() ? place.Root->FindDir(unit->Folder) : nullptr;
      place.SubDir = unit->SubFolder;
      place.Unit = unit;
      break;
    }
    case TNodeKind::Dir:
      place.Root = root;
      place.Dir = TProjTree::DirOf(node);
      break;
    case TNodeKind::SubDir:
      place.Root = root;
      // A subfolder node holds no folder object of its own: the folder comes from its parent node
      // and the subfolder is known only by its caption.
      place.Dir = TProjTree::DirOf(node->parent());
      place.SubDir = TProjTree::Caption(node);
      break;
    case TNodeKind::Root:
      // A mirror root is marked unusable, so tree dialogs do not start on it; the root commands
      // take another path and are not held back by this.
      place.Root = root;
      *usable = root && !root->IsMirror;
      break;
  }
  return place;
}

}  // namespace

void TTreeCommands::RunTreeLauncher(const std::string& launcher) {
  if (!Program().CurrentProject) {
    ShowInfo(NoProjectText());
    return;
  }
  QTreeWidgetItem* node = c_.Tree.MenuNodeSelected();
  // Only adding files and importing a folder may do without a menu node: they fall back on the
  // node of the active page's file, if that page belongs to the project.
  TMyEdit* page = c_.Shell.ActiveEditor();
  if (!node && (launcher == "AddFiles" || launcher == "DirImport") && page && page->IsProjectFile())
    node = c_.Tree.FindUnitNode(page->FUnitIndex, page->FRootIndex);
  bool usable = false;
  const TLaunchPlace place = PlaceOfNode(node, &usable);
  // A launcher name that is not in the table is ignored without a message.
  auto it = Launchers().find(launcher);
  if (usable && it != Launchers().end()) it->second(place);
}

// Two questions are asked: the first takes the file out of the project, the second deletes it from
// disk. Answering no to the second leaves the file on disk but outside the project.
void TTreeCommands::RemoveUnit1Click() {
  QTreeWidgetItem* node = c_.Tree.MenuNodeSelected();
  TUnit* unit = TProjTree::UnitOf(node);
  TProject* project = Program().CurrentProject;
  if (!unit || !project) return;
  if (!AskYesNo("Удалить файл "_w +
                files::ShownPathText(WithBackslash(unit->Folder) + WithBackslash(unit->SubFolder) +
                                     unit->Name) +
                "?"))
    return;
  // A page that cannot be saved keeps its file in the project.
  if (TMyEdit* page = c_.Shell.EditorOfUnit(*unit); page && !c_.Shell.ClosePage(page, false, false))
    return;
  // Copied now because the unit is freed by its removal, while the second question and the
  // deletion still need the path.
  const std::string path = unit->FullPath;
  // The model drops the file's node before it frees the file.
  if (TProjectRoot* root = project->GetRoot(unit->RootIndex))
    project->RemoveUnit(unit, *root);
  else
    c_.Tree.RemoveNode(node);
  if (!AskYesNo("Удалить с диска файл "_w + files::ShownPathText(path) + "?")) return;
  if (!DeleteFile(path))
    desktop::MessageDlg("Ошибка при удалении файла "_w, desktop::Icon::Error, desktop::mbOK);
}

void TTreeCommands::Removefolder1Click() {
  QTreeWidgetItem* node = c_.Tree.MenuNodeSelected();
  TProject* project = Program().CurrentProject;
  TProjectRoot* root = TProjTree::RootAbove(node);
  if (!node || !project || !root) return;
  const TNodeKind kind = TProjTree::Kind(node);
  if (kind != TNodeKind::Dir && kind != TNodeKind::SubDir) return;
  // For a subfolder node the folder object belongs to the node above it.
  TDir* dir = TProjTree::DirOf(kind == TNodeKind::Dir ? node : node->parent());
  if (!dir) return;
  const std::string name = TProjTree::Caption(node);
  // The files are collected before anything is removed, so the loop below walks its own list while
  // the project's lists shrink.
  std::vector<TUnit*> units;
  if (kind == TNodeKind::Dir) {
    for (const auto& listed : dir->ListUnits(root->RootID)) units.push_back(listed.Object);
  } else {
    // A listed path that matches no file of this root is skipped.
    for (const std::string& path : dir->ListSubDirUnits(root->RootID, name))
      if (TUnit* unit = project->FindUnitInRoot(*root, path)) units.push_back(unit);
  }
  const bool asked = units.empty()
                         ? AskYesNo("Удалить каталог "_w + name + "?")
                         : AskYesNo("Удалить каталог "_w + name + "\n" + " и все входящие файлы?"_w,
                                    desktop::Icon::Warning);
  if (!asked) return;
  // Only what lies in the root's folder on disk is deleted: a file added from elsewhere without
  // a copy, or reached through a link or ".." out of it, leaves the project and stays. The page
  // of a file that stays keeps what was typed: saved as it closes, or left open outside the
  // project when it cannot be saved.
  std::string notDeleted;
  for (TUnit* unit : units) {
    // Three outcomes follow: a file outside the root is not touched on disk and not reported, a
    // file inside it is deleted, and one inside that resists deletion is added to the final
    // message. All three leave the project. The page is closed before RemoveUnit, while the unit
    // can still be used to find it.
    const bool held = HoldsOnDisk(*root, unit->FullPath);
    const bool deleted = held && DeleteFile(unit->FullPath);
    if (held && !deleted) notDeleted += "\n" + files::ShownPathText(unit->FullPath);
    if (TMyEdit* page = c_.Shell.EditorOfUnit(*unit);
        page && !c_.Shell.ClosePage(page, false, deleted)) {
      page->FUnitIndex = -1;
      page->FRootIndex = -1;
    }
    project->RemoveUnit(unit, *root);
  }
  if (!notDeleted.empty())
    desktop::MessageDlg("Не удалось удалить с диска:"_w + notDeleted, desktop::Icon::Error,
                        desktop::mbOK);
  // Subfolders go before the folder that contains them. With folder "img" and subfolder "big", the
  // path ending in "img\big" is removed first, then the one ending in "img\".
  const std::string folder = IncludeTrailingBackslash(root->FullFolder) + dir->Name + "\\";
  if (kind == TNodeKind::Dir) {
    for (const std::string& sub : dir->SubDirs) RemoveHeldFolder(*root, folder + sub);
    RemoveHeldFolder(*root, folder);
    project->RemoveDir(dir, *root);  // drops the folder's node
  } else {
    RemoveHeldFolder(*root, folder + name);
    project->RemoveSubDir(name, *dir, *root);
    c_.Tree.RemoveNode(node);
  }
}

void TTreeCommands::Sortnode1Click() {
  if (QTreeWidgetItem* node = c_.Tree.MenuNodeSelected()) TProjTree::SortChildren(node);
}

void TTreeCommands::DeleteKey() {
  QTreeWidgetItem* node = c_.Tree.currentItem();
  // Folder nodes and a missing node also reach RemoveRootNode, which ignores everything but a
  // root, so the key does nothing there.
  if (node && TProjTree::Kind(node) == TNodeKind::Unit)
    RemoveUnit1Click();
  else
    RemoveRootNode(node);
}
void TTreeCommands::PropRootProjectMClick() {
  if (!Program().CurrentProject) return;
  int rootId = -1;
  QWidget* focus = QApplication::focusWidget();
  if (const auto* page = dynamic_cast<TMyEdit*>(focus)) {
    if (!page->IsProjectFile()) {
      desktop::MessageDlg("Указанный файл не входит в проект!"_w, desktop::Icon::Information,
                          desktop::mbOK);
      return;
    }
    // A page carries the id of its root, so the lookup below works even when the tree has another
    // node selected.
    rootId = page->FRootIndex;
  } else if (focus == &c_.Tree && c_.Tree.currentItem()) {
    rootId = TProjTree::RootIdOfNode(c_.Tree.currentItem());
  } else {
    AskForAChoice();
    return;
  }
  // The menu node must be set before RunRootLauncher, which finds its root from it. An id with no
  // root node is reported by SelectMenuNode and ends the command.
  QTreeWidgetItem* node = c_.Tree.FindRootNodeById(rootId);
  if (!SelectMenuNode(c_.Tree, node)) return;
  // A mirror's properties are those of the mirror dialog.
  const TProjectRoot* root = TProjTree::RootOf(node);
  RunRootLauncher(root && root->IsMirror ? "MirrorProperties" : "RootProperties");
}

void TTreeCommands::RemoveRootMClick() {
  if (!Program().CurrentProject) return;
  if (QApplication::focusWidget() != &c_.Tree) {
    AskForAChoice();
    return;
  }
  RemoveRootNode(c_.Tree.currentItem());
}

void TTreeCommands::RemoveRootNode(QTreeWidgetItem* node) {
  if (!node || TProjTree::Kind(node) != TNodeKind::Root) return;
  c_.Tree.MenuNode = node;
  RunRootLauncher("RemoveRoot");
}
