#pragma once
// Keyboard navigation of a bar or menu window while a chain of windows in menu mode exists: the
// arrows (turned on vertical bars), Home and End, Tab, Ctrl+Tab to the neighbour bar, the items'
// accelerators, and Alt or F10 closing the chain.
#include <vector>

#include "platform/keys/keycodes.h"

class TbxBarItemControl;
class TbxBarItemLink;
class TCustombxBarControl;

class TbxBarKeyboard {
 public:
  explicit TbxBarKeyboard(TCustombxBarControl& window) : window_(window) {}

  // Moves the selection; leaves in `key` what the window handles itself (0 for nothing), the
  // arrows remapped to a toolbar's direction.
  void KeyDown(TKeyCode& key, TShiftState shift);

 private:
  // The selectable control `step` places from the selected one (wrapping), or the first or last.
  TbxBarItemControl* NeighbourControl(int step) const;
  TbxBarItemControl* EndControl(bool last) const;
  // The next link after `start` whose accelerator matches the key.
  TbxBarItemLink* FindLinkByAccel(TKeyCode key, TShiftState shift, TbxBarItemLink* start) const;
  void SelectByAccelerator(TKeyCode key, TShiftState shift);
  void MoveToNeighbourBar(bool forward);

  TCustombxBarControl& window_;
};
