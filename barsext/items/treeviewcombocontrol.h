#pragma once
// The control of a tree-view combo: while it is edited its value shows the text of the node the
// open tree has selected.
#include "bars/controls/combocontrol.h"

class TbxBarTreeViewComboControl : public TCustombxBarComboControl {
  Q_OBJECT

 public:
  using TCustombxBarComboControl::TCustombxBarComboControl;

 protected:
  std::string ValueText() const override;
};
