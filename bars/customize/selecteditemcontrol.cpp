// The manager's one selected item control.
#include <QPointer>

#include "bars/controls/itemcontrol.h"
#include "bars/customize/itemdrag.h"
#include "bars/model/manager.h"
#include "bars/window/barchain.h"
#include "bars/window/barcontrol.h"

namespace {

// Null for no control, for a parent that is no bar window and for a window no longer alive.
TCustombxBarControl* WindowOf(const TbxBarItemControl* control) {
  auto* window = control ? dynamic_cast<TCustombxBarControl*>(&control->Parent()) : nullptr;
  return window && IsBarControlAlive(window) ? window : nullptr;
}

}  // namespace

TbxBarItemControl* TbxBarManager::SelectedItemControl() const {
  return selectedItemControl_.data();
}

void TbxBarManager::SetSelectedItemControl(TbxBarItemControl* control) {
  const QPointer<TbxBarItemControl> previous = selectedItemControl_;
  if (control == previous) return;
  // Stored before the previous window is touched, so code run from there already sees the new
  // selection.
  selectedItemControl_ = control;
  TCustombxBarControl* previousWindow = WindowOf(previous.data());
  // Outside customizing the change ends here, without deselecting or repainting.
  if (!customizing_ || !previousWindow) return;
  TCustombxBarControl* window = WindowOf(control);
  // A menu opened from the previous window keeps its opener selected.
  if (window != previousWindow && !previousWindow->MenuMode().IsParentOf(window))
    previousWindow->SelectItemControl(nullptr);
  // Tested again because deselecting may have destroyed the control.
  if (previous && !TbxItemDrag::Running()) previous->Repaint();
}
