#pragma once
// The control of a combo item: an edit control with a drop-down button at its right. F4,
// Alt+Up and Alt+Down in the editor and presses on the button open and close the item's
// drop-down; while it is open the keys the item names go to the drop-down instead.
#include "bars/controls/editcontrol.h"

class TCustombxBarCombo;

class TCustombxBarComboControl : public TbxBarEditControl {
  Q_OBJECT

 public:
  using TbxBarEditControl::TbxBarEditControl;
  ~TCustombxBarComboControl() override;

  TCustombxBarCombo& Combo() const;
  bool DroppedDown() const { return droppedDown_; }
  // Opens or closes the drop-down; a read-only combo never opens.
  virtual void SetDroppedDown(bool value);
  // The drop-down button, in the bar window's coordinates, as last painted.
  TRect ButtonRect() const { return buttonRect_; }
  bool HidesEditor() const override;

  void ControlInactivate(bool immediate) override;
  TbxTextColors GetTextColors(bool selected, bool enabled, bool down) const override;
  void Paint(TDC& dc, const TRect& rect, TbxPaintType type) override;

 protected:
  bool EditEvent(QEvent& event) override;

 private:
  bool ComboKeyEvent(QKeyEvent& event);
  void ComboMouseEvent(QMouseEvent& event);

  TRect buttonRect_;
  bool droppedAtMouseDown_ = false;
  bool droppedDown_ = false;
};
