#pragma once
// The control of a tree-view combo: its value shows the node the open tree has selected while
// it is edited, else the chosen node, with the node's image before the text when the combo
// shows images in its edit part and the nodes have images; it is then at least as high as the
// images and 6 pixels (except on rotated bars).
#include "bars/controls/combocontrol.h"

class TbxBarTreeViewCombo;

class TbxBarTreeViewComboControl : public TCustombxBarComboControl {
  Q_OBJECT

 public:
  using TCustombxBarComboControl::TCustombxBarComboControl;
  TbxBarTreeViewCombo& TreeCombo() const;
  int GetHeight() const override;

 protected:
  std::string ValueText() const override;
  void DrawValue(TDC& dc, const TRect& rect) const override;

 private:
  bool ShowsImages() const;
};
