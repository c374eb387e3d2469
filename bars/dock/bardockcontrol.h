#pragma once
// A dock placed on any parent (as on the tag palette's sheets): its alignment decides its
// docking style, it may keep its own colour and sunken border, it refuses bars whose window
// holds it, and it is 0 pixels thick without rows. Without its own colour it follows the
// manager's dock colour as the edge docks do.
#include "bars/dock/dockalign.h"
#include "bars/dock/dockcontrol.h"

class TbxBarDockControl : public TbxDockControl {
  Q_OBJECT

 public:
  explicit TbxBarDockControl(QWidget* parent);

  TbxBarDockAlign Align() const { return align_; }
  // Docked toolbars take the new style under the manager's redraw lock, then re-lay out.
  void SetAlign(TbxBarDockAlign value);
  bool SunkenBorder() const { return GetSunkenBorder(); }
  void SetSunkenBorder(bool value);
  bool UseOwnSunkenBorder() const { return useOwnSunkenBorder_; }
  void SetUseOwnSunkenBorder(bool value);
  // The parent's colour while ParentColor is set, else its Color. Setting either (outside the
  // loading of the bar layout) makes the colour its own; dropping UseOwnColor takes the
  // manager's again.
  TColor Color() const override;
  void SetColor(TColor value);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool value);
  bool UseOwnColor() const { return useOwnColor_; }
  void SetUseOwnColor(bool value);

  // Also takes the manager's colour (unless it has its own) and rebuilds the toolbars' frames.
  void UpdateAppearance() override;
  void UpdateColor() override;

  bool CanDock(const TbxDockableBar& window) const override;
  int GetDockSize() const override;
  bool GetSunkenBorder() const override;
  QWidget* GetDockForm() const override;

 private:
  // Unless the colour is its own: ParentColor and Color as the manager gives them.
  void TakeManagersColor();
  // Repaints the dock and its toolbars in the new colour.
  void ColorChanged();
  bool Loading() const;

  TbxBarDockAlign align_ = dalTop;
  TColor color_ = clBtnFace;
  bool parentColor_ = true;
  bool useOwnColor_ = false;
  bool sunkenBorder_ = false;
  bool useOwnSunkenBorder_ = false;
};
