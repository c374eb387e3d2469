#pragma once
// The control of an image combo: its value drawn with the entry's image, and at least as high
// as the images and 6 pixels (except on rotated bars).
#include "bars/controls/combolistcontrol.h"

class TbxBarImageComboControl : public TbxBarComboControl {
  Q_OBJECT

 public:
  using TbxBarComboControl::TbxBarComboControl;
  int GetHeight() const override;

 protected:
  void DrawValue(TDC& dc, const TRect& rect) const override;
};
