#pragma once
// The control of a control container item's link: measured by the hosted widget, it shows the
// widget over its rectangle when painted. In quick customization it is measured as a captioned
// entry and hosts nothing, and painted as one; without a widget it is measured by the item's name.
#include "bars/controls/itemcontrol.h"

class TbxBarControlContainerItem;

class TbxBarControlContainerControl : public TbxBarItemControl {
  Q_OBJECT

 public:
  explicit TbxBarControlContainerControl(TbxBarItemLink& link);
  ~TbxBarControlContainerControl() override;

  TbxBarControlContainerItem& Container() const;
  // Not in quick customization, and the item has a widget.
  bool MayHostControl() const;
  bool HasShownHostedControl() const { return shown_; }

  void ParentHandleDestroying() override;
  void ParentVisibleChanged(bool visible) override;
  bool CanClickItem() const override { return IsInQuickCustomization(); }
  bool CloseSubMenuOnClick() const override { return IsInQuickCustomization(); }
  bool CanStartDrag() const override { return IsInQuickCustomization(); }
  bool CanSelect() const override { return IsInQuickCustomization(); }
  int GetHeight() const override;
  int GetWidth() const override;
  void Paint(TDC& dc, const TRect& rect, TbxPaintType type) override;

 private:
  // In quick customization: a captioned entry with the item's glyph, not the widget.
  void PaintAsEntry(TDC& dc, const TRect& rect, TbxPaintType type);
  // Places the host window over the link's rectangle and shows the widget in it.
  void ShowHostedControl();
  bool HostedHere() const;

  bool shown_ = false;
};
