/*
 * Passes changes of the docks' shared look on to every registered dock control and works out their
 * common colour.
 */
#include "bars/model/managerdocks.h"

#include "bars/dock/dockcontrol.h"
#include "bars/model/manager.h"

void TbxBarManagerDocks::SetSunkenBorder(bool value) {
  if (value == sunkenBorder_) return;
  sunkenBorder_ = value;
  for (TbxDockControl* dock : DockControls) dock->RecreateBars();
}

void TbxBarManagerDocks::SetAutoDockColor(bool value) {
  autoDockColor_ = value;
  for (TbxDockControl* dock : DockControls) dock->UpdateColor();
}

TColor TbxBarManagerDocks::DockColor() const {
  return autoDockColor_ ? TbxDockControl::WidgetColor(manager_.OwnerForm()) : dockColor_;
}

void TbxBarManagerDocks::SetDockColor(TColor value) {
  dockColor_ = value;
  // SetAutoDockColor has no equality check, so a second colour set while it is already off still
  // reaches the docks.
  SetAutoDockColor(false);
}
