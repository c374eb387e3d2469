#pragma once
// A combo item that drops down a tree and shows the chosen node's text. Setting Text selects the
// first node of that text ignoring case (depth first), or none while Text keeps the value; a
// node is chosen only when OnCanSelectNode allows it. The drop-down is at least 100 x 100. A
// click without an OnClick handler offers the nodes in the "Select item" dialog.
#include <QPersistentModelIndex>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "bars/items/edititems.h"

class TbxBarTreeDropDown;

// The tree of a tree-view combo (in its drop-down or its dialog); its nodes are read by their
// model indexes.
class TbxBarTreeView : public QTreeWidget {
  Q_OBJECT

 public:
  explicit TbxBarTreeView(QWidget* parent = nullptr);
  using QTreeWidget::indexFromItem;
  using QTreeWidget::itemFromIndex;
  // The first node of the text, ignoring case, depth first.
  QTreeWidgetItem* FindNode(const QString& text) const;
  // Selects the node; without one the first node becomes current, unselected. Scrolls to it.
  void ShowNode(QTreeWidgetItem* node);
  // Whether any node shows an image.
  bool HasImages() const;
  // The size node images are shown in.
  QSize ImageSize() const;
};

class TbxBarTreeViewCombo : public TCustombxBarCombo {
  Q_OBJECT

 public:
  explicit TbxBarTreeViewCombo(QObject* owner);
  ~TbxBarTreeViewCombo() override;
  const char* ClassName() const override { return "TbxBarTreeViewCombo"; }

  // The drop-down tree, which holds the nodes.
  TbxBarTreeView& Tree() const { return *tree_; }
  TbxBarTreeDropDown& DropDownWindow() const { return *dropDown_; }
  // Forgotten when the node is deleted.
  QTreeWidgetItem* SelectedNode() const;
  void SetSelectedNode(QTreeWidgetItem* node);
  // The first node of the text, ignoring case, depth first.
  QTreeWidgetItem* FindNode(const std::string& text) const;
  void SetText(const std::string& value) override;

  bool AllowResizing = true;
  bool ChooseByDblClick = true;
  bool FullExpand = false;
  // The value shows the chosen node's image before its text, while the nodes have images.
  bool ShowImageInEdit = true;
  int DropDownWidth() const { return dropDownWidth_; }
  void SetDropDownWidth(int value);
  int DropDownHeight() const { return dropDownHeight_; }
  void SetDropDownHeight(int value);

  std::function<void(TbxBarItem&, QTreeWidgetItem* node, bool& allow)> OnCanSelectNode;
  // Whether OnCanSelectNode lets the node be chosen.
  bool CanSelectNode(QTreeWidgetItem* node);
  // Chooses the tree's current node when it may be chosen; false when nothing was chosen.
  bool ChooseCurrentNode();

  QWidget* GetDropDownWindow() override;
  // The tree takes the bar's font and shows the node of the edited text, else the selected
  // node, else the first one.
  void DropDown(const TbxDropDownRequest& request) override;
  bool CheckKeyForDropDownWindow(TKeyCode key, TShiftState shift) const override;

 protected:
  void DoClick() override;

 private:
  void SelectedNodeChanged();
  // The open drop-down's selection shows in the editor.
  void TreeSelectionChanged();

  std::unique_ptr<TbxBarTreeDropDown> dropDown_;
  TbxBarTreeView* tree_;
  QPersistentModelIndex selectedNode_;
  bool synchronizing_ = false;
  int dropDownWidth_ = 200;
  int dropDownHeight_ = 150;
};
