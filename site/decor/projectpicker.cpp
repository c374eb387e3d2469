/*
 * Finds the project file behind a picture path, or asks the user to add it through the add-file
 * dialog, and returns a link to it relative to a source file. PlacePicture leads the way: it looks
 * the path up, falls back to PickIntoProject, then builds the result with ProjectLink.
 */
#include "site/decor/projectpicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/text/textroutines.h"
#include "site/addfiles/addfileform.h"

namespace {

TUnit* UnitOfPath(const TProject& project, const std::string& path) {
  const int rootIndex = project.FindRootOfUnitPath(path);
  if (rootIndex < 0) return nullptr;
  const TProjectRoot& root = *project.GetRoot(rootIndex);
  // The pointer is borrowed from the root, which keeps ownership of the unit.
  return root.Units[root.IndexOfUnitPath(path)].get();
}

}  // namespace

TUnit* PickIntoProject(TProject& project, TProjectRoot& root, const std::string& path,
                       int filterIndex) {
  TAddFileForm picker;
  picker.FRoot = &root;
  picker.FDir = nullptr;
  picker.FSubDir.clear();
  picker.OpenChk->setChecked(false);
  picker.OpenChk->setEnabled(false);
  picker.SetFilterIndex(filterIndex);
  picker.TypeGrp->setCurrentIndex(filterIndex);
  // The dialog is prepared to show the file's folder, name and extension, so the user normally has
  // only to confirm.
  picker.ShowFolder(ExtractFilePath(path));
  const std::string name = ExtractFileName(path);
  picker.SelectFile(name);
  picker.FNEd->setText(wintext::ToQt(StripExtension(name)));
  picker.FEBox->setEditText(wintext::ToQt(ExtractExtNoDot(name)));
  desktop::Get().RunModal(picker);
  // An empty FAddedPath after the modal run means nothing was added; otherwise the unit is looked
  // up by the path the dialog reports, which may differ from the one passed in.
  return picker.FAddedPath.empty() ? nullptr : UnitOfPath(project, picker.FAddedPath);
}

std::string ProjectLink(const TProject& project, const TUnit& target, const TUnit* source) {
  std::string folder;
  project.RelativeUnitPath(&target, source, folder);
  return AppendSlash(folder) + target.Name;
}

std::string PlacePicture(TProject& project, TProjectRoot& root, const TUnit* source,
                         const std::string& path, TUnit** placed) {
  TUnit* unit = UnitOfPath(project, path);
  if (!unit) unit = PickIntoProject(project, root, path, 11);
  if (placed) *placed = unit;
  // When the user adds nothing, the link is empty and placed receives nullptr.
  return unit ? ProjectLink(project, *unit, source) : std::string();
}
