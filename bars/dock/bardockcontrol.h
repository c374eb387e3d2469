#pragma once
// A dock placed on any parent (as on the tag palette's sheets): its alignment decides its
// docking style, it may keep its own sunken border, it refuses bars whose window
// holds it, and it is 0 pixels thick without rows.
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

  bool CanDock(const TbxDockableBar& window) const override;
  int GetDockSize() const override;
  bool GetSunkenBorder() const override;
  QWidget* GetDockForm() const override;

 private:
  TbxBarDockAlign align_ = dalTop;
  bool sunkenBorder_ = false;
  bool useOwnSunkenBorder_ = false;
};
