/*
 * Lets the user pick a node in a modal dialog that shows a copy of the combo's tree. The
 * constructor copies the look and the nodes and shows the node matching the combo's text; Run then
 * passes the choice back as text, because the copied nodes do not belong to the combo's tree.
 */
#include "barsext/items/treeselectdialog.h"

#include <QKeyEvent>

#include "barsext/items/treeviewcombo.h"
#include "platform/text/wintext.h"

TbxBarTreeSelectDialog::TbxBarTreeSelectDialog(TbxBarTreeViewCombo& combo)
    : TbxBarSelectDialog(combo), combo_(combo), tree_(new TbxBarTreeView(this)) {
  const TbxBarTreeView& source = combo.Tree();
  tree_->setFrameShape(QFrame::StyledPanel);
  tree_->setFont(source.font());
  tree_->setIndentation(source.indentation());
  tree_->setRootIsDecorated(source.rootIsDecorated());
  // An item can belong to one tree, so it is cloned with its children. Expansion belongs to the
  // view and is not cloned.
  for (int i = 0; i < source.topLevelItemCount(); ++i)
    tree_->addTopLevelItem(source.topLevelItem(i)->clone());
  if (combo.FullExpand) tree_->expandAll();
  tree_->ShowNode(tree_->FindNode(wintext::ToQt(combo.Text())));
  tree_->installEventFilter(this);
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this] { Choose(); });

  Place(*tree_, {combo.DropDownWidth(), combo.DropDownHeight()}, combo.AllowResizing);
}

QSize TbxBarTreeSelectDialog::TreeSize() const { return tree_->size(); }

bool TbxBarTreeSelectDialog::Run() {
  if (!RunModal()) return false;
  const QList<QTreeWidgetItem*> selected = tree_->selectedItems();
  // With nothing selected the combo's text stays, though Run still returns true.
  if (!selected.isEmpty()) combo_.SetText(wintext::FromQt(selected.front()->text(0)));
  return true;
}

void TbxBarTreeSelectDialog::Choose() {
  QTreeWidgetItem* node = tree_->currentItem();
  if (!node || !tree_->selectedItems().contains(node) || !combo_.CanSelectNode(node)) return;
  accept();
}

bool TbxBarTreeSelectDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched != tree_ || event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  // Enter is consumed even when Choose refuses the node, so it does not go on to the dialog.
  Choose();
  return true;
}
