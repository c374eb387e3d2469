// The project tree's look-ups and commands: open on double click, the dialogs started at a
// node's place, removing files and folders, sorting.
#include <QApplication>
#include <QTreeWidgetItem>

#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "shell/mainform.h"
#include "shell/messages.h"
#include "shell/projtree.h"
#include "shellapi/pagedocument.h"

namespace {

// Any answer other than Yes counts as a refusal, so callers can put a deletion directly behind
// this test.
bool AskYesNo(const std::string& text, desktop::Icon icon = desktop::Icon::Question) {
  return desktop::MessageDlg(text, icon, desktop::mbYes | desktop::mbNo) == desktop::mrYes;
}

void ShowInfo(const std::string& text) {
  desktop::MessageDlg(text, desktop::Icon::Information, desktop::mbOK);
}

// Looks at direct children only and returns the first match in tree order. The kind is compared
// along with the caption, so a file and a folder with the same text are not confused. A null node
// gives null, which lets callers chain look-ups without testing each step.
QTreeWidgetItem* Child(QTreeWidgetItem* node, TNodeKind kind, const std::string& caption) {
  for (int i = 0; node && i < node->childCount(); ++i) {
    QTreeWidgetItem* child = node->child(i);
    if (TProjTree::Kind(child) == kind && TProjTree::Caption(child) == caption) return child;
  }
  return nullptr;
}

// The root a node belongs to.
TProjectRoot* RootAbove(QTreeWidgetItem* node) {
  while (node && node->parent()) node = node->parent();
  return TProjTree::RootOf(node);
}

// An empty part stays empty, so absent folder levels leave no stray separators: Folder "img",
// SubFolder "" and Name "a.gif" join to img\a.gif.
std::string WithBackslash(const std::string& part) { return part.empty() ? "" : part + "\\"; }

}  // namespace

// Passes over top-level nodes that carry no root object; null means that no root has this id.
QTreeWidgetItem* TMainForm::FindRootNodeById(int rootId) const {
  for (int i = 0; i < ProjTree_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* node = ProjTree_->topLevelItem(i);
    if (TProjectRoot* root = TProjTree::RootOf(node); root && root->RootID == rootId) return node;
  }
  return nullptr;
}

// The unit index alone does not identify a file: the root index must match too. Nodes without a
// unit are skipped. Null is a normal result that callers handle: SelectMenuNode reports it and
// PlaceOfNode marks it unusable.
QTreeWidgetItem* TMainForm::FindUnitNode(int unitIndex, int rootIndex) const {
  for (QTreeWidgetItem* node : ProjTree_->AllNodes())
    if (TUnit* unit = TProjTree::UnitOf(node);
        unit && unit->Index == unitIndex && unit->RootIndex == rootIndex)
      return node;
  return nullptr;
}

QTreeWidgetItem* TMainForm::FindRootNode(int rootIndex) const {
  for (int i = 0; i < ProjTree_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* node = ProjTree_->topLevelItem(i);
    TProjectRoot* root = TProjTree::RootOf(node);
    // The argument is compared with RootID. A top-level node without a root object is accepted for
    // any rootIndex, whereas FindRootNodeById skips such a node.
    if (!root || root->RootID == rootIndex) return node;
  }
  return nullptr;
}

// An empty folder name stands for the root itself, so files lying directly in a root need no
// special case in the caller.
QTreeWidgetItem* TMainForm::FindFolderNode(int rootIndex, const std::string& folder) const {
  QTreeWidgetItem* root = FindRootNode(rootIndex);
  return folder.empty() ? root : Child(root, TNodeKind::Dir, folder);
}

// Goes down one level at a time and stops where the names end: ("img", "") gives the node of img,
// and an empty folder gives the root node even if subFolder is set. If the folder is missing,
// Child receives null and returns null.
QTreeWidgetItem* TMainForm::FindLocationNode(int rootIndex, const std::string& folder,
                                             const std::string& subFolder) const {
  QTreeWidgetItem* node = FindFolderNode(rootIndex, folder);
  return folder.empty() || subFolder.empty() ? node : Child(node, TNodeKind::SubDir, subFolder);
}

void TMainForm::ProjTreeDblClick() {
  TProject* project = Program().CurrentProject;
  if (!project) {
    ShowInfo(NoProjectText());
    return;
  }
  TUnit* unit = TProjTree::UnitOf(ProjTree_->currentItem());
  if (!unit) return;
  // The Open flag alone is not enough: if no page is found for the unit, control falls through and
  // the file is opened again.
  if (unit->Open) {
    if (TMyEdit* page = EditorOfUnit(*unit)) {
      SetActivePage(page);
      return;
    }
  }
  // Type ids up to 10 open in a page of this window, and Open takes the result of OpenFilePage.
  // Higher ids go to the desktop's own handler and leave Open unchanged.
  if (unit->UnitType.TypeId <= 10) {
    unit->Open = OpenFilePage(unit->FullPath, unit->Index, unit->RootIndex);
  } else {
    desktop::Get().OpenDocument(unit->FullPath, "", "");
  }
}

// Translates a tree node into the root, folder, subfolder and file that a launcher works on. A
// null node gives an empty place with usable false. For a file node a project must be open,
// because CurrentProject is dereferenced untested; RunTreeLauncher checks that first.
TLaunchPlace TMainForm::PlaceOfNode(QTreeWidgetItem* node, bool* usable) const {
  TLaunchPlace place;
  *usable = node != nullptr;
  if (!node) return place;
  TProjectRoot* root = RootAbove(node);
  switch (TProjTree::Kind(node)) {
    case TNodeKind::Unit: {
      TUnit* unit = TProjTree::UnitOf(node);
      // A file's place comes from the unit's own fields, not from its parents in the tree. Dir
      // stays null for a file directly in the root, and the test of Root keeps FindDir from being
      // called on null.
      place.Root = Program().CurrentProject->GetRoot(unit->RootIndex);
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
      // A subfolder is described by its parent's TDir plus its own caption.
      place.Dir = TProjTree::DirOf(node->parent());
      place.SubDir = TProjTree::Caption(node);
      break;
    case TNodeKind::Root:
      // Root is filled in for a mirror as well, but usable then becomes false and RunTreeLauncher
      // starts nothing.
      place.Root = root;
      *usable = root && !root->IsMirror;
      break;
  }
  return place;
}

void TMainForm::RunTreeLauncher(const std::string& launcher) {
  if (!Program().CurrentProject) {
    ShowInfo(NoProjectText());
    return;
  }
  // The node the menu was opened for wins over the current item, and it is made current so that
  // the selection shows what the command acts on.
  if (FTreeMenuNode) ProjTree_->setCurrentItem(FTreeMenuNode);
  QTreeWidgetItem* node = ProjTree_->currentItem();
  TMyEdit* page = ActiveEditor();
  // Only these two launchers can fall back to the active page, and only when the tree has no
  // current item. FindUnitNode may still return null, which PlaceOfNode reports as unusable.
  if (!node && (launcher == "AddFiles" || launcher == "DirImport") && page && page->IsProjectFile())
    node = FindUnitNode(page->FUnitIndex, page->FRootIndex);
  bool usable = false;
  const TLaunchPlace place = PlaceOfNode(node, &usable);
  // A name that is not in the table is ignored without a message.
  auto it = Launchers().find(launcher);
  if (usable && it != Launchers().end()) it->second(place);
}

// The Project menu's tree commands: they act on the active page's file node, or on the tree's
// selection when the tree has the focus.
void TMainForm::ProjectMenuTreeCommand(const std::string& commandId) {
  if (!Program().CurrentProject) {
    // Removing a file stays silent when no project is open; the other commands explain why nothing
    // happens.
    if (commandId != "RemoveUnit1") ShowInfo(NoProjectText());
    return;
  }
  QWidget* focus = QApplication::focusWidget();
  if (auto* page = dynamic_cast<TMyEdit*>(focus)) {
    if (!page->IsProjectFile()) {
      ShowInfo("Указанный файл не входит в проект!"_w);
      return;
    }
    // Has to precede the dispatch below: both RemoveUnit1Click and RunTreeLauncher take their
    // target from FTreeMenuNode, which this call sets.
    if (!SelectMenuNode(FindUnitNode(page->FUnitIndex, page->FRootIndex))) return;
  } else if (focus != ProjTree_) {
    desktop::ShowMessage("Сначала выберите один из вариантов"_w);
    return;
  }
  if (commandId == "RemoveUnit1")
    RemoveUnit1Click();
  else
    RunTreeLauncher(commandId == "AddUnit1" ? "AddFiles" : "NewFolder");
}

// Makes node the tree menu's node and the tree's selection; a missing node is reported.
bool TMainForm::SelectMenuNode(QTreeWidgetItem* node) {
  if (!node) {
    desktop::MessageDlg("Указанный файл не найден в проекте!"_w, desktop::Icon::Error,
                        desktop::mbOK);
    return false;
  }
  FTreeMenuNode = node;
  ProjTree_->setCurrentItem(node);
  return true;
}

// Climbs from the menu node through its ancestors, so dropping a folder also clears a menu node
// inside it: with a file under img remembered, forgetting img resets the pointer. The call must
// come before the items are deleted, since the climb reads their parents.
void TMainForm::ForgetTreeNode(QTreeWidgetItem* node) {
  for (QTreeWidgetItem* n = FTreeMenuNode; n; n = n->parent())
    if (n == node) FTreeMenuNode = nullptr;
}

// Asks twice: the first Yes takes the file out of the project, the second deletes it from disk. A
// No to the second question leaves the file on disk but already outside the project.
void TMainForm::RemoveUnit1Click() {
  if (FTreeMenuNode) ProjTree_->setCurrentItem(FTreeMenuNode);
  QTreeWidgetItem* node = ProjTree_->currentItem();
  TUnit* unit = TProjTree::UnitOf(node);
  TProject* project = Program().CurrentProject;
  if (!unit || !project) return;
  if (!AskYesNo("Удалить файл "_w +
                files::ShownPathText(WithBackslash(unit->Folder) + WithBackslash(unit->SubFolder) +
                                     unit->Name) +
                "?"))
    return;
  // A page that cannot be saved keeps its file in the project.
  if (TMyEdit* page = EditorOfUnit(*unit); page && !ClosePage(page, false, false)) return;
  // Copied now because the unit is freed on removal, while the second question and the deletion
  // still need the path.
  const std::string path = unit->FullPath;
  // The model drops the file's node before it frees the file.
  if (TProjectRoot* root = project->GetRoot(unit->RootIndex))
    project->RemoveUnit(unit, *root);
  else
    ProjTree_->RemoveNode(node);
  if (!AskYesNo("Удалить с диска файл "_w + files::ShownPathText(path) + "?")) return;
  // The backup is deleted only once the file itself is gone, so a failed deletion keeps both.
  if (DeleteFile(path))
    TPageDocument::DeleteBackupOf(path);
  else
    desktop::MessageDlg("Ошибка при удалении файла "_w, desktop::Icon::Error, desktop::mbOK);
}

void TMainForm::Removefolder1Click() {
  if (FTreeMenuNode) ProjTree_->setCurrentItem(FTreeMenuNode);
  QTreeWidgetItem* node = ProjTree_->currentItem();
  TProject* project = Program().CurrentProject;
  TProjectRoot* root = RootAbove(node);
  if (!node || !project || !root) return;
  const TNodeKind kind = TProjTree::Kind(node);
  if (kind != TNodeKind::Dir && kind != TNodeKind::SubDir) return;
  TDir* dir = TProjTree::DirOf(kind == TNodeKind::Dir ? node : node->parent());
  if (!dir) return;
  const std::string name = TProjTree::Caption(node);
  // The units are gathered before anything is removed, so the deletion loop does not walk model
  // lists that RemoveUnit changes.
  std::vector<TUnit*> units;
  if (kind == TNodeKind::Dir) {
    for (const auto& listed : dir->ListUnits(root->RootID)) units.push_back(listed.Object);
  } else {
    // The subfolder listing yields paths, not units; a path that the project does not know in this
    // root is left out.
    for (const std::string& path : dir->ListSubDirUnits(root->RootID, name))
      if (TUnit* unit = project->FindUnitInRoot(*root, path)) units.push_back(unit);
  }
  const bool asked = units.empty()
                         ? AskYesNo("Удалить каталог "_w + name + "?")
                         : AskYesNo("Удалить каталог "_w + name + "\n" + " и все входящие файлы?"_w,
                                    desktop::Icon::Warning);
  if (!asked) return;
  for (TUnit* unit : units) {
    if (TMyEdit* page = EditorOfUnit(*unit)) ClosePage(page, false, true);
    // The disk work comes before RemoveUnit because FullPath is read from the unit, which that
    // call frees.
    DeleteFile(unit->FullPath);
    TPageDocument::DeleteBackupOf(unit->FullPath);
    project->RemoveUnit(unit, *root);
  }
  // Built while dir still exists. A root folder C:\site and a folder img give C:\site\img\, ready
  // for a subfolder name to be appended.
  const std::string folder = IncludeTrailingBackslash(root->FullFolder) + dir->Name + "\\";
  if (kind == TNodeKind::Dir) {
    // Inner folders go before the outer one, so the parent is not removed ahead of its contents.
    for (const std::string& sub : dir->SubDirs) RemoveDir(folder + sub);
    RemoveDir(folder);
    project->RemoveDir(dir, *root);  // drops the folder's node
  } else {
    RemoveDir(folder + name);
    // Here the node is removed explicitly after the model's entry, while in the branch above the
    // project's RemoveDir takes care of it.
    project->RemoveSubDir(name, *dir, *root);
    ProjTree_->RemoveNode(node);
  }
}

void TMainForm::Sortnode1Click() {
  if (FTreeMenuNode) ProjTree_->setCurrentItem(FTreeMenuNode);
  if (QTreeWidgetItem* node = ProjTree_->currentItem()) TProjTree::SortChildren(node);
}

void TMainForm::ProjTreeKeyDelete() {
  QTreeWidgetItem* node = ProjTree_->currentItem();
  // Only a file node goes to the file removal; whatever else is current, a null node included, is
  // passed to RemoveRootNode.
  if (node && TProjTree::Kind(node) == TNodeKind::Unit)
    RemoveUnit1Click();
  else
    RemoveRootNode(node);
}
