#pragma once
// The control of a spin edit item: the up (1) and down (2) buttons at its right, drawn by the
// painter; its editor lets through only the characters the item accepts, and Up, Down, the
// mouse wheel and presses on the buttons step the value in the editor. A held button repeats
// while the pointer stays on it.
#include "bars/controls/editcontrol.h"
#include "barsext/items/spinrepeat.h"

class TbxBarSpinEdit;

class TbxBarSpinEditControl : public TbxBarEditControl {
  Q_OBJECT

 public:
  explicit TbxBarSpinEditControl(TbxBarItemLink& link);
  TbxBarSpinEdit& SpinItem() const;

  // The buttons' width for a control `height` high; the buttons show only while the control is
  // more than twice as wide.
  static int ButtonsWidth(int height);
  // The buttons' rectangle in the bar window, as last painted; empty without buttons.
  TRect ButtonsRect() const { return buttonsRect_; }
  // The button (1, 2) under a point of the bar window, 0 for none or a read-only item.
  int HitTest(QPoint pos) const;
  int PressedButton() const { return pressedButton_; }
  bool DrawnPressed() const { return drawnPressed_; }

  void Paint(TDC& dc, const TRect& rect, TbxPaintType type) override;

 protected:
  bool EditEvent(QEvent& event) override;

 private:
  bool SpinKeyEvent(const QKeyEvent& key);
  void SpinMouseEvent(const QMouseEvent& mouse);
  void SetPressed(int button, bool drawn);
  void StopRepeat();

  TbxSpinRepeat repeat_;
  TRect buttonsRect_;
  int pressedButton_ = 0;
  bool drawnPressed_ = false;
};
