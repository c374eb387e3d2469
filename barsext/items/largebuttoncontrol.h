#pragma once
// The control of a large button: a button control under a name of its own.
#include "bars/controls/buttoncontrol.h"

class TbxBarLargeButtonControl : public TbxBarButtonControl {
  Q_OBJECT

 public:
  using TbxBarButtonControl::TbxBarButtonControl;
};
