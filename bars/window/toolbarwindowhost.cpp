#include "bars/window/toolbarwindowhost.h"

#include "bars/bar.h"
#include "bars/dock/dockcontrol.h"
#include "bars/manager.h"
#include "bars/window/toolbarcontrol.h"

TToolbarWindowHost::TToolbarWindowHost(TbxBarManager& manager, TDockFor dockFor)
    : manager_(manager), dockFor_(std::move(dockFor)) {
  manager_.SetWindowHost(this);
}

TToolbarWindowHost::~TToolbarWindowHost() {
  if (manager_.WindowHost() == this) manager_.SetWindowHost(nullptr);
  for (auto& [bar, window] : windows_) delete window.data();
}

TbxBarControl* TToolbarWindowHost::WindowOf(const TbxBar& bar) const {
  const auto found = windows_.find(&bar);
  return found == windows_.end() ? nullptr : found->second.data();
}

void TToolbarWindowHost::CreateBarWindow(TbxBar& bar) {
  if (WindowOf(bar)) return;
  auto* window = new TbxBarControl(manager_, bar);
  windows_[&bar] = window;
  Place(*window, bar);
  window->show();
}

void TToolbarWindowHost::DestroyBarWindow(TbxBar& bar) {
  TbxBarControl* window = WindowOf(bar);
  windows_.erase(&bar);
  if (!window) return;
  window->Detach();
  if (manager_.IsDestroying())
    delete window;
  else
    window->deleteLater();
}

void TToolbarWindowHost::BarChanged(TbxBar& bar) {
  TbxBarControl* window = WindowOf(bar);
  if (!window) return;
  if (window->DockingStyle() != bar.DockingStyle()) Place(*window, bar);
  window->UpdateAlphaBlend();
}

void TToolbarWindowHost::Place(TbxBarControl& window, TbxBar& bar) {
  const TbxBarDockingStyle style = bar.DockingStyle();
  TbxDockControl* dock = nullptr;
  if (style != dsNone)
    dock = bar.DockedDockControl && bar.DockedDockControl->DockingStyle() == style
               ? bar.DockedDockControl
               : dockFor_(style);
  window.SetDockingState(dock ? style : dsNone, dock);
  if (dock) return;
  window.move(bar.FloatLeft, bar.FloatTop);
  window.FitFloatingSize();
}
