#pragma once
// The control of a spin edit item: its editor lets through only the characters the item
// accepts, and Up, Down and the mouse wheel step the value in the editor.
#include "bars/controls/editcontrol.h"

class TbxBarSpinEdit;

class TbxBarSpinEditControl : public TbxBarEditControl {
  Q_OBJECT

 public:
  using TbxBarEditControl::TbxBarEditControl;
  TbxBarSpinEdit& SpinItem() const;

 protected:
  bool EditEvent(QEvent& event) override;
};
