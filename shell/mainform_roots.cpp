// The root commands offered outside the tree menu: "&Properties..." finds the root of the
// focused page or tree node, "&Remove..." and the Delete key remove the tree's selected root.
#include <QApplication>
#include <QTreeWidgetItem>

#include "platform/desktop.h"
#include "platform/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "shell/mainform.h"
#include "shell/projtree.h"

namespace {

void AskForAChoice() { desktop::ShowMessage("Сначала выберите один из вариантов"_w); }

}  // namespace

int TMainForm::RootIdOfNode(QTreeWidgetItem* node) {
  if (const TUnit* unit = TProjTree::UnitOf(node)) return unit->RootIndex;
  while (node->parent()) node = node->parent();
  const TProjectRoot* root = TProjTree::RootOf(node);
  return root ? root->RootID : -1;
}

void TMainForm::PropRootProjectMClick() {
  if (!Program().CurrentProject) return;
  int rootId = -1;
  QWidget* focus = QApplication::focusWidget();
  if (const auto* page = dynamic_cast<TMyEdit*>(focus)) {
    if (!page->IsProjectFile()) {
      desktop::MessageDlg("Указанный файл не входит в проект!"_w, desktop::Icon::Information,
                          desktop::mbOK);
      return;
    }
    rootId = page->FRootIndex;
  } else if (focus == ProjTree_ && ProjTree_->currentItem()) {
    rootId = RootIdOfNode(ProjTree_->currentItem());
  } else {
    AskForAChoice();
    return;
  }
  QTreeWidgetItem* node = FindRootNodeById(rootId);
  if (!SelectMenuNode(node)) return;
  // A mirror's properties are those of the mirror dialog.
  const TProjectRoot* root = TProjTree::RootOf(node);
  RunRootLauncher(root && root->IsMirror ? "MirrorProperties" : "RootProperties");
}

void TMainForm::RemoveRootMClick() {
  if (!Program().CurrentProject) return;
  if (QApplication::focusWidget() != ProjTree_) {
    AskForAChoice();
    return;
  }
  RemoveRootNode(ProjTree_->currentItem());
}

void TMainForm::RemoveRootNode(QTreeWidgetItem* node) {
  if (!node || TProjTree::Kind(node) != TNodeKind::Root) return;
  FTreeMenuNode = node;
  RunRootLauncher("RemoveRoot");
}
