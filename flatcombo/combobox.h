#pragma once
// The general flat combo box: entries with images and check marks, as the dialogs' root
// selectors use it.
#include "flatcombo/customcombobox.h"

class TbxfComboBox : public TbxfCustomComboBox {
 public:
  using TbxfCustomComboBox::TbxfCustomComboBox;
};
