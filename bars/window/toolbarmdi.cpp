// The buttons of a maximized MDI child on the main menu bar, or the main menu's own close button:
// their room in the layout, their places, painting, and the mouse on them. A press on an enabled
// button (outside customizing) marks it pressed and hot; it stays hot while the mouse is over
// it, and a release over it minimizes, restores or closes the child, or fires the manager's
// OnCloseButtonClick.
#include <QMdiSubWindow>
#include <QRegion>

#include "bars/mdi/mdibuttons.h"
#include "bars/model/bar.h"
#include "bars/model/link.h"
#include "bars/model/links.h"
#include "bars/model/manager.h"
#include "bars/paint/painter.h"
#include "bars/window/toolbarcontrol.h"
#include "bars/window/toolbarmdibuttons.h"
#include "platform/style/sysmetrics.h"

void TbxBarControl::CalcMetrics() {
  TCustombxBarControl::CalcMetrics();
  mdiButtonSize_ = {sysmetrics::GetSystemMetrics(SM_CXMENUSIZE) - 2,
                    sysmetrics::GetSystemMetrics(SM_CYMENUSIZE) - 4};
}

bool TbxBarControl::HasMDIButtons() const {
  return bar_.IsMainMenu() && MDIButtonsChild(BarManager());
}

bool TbxBarControl::HasLoneCloseButton() const {
  return bar_.IsMainMenu() && BarManager().ShowCloseButton() && !HasMDIButtons();
}

bool TbxBarControl::MDIButtonEnabled(int kind) const {
  const QMdiSubWindow* child = bar_.IsMainMenu() ? MDIButtonsChild(BarManager()) : nullptr;
  if (child) return CanPressMDIButton(*child, kind);
  return kind == mbClose && HasLoneCloseButton();
}

TBarSize TbxBarControl::MDIButtonsCloseArea() const {
  const bool lone = HasLoneCloseButton();
  return lone || HasMDIButtons() ? MDIButtonsArea(mdiButtonSize_, IsVertical(), lone) : TBarSize{};
}

TRect TbxBarControl::GetMDIButtonRect(int index) const {
  const bool lone = HasLoneCloseButton();
  if ((!lone && !HasMDIButtons()) || index < 0 || index >= kMDIButtonCount) return {};
  const TRect client = ClientRect();
  TMDIButtonsFrame frame;
  frame.LoneClose = lone;
  frame.Vertical = IsVertical();
  frame.Wraps = Wraps();
  frame.Client = {client.Width(), client.Height()};
  frame.MarkWidth = MarkShown() && DockingStyle() != dsNone ? TToolbarLayout::kMarkWidth : 0;
  frame.Button = mdiButtonSize_;
  // The last laid out link ends the last line.
  const TbxBarItemLinks* links = ItemLinks();
  for (int i = links ? links->VisibleItemCount() - 1 : -1; i >= 0 && !frame.HasLastLine; --i) {
    const TRect r = GetItemRect(links->VisibleItems(i)->Control());
    if (r.IsEmpty()) continue;
    frame.HasLastLine = true;
    frame.LastLineStart = frame.Vertical ? client.Width() - r.Right : r.Top;
    frame.LastLineThickness = frame.Vertical ? r.Width() : r.Height();
    frame.LastLineEnd = frame.Vertical ? r.Bottom : r.Right;
  }
  return MDIButtonRect(frame, index);
}

int TbxBarControl::MDIButtonAt(QPoint windowPoint) const {
  const QPoint p = windowPoint - ClientOrigin();
  for (int i = 0; i < kMDIButtonCount; ++i)
    if (GetMDIButtonRect(i).Contains(p)) return i;
  return -1;
}

void TbxBarControl::SetMDIButtonState(int hot, int pressed) {
  if (hot == mdiHot_ && pressed == mdiPressed_) return;
  mdiHot_ = hot;
  mdiPressed_ = pressed;
  const QPoint origin = ClientOrigin();
  for (int i = 0; i < kMDIButtonCount; ++i)
    update(GetMDIButtonRect(i).Offset(origin.x(), origin.y()).ToQRect());
}

bool TbxBarControl::MDIPress(QPoint windowPoint) {
  const int button = MDIButtonAt(windowPoint);
  if (button < 0) return false;
  HideAll();
  if (!IsCustomizing() && MDIButtonEnabled(button)) SetMDIButtonState(button, button);
  return true;
}

bool TbxBarControl::MDIMove(QPoint windowPoint) {
  const int button = MDIButtonAt(windowPoint);
  if (mdiPressed_ >= 0) {
    SetMDIButtonState(button == mdiPressed_ ? button : -1, mdiPressed_);
    return true;
  }
  const bool tracks = !Active() && !IsCustomizing() && button >= 0 && MDIButtonEnabled(button);
  SetMDIButtonState(tracks ? button : -1, -1);
  return false;
}

bool TbxBarControl::MDIRelease(QPoint windowPoint) {
  if (mdiPressed_ < 0) return false;
  const int button = mdiPressed_;
  const bool onButton = MDIButtonAt(windowPoint) == button;
  SetMDIButtonState(-1, -1);
  if (!onButton) return true;
  TbxBarManager& manager = BarManager();
  // The child's new state takes the buttons away, and the event may close the form: nothing
  // of this window is used afterwards.
  if (QMdiSubWindow* child = MDIButtonsChild(manager))
    ClickMDIButton(*child, button);
  else if (manager.Events.OnCloseButtonClick)
    manager.Events.OnCloseButtonClick(manager);
  return true;
}

void TbxBarControl::PaintMDIButtons(TDC& dc, QRegion& background) {
  const QPoint origin = ClientOrigin();
  for (int i = 0; i < kMDIButtonCount; ++i) {
    const TRect place = GetMDIButtonRect(i);
    if (place.IsEmpty()) continue;
    const TRect rect = place.Offset(origin.x(), origin.y());
    Painter().DrawMDIButton(PaintedBar(), i, mdiHot_ == i, mdiPressed_ == i, dc, rect);
    background -= QRegion(rect.ToQRect());
  }
}
