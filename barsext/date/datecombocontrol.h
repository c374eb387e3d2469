#pragma once
// The control of a date combo: "+" and "-" typed in its editor step the date shown there by a
// day instead of being typed; the item's date changes when the user commits.
#include "bars/controls/combocontrol.h"

class TbxBarDateComboControl : public TCustombxBarComboControl {
  Q_OBJECT

 public:
  using TCustombxBarComboControl::TCustombxBarComboControl;

 protected:
  bool EditEvent(QEvent& event) override;
};
