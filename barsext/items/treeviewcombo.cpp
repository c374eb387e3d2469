/*
 * Keeps a combo's text and one node of its drop-down tree in step, in both directions. A text set
 * from outside looks up its node, while a chosen node goes through SelectedNodeChanged, which
 * writes the node's text with that lookup switched off. Opening the drop-down first makes the
 * matching node current; moves in the open tree then change only the editor's text, until
 * ChooseCurrentNode makes the choice. The chosen node is held as a persistent index, which turns
 * invalid when the node is deleted.
 */
#include "barsext/items/treeviewcombo.h"

#include <algorithm>

#include "bars/model/link.h"
#include "barsext/items/treedropdown.h"
#include "barsext/items/treeselectdialog.h"
#include "platform/text/wintext.h"

namespace {

// The node itself is tried before its children, so with A holding B and a later top-level B, the
// inner B is found.
QTreeWidgetItem* FindBelow(QTreeWidgetItem* node, const QString& text) {
  if (node->text(0).compare(text, Qt::CaseInsensitive) == 0) return node;
  for (int i = 0; i < node->childCount(); ++i)
    if (QTreeWidgetItem* found = FindBelow(node->child(i), text)) return found;
  return nullptr;
}

}  // namespace

TbxBarTreeView::TbxBarTreeView(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setFrameShape(QFrame::NoFrame);
}

// Members are built in declaration order, so dropDown_ must stay declared before tree_, which
// points into it.
TbxBarTreeViewCombo::TbxBarTreeViewCombo(QObject* owner)
    : TCustombxBarCombo(owner),
      dropDown_(std::make_unique<TbxBarTreeDropDown>(*this)),
      tree_(&dropDown_->Tree()) {
  tree_->resize(dropDownWidth_, dropDownHeight_);
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { TreeSelectionChanged(); });
}

QTreeWidgetItem* TbxBarTreeViewCombo::SelectedNode() const {
  return selectedNode_.isValid() ? tree_->itemFromIndex(selectedNode_) : nullptr;
}

TbxBarTreeViewCombo::~TbxBarTreeViewCombo() = default;

QTreeWidgetItem* TbxBarTreeView::FindNode(const QString& text) const {
  for (int i = 0; i < topLevelItemCount(); ++i)
    if (QTreeWidgetItem* found = FindBelow(topLevelItem(i), text)) return found;
  return nullptr;
}

void TbxBarTreeView::ShowNode(QTreeWidgetItem* node) {
  if (node) {
    setCurrentItem(node);
  } else if (topLevelItemCount() > 0) {
    // An earlier selection has to be cleared separately, as NoUpdate moves the current index
    // without touching the selection.
    clearSelection();
    selectionModel()->setCurrentIndex(indexFromItem(topLevelItem(0)),
                                      QItemSelectionModel::NoUpdate);
  }
  if (currentItem()) scrollToItem(currentItem());
}

bool TbxBarTreeView::HasImages() const {
  for (QTreeWidgetItemIterator it(const_cast<TbxBarTreeView*>(this)); *it; ++it)
    if (!(*it)->icon(0).isNull()) return true;
  return false;
}

QSize TbxBarTreeView::ImageSize() const {
  const QSize size = iconSize();
  return size.isValid() ? size : QSize(16, 16);
}

QTreeWidgetItem* TbxBarTreeViewCombo::FindNode(const std::string& text) const {
  return tree_->FindNode(wintext::ToQt(text));
}

void TbxBarTreeViewCombo::SetText(const std::string& value) {
  if (value == Text()) return;
  // Skipped while SelectedNodeChanged runs: with two nodes named Red, looking up the text of the
  // second would select the first. Without a match the index is invalid and SelectedNode() gives
  // null.
  if (!synchronizing_) selectedNode_ = tree_->indexFromItem(FindNode(value));
  TCustombxBarCombo::SetText(value);
}

void TbxBarTreeViewCombo::SetSelectedNode(QTreeWidgetItem* node) {
  if (node == SelectedNode()) return;
  selectedNode_ = tree_->indexFromItem(node);
  SelectedNodeChanged();
}

void TbxBarTreeViewCombo::SelectedNodeChanged() {
  synchronizing_ = true;
  QTreeWidgetItem* node = SelectedNode();
  const std::string text = node ? wintext::FromQt(node->text(0)) : "";
  // SetText returns early on an equal text, so going from one Red to the other needs the direct
  // call of Change().
  if (text != Text())
    SetText(text);
  else
    Change();
  synchronizing_ = false;
  RepaintLinks();
}

void TbxBarTreeViewCombo::SetDropDownWidth(int value) {
  dropDownWidth_ = std::max(value, 100);
  tree_->resize(dropDownWidth_, dropDownHeight_);
}

void TbxBarTreeViewCombo::SetDropDownHeight(int value) {
  dropDownHeight_ = std::max(value, 100);
  tree_->resize(dropDownWidth_, dropDownHeight_);
}

bool TbxBarTreeViewCombo::CanSelectNode(QTreeWidgetItem* node) {
  bool allow = true;
  if (OnCanSelectNode) OnCanSelectNode(*this, node, allow);
  return allow;
}

bool TbxBarTreeViewCombo::ChooseCurrentNode() {
  if (!tree_->currentItem() || !CanSelectNode(tree_->currentItem())) return false;
  // The result is true even when this node was chosen already and SetSelectedNode changes nothing.
  SetSelectedNode(tree_->currentItem());
  return true;
}

QWidget* TbxBarTreeViewCombo::GetDropDownWindow() {
  QWidget* window = TCustombxBarCombo::GetDropDownWindow();
  return window ? window : dropDown_.get();
}

void TbxBarTreeViewCombo::DropDown(const TbxDropDownRequest& request) {
  if (GetDropDownWindow() != dropDown_.get()) {
    TCustombxBarCombo::DropDown(request);
    return;
  }
  TbxBarItemLink* link = GetActiveLink();
  if (link && link->Control()) tree_->setFont(link->Control()->Parent().Font());
  if (FullExpand) tree_->expandAll();
  QTreeWidgetItem* node = SelectedNode();
  const std::string edited = GetCurText();
  if (edited != Text()) node = FindNode(edited);
  tree_->ShowNode(node);
  // Below the edit (or beside it in menus) the grip takes the far corner.
  const TRect edit = request.Beside
                         ? TRect{request.Pos.x() - request.Link.Width, request.Pos.y(),
                                 request.Pos.x(), request.Pos.y() + request.Link.Height}
                         : TRect{request.Pos.x(), request.Pos.y() - request.Link.Height,
                                 request.Pos.x() + request.EditPartWidth, request.Pos.y()};
  dropDown_->Prepare(dcBottomRight);
  TCustombxBarCombo::DropDown(request);
  // The corner depends on where the window ended up, so it is worked out after the base call. With
  // Pos (10, 50), a link 20 high and an edit part 120 wide, the edit is (10, 30) to (130, 50).
  dropDown_->Prepare(GetDropDownCorner(edit, TRect::FromQRect(dropDown_->geometry())));
}

bool TbxBarTreeViewCombo::CheckKeyForDropDownWindow(TKeyCode key, TShiftState shift) const {
  return key == VK_RETURN || TCustombxBarCombo::CheckKeyForDropDownWindow(key, shift);
}

void TbxBarTreeViewCombo::TreeSelectionChanged() {
  // ShowNode also changes the current node while the drop-down is still closed; without this test
  // that could overwrite the edited text.
  if (!dropDown_->isVisible() || !GetActiveLink()) return;
  QTreeWidgetItem* node = tree_->currentItem();
  if (node) SetCurText(wintext::FromQt(node->text(0)));
}

void TbxBarTreeViewCombo::DoClick() {
  TCustombxBarCombo::DoClick();
  if (OnClick || ReadOnly) return;
  TbxBarTreeSelectDialog dialog(*this);
  if (!dialog.Run()) return;
  // Reached only when a node was chosen, so a cancelled dialog leaves the size alone.
  SetDropDownWidth(dialog.TreeSize().width());
  SetDropDownHeight(dialog.TreeSize().height());
}
