#pragma once
// The drop-down of a tree-view combo: a popup window round the combo's tree, framed by the
// painter's drop-down frame, with the size grip and the close button in a band on the side away
// from the edit when the combo allows resizing. The tree has the keys while it shows: Enter, a
// double click on a node (a click without ChooseByDblClick) choose the current node; Escape, F4
// and Alt+Up/Down close. The grip resizes the tree (at least 100 x 100); the close button closes
// the menus. The tree has the focus within the popup, so that it draws its selection as
// focused.
#include <QWidget>

#include "look/dc.h"

class TbxBarTreeViewCombo;
class TbxBarTreeView;
class TbxBarItemControlPainter;

class TbxBarTreeDropDown : public QWidget {
  Q_OBJECT

 public:
  explicit TbxBarTreeDropDown(TbxBarTreeViewCombo& combo);

  TbxBarTreeView& Tree() const { return *tree_; }
  // Sized round a tree of the combo's drop-down size, for the grip at `corner` (dcTopLeft ...).
  void Prepare(int corner);
  int Corner() const { return corner_; }
  // The frame's buttons as last painted, in window coordinates; empty when not sizable.
  TRect CloseRect() const { return closeRect_; }
  TRect GripRect() const { return gripRect_; }
  // The chosen node goes to the combo, when it may be chosen: the menus close first.
  void Choose();
  // Closes the drop-down as the user would (Escape).
  void CloseUp();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  const TbxBarItemControlPainter& Painter() const;
  bool Sizable() const;
  // The tree's place inside the frame.
  TRect ClientRect() const;
  // Places the tree and finds the frame's buttons.
  void Layout();
  void PaintFrame(TDC& dc);
  bool TreeKey(QKeyEvent& key);
  void SetCloseState(bool hot, bool down);

  TbxBarTreeViewCombo& combo_;
  TbxBarTreeView* tree_;
  int corner_ = 3;
  TRect closeRect_, gripRect_;
  bool closeHot_ = false;
  bool closeDown_ = false;
  // Resizing by the grip: where the press was and the window's geometry then.
  bool sizing_ = false;
  QPoint sizeStart_;
  QRect startGeometry_;
};
