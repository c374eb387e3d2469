#pragma once
// The dock controls of a manager: every one in the order they came (kept by the docks), the
// form's four edge docks by their style (nullptr while not made), and the look they share.
#include <vector>

#include "bars/model/types.h"
#include "platform/style/color.h"

class TbxBarManager;
class TbxDockControl;

class TbxBarManagerDocks {
 public:
  explicit TbxBarManagerDocks(TbxBarManager& manager) : manager_(manager) {}

  std::vector<TbxDockControl*> DockControls;
  TbxDockControl* EdgeDocks[5] = {};
  TbxDockControl* EdgeDock(TbxBarDockingStyle style) const { return EdgeDocks[style]; }
  unsigned NotDocking = 0;  // bit (1 << style) per style refused at the form's edges

  // The docks' sunken edge; a change has every dock compute its bars' frames and layout anew.
  bool SunkenBorder() const { return sunkenBorder_; }
  void SetSunkenBorder(bool value);
  // The docks' colour: the owner form's while AutoDockColor is on (read then, DockColor gives
  // the form's); setting a colour turns it off. Every dock control takes the change.
  bool AutoDockColor() const { return autoDockColor_; }
  void SetAutoDockColor(bool value);
  TColor DockColor() const;
  void SetDockColor(TColor value);

 private:
  TbxBarManager& manager_;
  bool sunkenBorder_ = false;
  bool autoDockColor_ = true;
  TColor dockColor_ = clBtnFace;
};
