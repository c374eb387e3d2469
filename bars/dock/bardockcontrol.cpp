/*
 * Gives a dock its own alignment, colour and sunken border on top of the base dock. Colour and
 * border each have a flag that tells whether the dock's own value or the inherited one applies.
 * Setters store the value and then lay out, repaint or rebuild the docked toolbars, as the change
 * requires.
 */
#include "bars/dock/bardockcontrol.h"

#include <QLayout>
#include <optional>

#include "bars/dock/dockablebar.h"
#include "bars/dock/edgedocks.h"
#include "bars/model/lockupdate.h"

TbxBarDockControl::TbxBarDockControl(QWidget* parent) : TbxDockControl(parent) {}

void TbxBarDockControl::SetAlign(TbxBarDockAlign value) {
  if (value == align_) return;
  const TbxBarDockingStyle style = DockingStyleOfAlign(value);
  {
    // Optional because a dock may have no manager. The inner scope ends the lock before the layout
    // and repaint below.
    std::optional<TbxLockUpdate> lock;
    if (BarManager()) lock.emplace(*BarManager());
    for (int row = 0; row < RowCount(); ++row)
      for (int col = 0; col < ColumnCount(row); ++col) BarAt(row, col)->SetDockingStyle(style);
    align_ = value;
    SetDockingStyle(style);
    if (auto* layout =
            parentWidget() ? dynamic_cast<TAlignLayout*>(parentWidget()->layout()) : nullptr)
      layout->SetAlign(this, value == dalNone ? TAlign::None : LayoutAlignOf(style));
  }
  UpdateLayout();
  RepaintBarControls();
  if (parentWidget()) parentWidget()->update();
}

void TbxBarDockControl::SetSunkenBorder(bool value) {
  // Compares with the value in effect, so setting the inherited value again does not make it the
  // dock's own.
  if (value == GetSunkenBorder()) return;
  sunkenBorder_ = value;
  useOwnSunkenBorder_ = true;
  RecreateBars();
}

void TbxBarDockControl::SetUseOwnSunkenBorder(bool value) {
  if (value == useOwnSunkenBorder_) return;
  const bool old = GetSunkenBorder();
  // Starts from the value in effect, so switching the flag on changes nothing visible.
  if (value) sunkenBorder_ = old;
  useOwnSunkenBorder_ = value;
  if (GetSunkenBorder() != old) RecreateBars();
}

TColor TbxBarDockControl::Color() const {
  return parentColor_ ? WidgetColor(parentWidget()) : color_;
}

void TbxBarDockControl::SetColor(TColor value) {
  color_ = value;
  parentColor_ = false;
  // A colour set during loading is not claimed as own, so the manager's can still replace it.
  if (!Loading()) useOwnColor_ = true;
  ColorChanged();
}

void TbxBarDockControl::SetParentColor(bool value) {
  // Read before the flag changes: turning ParentColor off keeps the parent's present colour.
  color_ = Color();
  parentColor_ = value;
  if (!Loading()) useOwnColor_ = true;
  ColorChanged();
}

void TbxBarDockControl::SetUseOwnColor(bool value) {
  useOwnColor_ = value;
  if (!value) UpdateColor();
}

void TbxBarDockControl::UpdateAppearance() {
  TbxDockControl::UpdateAppearance();
  TakeManagersColor();
  RecreateBars();
}

void TbxBarDockControl::UpdateColor() {
  TakeManagersColor();
  ColorChanged();
}

void TbxBarDockControl::TakeManagersColor() {
  if (useOwnColor_) return;
  parentColor_ = !BarManager() || BarManager()->Docks().AutoDockColor();
  color_ = TbxDockControl::Color();
}

void TbxBarDockControl::ColorChanged() {
  // The base version on purpose: this class's own would take the manager's colour and rebuild the
  // toolbars.
  TbxDockControl::UpdateAppearance();
  RepaintBarControls();
}

bool TbxBarDockControl::Loading() const { return BarManager() && BarManager()->Bars().Loading; }

bool TbxBarDockControl::CanDock(const TbxDockableBar& window) const {
  // A window docked into a dock it contains would become its own ancestor.
  return TbxDockControl::CanDock(window) &&
         !const_cast<TbxDockableBar&>(window).Window().isAncestorOf(this);
}

int TbxBarDockControl::GetDockSize() const {
  // While loading, the dock's present thickness counts instead of one computed by the base.
  if (Loading()) return Vertical() ? ClientRect().width() : ClientRect().height();
  return TbxDockControl::GetDockSize();
}

bool TbxBarDockControl::GetSunkenBorder() const {
  return useOwnSunkenBorder_ ? sunkenBorder_ : TbxDockControl::GetSunkenBorder();
}

QWidget* TbxBarDockControl::GetDockForm() const {
  return parentWidget() ? window() : TbxDockControl::GetDockForm();
}
