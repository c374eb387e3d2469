/*
 * Fills and reads the drop-downs that choose a place in the project, and looks up the matching
 * tree nodes through the shell. A root travels in its box item as an untyped pointer, stored by
 * FillRootBox and cast back by SelectedRoot, so the box must be refilled when roots go away. The
 * node lookups give nullptr when there is no shell.
 */
#include "site/common/projectplace.h"

#include <QComboBox>

#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "shellapi/shellservices.h"

void FillRootBox(QComboBox& box) {
  box.clear();
  // The box is emptied before this check, so without a project no stale roots stay selectable.
  if (!Program().CurrentProject) return;
  for (const auto& entry : Program().CurrentProject->GetRootList(true))
    box.addItem(wintext::ToQt(entry.Text), QVariant::fromValue<void*>(entry.Object));
}

TProjectRoot* SelectedRoot(const QComboBox& box) {
  if (box.currentIndex() < 0) return nullptr;
  return static_cast<TProjectRoot*>(box.currentData().value<void*>());
}

bool SelectRootByAlias(QComboBox& box, const std::string& alias) {
  const int index =
      box.findText(wintext::ToQt(alias), Qt::MatchFixedString | Qt::MatchCaseSensitive);
  // A miss gives index -1, which also clears the earlier selection.
  box.setCurrentIndex(index);
  return index >= 0;
}

void SetBoxItems(QComboBox& box, const std::vector<std::string>& items) {
  const QString text = box.currentText();
  // Signals stay off while the items change, so listeners don't see the passing empty states; the
  // previous blocking state is restored at the end.
  const bool blocked = box.blockSignals(true);
  box.clear();
  for (const auto& item : items) box.addItem(wintext::ToQt(item));
  box.setCurrentIndex(-1);
  if (box.isEditable()) box.setEditText(text);
  box.blockSignals(blocked);
}

std::vector<std::string> BoxItems(const QComboBox& box) {
  std::vector<std::string> items;
  for (int i = 0; i < box.count(); ++i) items.push_back(wintext::FromQt(box.itemText(i)));
  return items;
}

IProjectTree::Node RootNode(int rootIndex) {
  return Shell() ? Shell()->FindRootNode(rootIndex) : nullptr;
}

IProjectTree::Node FolderNode(int rootIndex, const std::string& folder) {
  return Shell() ? Shell()->FindFolderNode(rootIndex, folder) : nullptr;
}

IProjectTree::Node LocationNode(int rootIndex, const std::string& folder,
                                const std::string& subFolder) {
  return Shell() ? Shell()->FindLocationNode(rootIndex, folder, subFolder) : nullptr;
}

IProjectTree::Node UnitNode(int unitIndex, int rootIndex) {
  return Shell() ? Shell()->FindUnitNode(unitIndex, rootIndex) : nullptr;
}

IProjectTree* ProjectTree() {
  return Program().MainWindow ? &Program().MainWindow->ProjTree() : nullptr;
}
