#pragma once
// The "Select item" dialog of a tree-view combo: a copy of the drop-down's nodes in a tree of
// the drop-down's size, the node of the combo's text selected (else the first one current).
// A double click or Enter on a node that may be chosen, or OK, gives the combo that node's
// text. Sizable with AllowResizing; the tree's size is kept.
#include "barsext/items/selectdialog.h"

class TbxBarTreeView;
class TbxBarTreeViewCombo;

class TbxBarTreeSelectDialog : public TbxBarSelectDialog {
  Q_OBJECT

 public:
  explicit TbxBarTreeSelectDialog(TbxBarTreeViewCombo& combo);

  TbxBarTreeView& Tree() const { return *tree_; }
  // Runs the dialog; true when a node was chosen.
  bool Run();
  // The tree's size now.
  QSize TreeSize() const;
  // Chooses the tree's current node when it may be chosen, closing with OK.
  void Choose();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TbxBarTreeViewCombo& combo_;
  TbxBarTreeView* tree_;
};
