#pragma once
// The control of a colour combo: its value with the colour's swatch and, with
// ShowCustomColorButton, a button at its right (18 pixels at a height of 22) that asks for a
// custom colour starting from the colour shown; Ctrl+Enter in the editor does the same. The
// control shows highlighted while that button is pressed.
#include "bars/controls/combolistcontrol.h"

class TbxBarColorCombo;

class TbxBarColorComboControl : public TbxBarComboControl {
  Q_OBJECT

 public:
  using TbxBarComboControl::TbxBarComboControl;
  TbxBarColorCombo& ColorCombo() const;

  // The custom-colour button's inner rectangle in the bar window, as last painted; empty
  // without one.
  TRect CustomButtonRect() const { return customButtonRect_; }
  bool CustomButtonPressed() const { return pressed_; }
  // The custom-colour button's action: the shown colour captured, the dialog run.
  void CustomColorClick();

  bool IsHighlighted() const override;
  void Paint(TDC& dc, const TRect& rect, TbxPaintType type) override;

 protected:
  bool EditEvent(QEvent& event) override;
  void DrawValue(TDC& dc, const TRect& rect) const override;

 private:
  void SetPressed(bool value);

  TRect customButtonRect_;
  bool pressed_ = false;
};
