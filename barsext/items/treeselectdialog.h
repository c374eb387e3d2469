#pragma once
// The "Select item" dialog of a tree-view combo: a copy of the drop-down's nodes in a tree of
// the drop-down's size, the node of the combo's text selected (else the first one current),
// and OK and Cancel at its right. A double click or Enter on a node that may be chosen, or OK,
// gives the combo that node's text. Sizeable with AllowResizing; the tree's size is kept.
#include <QDialog>

class QPushButton;
class TbxBarTreeView;
class TbxBarTreeViewCombo;
class QTreeWidgetItem;

class TbxBarTreeSelectDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TbxBarTreeSelectDialog(TbxBarTreeViewCombo& combo);

  TbxBarTreeView& Tree() const { return *tree_; }
  QPushButton& OkButton() const { return *ok_; }
  QPushButton& CancelButton() const { return *cancel_; }
  // Runs the dialog through the desktop services; true when a node was chosen.
  bool Run();
  // The tree's size now.
  QSize TreeSize() const;
  // Chooses the tree's current node when it may be chosen, closing with OK.
  void Choose();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The tree at (M, M) filling the client area less the button column, the buttons beside it.
  void Arrange();

  TbxBarTreeViewCombo& combo_;
  TbxBarTreeView* tree_;
  QPushButton* ok_;
  QPushButton* cancel_;
  // Button width and height and the margin, from the font.
  int buttonWidth_ = 0, buttonHeight_ = 0, margin_ = 0;
};
