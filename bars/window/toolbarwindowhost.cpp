/*
 * Keeps the windows of the shown bars in a map keyed by the bar's address. CreateBarWindow enters
 * a window there, and the change calls look it up and do nothing for a bar without one. DockOf
 * chooses the dock and Place applies it, both for a new window and for a bar whose dock has
 * changed. The map holds QPointers, so a window deleted elsewhere reads as nullptr.
 */
#include "bars/window/toolbarwindowhost.h"

#include "bars/dock/dockcontrol.h"
#include "bars/model/bar.h"
#include "bars/model/manager.h"
#include "bars/window/toolbarcontrol.h"

TToolbarWindowHost::TToolbarWindowHost(TbxBarManager& manager, TDockFor dockFor)
    : manager_(&manager), dockFor_(std::move(dockFor)) {
  manager_->SetWindowHost(this);
}

// The manager is cleared only if this host is still the installed one, so a host set later stays
// in place.
TToolbarWindowHost::~TToolbarWindowHost() {
  // The manager may have gone first, with its form.
  if (!manager_.isNull() && manager_->WindowHost() == this) manager_->SetWindowHost(nullptr);
  for (auto& [bar, window] : windows_) delete window.data();
}

TbxBarControl* TToolbarWindowHost::WindowOf(const TbxBar& bar) const {
  const auto found = windows_.find(&bar);
  return found == windows_.end() ? nullptr : found->second.data();
}

void TToolbarWindowHost::CreateBarWindow(TbxBar& bar) {
  if (WindowOf(bar)) return;
  auto* window = new TbxBarControl(*manager_, bar);
  windows_[&bar] = window;
  Place(*window, bar);
  window->show();
}

void TToolbarWindowHost::DestroyBarWindow(TbxBar& bar) {
  // The pointer must be read before the erase. From then on WindowOf gives nullptr, so changes to
  // the bar no longer reach a window that waits for its deferred deletion.
  TbxBarControl* window = WindowOf(bar);
  windows_.erase(&bar);
  if (!window) return;
  window->Detach();
  if (manager_->IsDestroying())
    delete window;
  else
    window->deleteLater();
}

void TToolbarWindowHost::BarChanged(TbxBar& bar) {
  TbxBarControl* window = WindowOf(bar);
  if (!window) return;
  if (window->DockingStyle() != bar.DockingStyle() || window->DockControl() != DockOf(bar))
    Place(*window, bar);
  window->UpdateAlphaBlend();
  window->CaptionChanged();
}

void TToolbarWindowHost::BarLookChanged(TbxBar& bar) {
  if (TbxBarControl* window = WindowOf(bar)) window->LookChanged();
}

TbxDockControl* TToolbarWindowHost::DockOf(const TbxBar& bar) const {
  if (TbxDockControl* dock = bar.DockControl()) return dock;
  const TbxBarDockingStyle style = bar.DockingStyle();
  if (style == dsNone) return nullptr;
  // The dock control it last lay in, when that has the style.
  TbxDockControl* last = bar.DockedDockControl;
  return last && last->DockingStyle() == style ? last : dockFor_(style);
}

void TToolbarWindowHost::Place(TbxBarControl& window, TbxBar& bar) {
  TbxDockControl* dock = DockOf(bar);
  // Without a dock the window is told dsNone, whatever style the bar asks for, and then takes its
  // floating place.
  window.SetDockingState(dock ? bar.DockingStyle() : dsNone, dock);
  if (dock) return;
  window.move(bar.FloatLeft, bar.FloatTop);
  window.FitFloatingSize();
}
