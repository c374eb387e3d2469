#pragma once
// The controls of the colour, image and tree-view combos: the framework's combo controls under
// names of their own, so that the item registry tells them apart.
#include "bars/controls/combocontrol.h"
#include "bars/controls/combolistcontrol.h"

class TbxBarColorComboControl : public TbxBarComboControl {
  Q_OBJECT

 public:
  using TbxBarComboControl::TbxBarComboControl;
};

class TbxBarImageComboControl : public TbxBarComboControl {
  Q_OBJECT

 public:
  using TbxBarComboControl::TbxBarComboControl;
};

class TbxBarTreeViewComboControl : public TCustombxBarComboControl {
  Q_OBJECT

 public:
  using TCustombxBarComboControl::TCustombxBarComboControl;
};
