#pragma once
// The control of the system-menu item: the MDI child's window icon at the small-icon size, which
// opens the child's system menu; a double click closes the child, as on a window icon.
#include "bars/controls/subitemcontrol.h"

class TSystemMenuSubItemControl : public TbxBarSubItemControl {
  Q_OBJECT

 public:
  using TbxBarSubItemControl::TbxBarSubItemControl;

  bool BelongsToLinkManager() const override { return false; }
  bool CanSelect() const override;
  void DblClick() override;
  int GetHeight() const override;
  int GetWidth() const override;
  bool QueryBarPainter() const override { return false; }
  bool IsSubMenuControl() const override { return false; }
  void Paint(TDC& dc, const TRect& rect, TbxPaintType type) override;
  bool WantsDblClick() const override { return true; }
};
