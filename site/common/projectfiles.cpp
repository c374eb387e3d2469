/*
 * Brings files into a project: picks their type, checks names, copies them into place and keeps
 * the model and the project tree in step. AcceptTypedName and CopyIntoPlace do their own talking
 * to the user, so their false needs no second message. Copying and adding are separate steps, and
 * the caller puts them in order. A node's picture is the unit's type + 3 both when a file is added
 * and when it is replaced.
 */
#include "site/common/projectfiles.h"

#include "platform/desktop/desktop.h"
#include "platform/files/barename.h"
#include "platform/files/binaryfile.h"
#include "platform/files/files.h"
#include "platform/files/writefailure.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/appowner.h"
#include "project/text/linebreaks.h"
#include "shellapi/shellservices.h"
#include "site/common/projectplace.h"

int FileTypeOfExtension(const std::string& path) {
  const TAppOnwer* owner = Program().AppOnwer;
  const std::string ext = ExtractFileExt(path);
  // No owner or no extension counts as unknown, which FileTypeOfFile then settles by the contents.
  if (!owner || ext.empty()) return -1;
  return owner->FilesOpt.GetExtId(ext);
}

int FileTypeOfFile(const std::string& path) {
  const int type = FileTypeOfExtension(path);
  // A known extension wins over the contents; 0 is a found type, only a negative one is unknown.
  if (type >= 0) return type;
  return IsBinaryFile(path) ? kGenericBinaryType : kGenericTextType;
}

void ShowAccessError() {
  desktop::MessageDlg("Ошибка доступа: файл занят другой программой"_w, desktop::Icon::Error,
                      desktop::mbOK);
}

std::string CannotWriteText(const std::string& path, int error) {
  std::string text = "Невозможно записать файл "_w + files::ShownPathText(path);
  // The colon is added only with a cause to follow, so the text can end after the path.
  if (const std::string why = files::WriteFailureReason(error); error != 0 && !why.empty())
    text += ": " + why;
  return text;
}

bool AcceptTypedName(const std::string& name, bool folder) {
  if (IsBareName(name)) return true;
  desktop::MessageDlg(folder ? "Имя директории неверно"_w : "Имя файла неверно"_w,
                      desktop::Icon::Error, desktop::mbOK);
  return false;
}

bool ConfirmOverwrite(const std::string& target) {
  // Every answer other than Yes keeps the existing file.
  return desktop::MessageDlg(
             "Перезаписать существующий файл "_w + files::ShownPathText(target) + "?",
             desktop::Icon::Warning, desktop::mbYes | desktop::mbNo) == desktop::mrYes;
}

bool CopyIntoPlace(const std::string& source, const std::string& target, bool askFirst) {
  // A file already at its target counts as success, with nothing asked or written.
  if (files::SameEntry(source, target)) return true;
  if (askFirst && FileExists(target) && !ConfirmOverwrite(target)) return false;
  if (CopyFile(source, target, false)) return true;
  // LastWriteFailure takes no path, so it must be read right after the failed copy, before other
  // file work can change it.
  desktop::MessageDlg("Невозможно записать файл "_w + files::ShownPathText(target) + ": " +
                          files::LastWriteFailure(),
                      desktop::Icon::Error, desktop::mbOK);
  return false;
}

std::string RefuseLineBreakName(const std::string& path) {
  const std::string refused =
      "Не импортировано: в имени "_w + QuotedPathWithBreaks(path) + " есть перевод строки"_w;
  // Without a shell the list gets nothing, and the returned text is the only notice.
  if (Shell()) Shell()->AddMessage(refused, "", 0, 0, -1, -1);
  return refused;
}

TUnit& AddProjectFile(TProjectRoot& root, const TNewFile& file) {
  auto unit = std::make_unique<TUnit>();
  unit->Name = file.Name;
  unit->Folder = file.Folder;
  unit->SubFolder = file.SubFolder;
  unit->RootIndex = root.RootID;
  unit->UnitType.TypeId = file.TypeId;
  unit->FullPath = file.FullPath;
  unit->DateModified = Now();
  // The count before adding: in a root with 3 units the new one gets index 3.
  unit->Index = root.NumUnits();
  unit->Upload = root.Uploaded;
  // Ownership moves to the model, so unit is empty from here on and only the returned pointer may
  // be used. This comes before the tree step: when AddUnit throws at the file limit, no node is
  // left without a unit.
  TUnit* added = Program().CurrentProject->AddUnit(std::move(unit), root);
  // Without a tree, or a node for the folder, the unit is still in the model and is returned.
  if (IProjectTree* tree = ProjectTree())
    if (IProjectTree::Node parent = LocationNode(root.RootID, file.Folder, file.SubFolder))
      tree->AddUnitNode(parent, file.Name, added, file.TypeId + 3);
  return *added;
}

// unit must be the model's own object, not a copy, since the tree is given its address.
void MarkReplaced(TUnit& unit, int typeId) {
  unit.DateModified = Now();
  unit.UnitType.TypeId = typeId;
  // The tree has no call to change a node's picture: the node is made anew at its place.
  if (IProjectTree* tree = ProjectTree()) {
    // A unit that has no node gets none here; only its time and type change.
    if (!UnitNode(unit.Index, unit.RootIndex)) return;
    tree->RemoveObjectNode(&unit);
    if (IProjectTree::Node parent = LocationNode(unit.RootIndex, unit.Folder, unit.SubFolder))
      tree->AddUnitNode(parent, unit.Name, &unit, typeId + 3);
  }
}

bool IsOpenInEditor(const TUnit& unit) {
  // Without a main window the answer is false.
  return Program().MainWindow && Program().MainWindow->EditorOfUnit(unit);
}
