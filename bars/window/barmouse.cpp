/*
 * Turns the mouse events of a bar window into selection, presses, clicks and customizing drags. A
 * press selects the control and may capture the mouse; moves then track whether the pointer is
 * still over it, and the release clicks it and closes the menus. While customizing, a press
 * instead starts a pending drag, which becomes a real one only beyond the system drag distance.
 * Both kinds of press share the grab that EndCapture gives up. Points arrive in client coordinates
 * and get ClientOrigin added where window coordinates are needed.
 */
#include "bars/window/barmouse.h"

#include "bars/customize/customizingpopup.h"
#include "bars/model/link.h"
#include "bars/model/manager.h"
#include "bars/window/barchain.h"
#include "bars/window/barcontrol.h"
#include "bars/window/eventpointer.h"
#include "platform/core/restoreonthrow.h"
#include "platform/style/sysmetrics.h"

void TbxBarMouse::ApplyDoubleClickStyle() {
  doubleClicks_ =
      window_.BarManager().Look().GetEffectiveStyle() != bmsStandard || window_.IsCustomizing();
}

void TbxBarMouse::EndMouseLeaveTracking() {
  if (!mouseLeaveTracked_) return;
  // Cleared before the call, so that a nested call returns at once and no member is touched after
  // user code.
  mouseLeaveTracked_ = false;
  window_.MouseLeave();
}

void TbxBarMouse::EndCapture() {
  const bool hadCapture = capturedControl_ || dragPending_;
  capturedControl_ = nullptr;
  dragPending_ = false;
  dragLink_ = nullptr;
  // The grab is released only if this window holds it, so another widget's grab is left alone.
  if (hadCapture && QWidget::mouseGrabber() == &window_) window_.releaseMouse();
}

bool TbxBarMouse::IsMouseMoveIgnored(QPoint) const {
  // A move event without real movement, such as one at the position NoteCursorPos recorded, must
  // not change the selection.
  return window_.IsCustomizing() || PointerPos() == lastMousePos_;
}

void TbxBarMouse::NoteCursorPos() { lastMousePos_ = PointerPos(); }

void TbxBarMouse::SetSizeAllCursor(bool on) {
  if (on)
    window_.setCursor(Qt::SizeAllCursor);
  else
    window_.unsetCursor();
}

void TbxBarMouse::ForwardToEditor(TbxBarItemControl* control, QEvent::Type type, QPoint p) const {
  const QPoint window = p + window_.ClientOrigin();
  // Only points outside the edit rectangle are passed on, and only while the control is editing.
  if (control && control->IsWindowControl() && control->IsEditing() &&
      !control->GetEditRect().Contains(window))
    control->EditorMouse(type, window);
}

void TbxBarMouse::LeftButtonDown(QPoint p) {
  TbxBarItemLinks* links = window_.ItemLinks();
  if (ignoreNextMouseUp_ || !links || links->CanVisibleItemCount() == 0) return;
  TbxBarItemControl* control = window_.ItemAtPoint(p);
  if (window_.IsCustomizing()) {
    CustomizingPress(control, p);
    return;
  }
  if (!control || !control->GetEnabled()) return;
  const QPointer<TCustombxBarControl> self(&window_);
  const QPointer<TbxBarItemControl> pressed(control);
  window_.SelectItemControl(control);
  if (!SurvivedUserCode(self) || !pressed) return;
  control->ControlPress(true);
  // The press may have destroyed the control or moved it to another window; capturing it here
  // would then be wrong.
  if (!SurvivedUserCode(self) || !pressed || &control->Parent() != &window_) return;
  if (!window_.IsMenuWindow() && control->NeedsMouseCapture()) {
    capturedControl_ = control;
    capturedInside_ = true;
    window_.grabMouse();
    window_.RepaintControl(*control);
  }
  ForwardToEditor(control, QEvent::MouseButtonPress, p);
}

void TbxBarMouse::CustomizingPress(TbxBarItemControl* control, QPoint p) {
  if (control && !control->BelongsToLinkManager()) return;
  const QPointer<TCustombxBarControl> self(&window_);
  const QPointer<TbxBarItemControl> pressed(control);
  if (control && control == window_.SelectedControl()) {
    if (control->Active())
      control->ControlInactivate(true);
    else
      control->ControlActivate(true);
    if (!SurvivedUserCode(self) || !pressed) return;
    window_.RepaintControl(*control);
  }
  window_.ActivateItemControl(control);
  // A press on empty space ends here, because pressed is null: it changes the activation but
  // starts no drag.
  if (!SurvivedUserCode(self) || !pressed) return;
  dragStartPoint_ = p;
  dragLink_ = &control->Link();
  dragPending_ = true;
  window_.grabMouse();
}

void TbxBarMouse::MouseMove(QPoint p) {
  if (capturedControl_) {
    const bool inside = window_.GetItemRect(capturedControl_).Contains(p);
    if (inside != capturedInside_) {
      capturedInside_ = inside;
      window_.RepaintControl(*capturedControl_);
    }
  }
  if (dragPending_) {
    const QSize drag(sysmetrics::GetSystemMetrics(SM_CXDRAG),
                     sysmetrics::GetSystemMetrics(SM_CYDRAG));
    // The rectangle is centred on the press. With a drag size of 4 by 4 and a press at (50, 50) it
    // covers 48 to 51 each way, so a move to x = 52 starts the drag.
    const QRect still(dragStartPoint_ - QPoint(drag.width() / 2, drag.height() / 2), drag);
    if (still.contains(p)) return;
    // Copied first, since EndCapture clears dragLink_.
    const TbxBarItemLink* link = dragLink_;
    EndCapture();
    const QPointer<TCustombxBarControl> self(&window_);
    if (TbxBarItemControl* active = window_.SelectedControl(); active && active->Active())
      active->ControlInactivate(true);
    if (SurvivedUserCode(self)) emit self->ItemDragStarted(link);
    return;
  }
  const TRect client{0, 0, window_.ClientRect().Width(), window_.ClientRect().Height()};
  if (!client.Contains(p) || IsMouseMoveIgnored(p)) return;
  lastMousePos_ = PointerPos();
  TbxBarItemControl* control = window_.ItemAtPoint(p);
  TbxBarItemControl* selected = window_.SelectedControl();
  const bool editing = selected && selected->IsWindowControl() && selected->IsEditing();
  // When another window heads the chain, the cursor is left as it is.
  if (!ActiveBarControl() || ActiveBarControl() == &window_) {
    const bool overEdit = control && control->IsWindowControl() &&
                          (!editing || control == selected) &&
                          control->GetEditRect().Contains(p + window_.ClientOrigin());
    if (overEdit)
      window_.setCursor(Qt::IBeamCursor);
    else
      window_.unsetCursor();
  }
  if (editing) return;
  if (!mouseLeaveTracked_) {
    BeginMouseLeaveTracking();
    if (control && control == selected) window_.RepaintControl(*control);
  }
  if (control && !control->CanSelect()) control = nullptr;
  if (capturedControl_) return;
  // A toolbar in menu mode keeps its selection while the pointer crosses a gap, and so does an
  // item whose sub-menu is open.
  if (!control && window_.Active() && !window_.IsMenuWindow()) return;
  if (!control && selected && selected->GetOpenedSubMenu()) return;
  window_.ActivateItemControl(control);
}

void TbxBarMouse::LeftButtonUp(QPoint p) {
  if (ignoreNextMouseUp_) {
    ignoreNextMouseUp_ = false;
    return;
  }
  if (dragPending_) {
    EndCapture();
    return;
  }
  // Remembered before EndCapture clears it. The capture ends before the click, which may run user
  // code.
  const bool captured = capturedControl_ != nullptr;
  if (captured) EndCapture();
  const QPointer<TCustombxBarControl> self(&window_);
  // A captured press ends menu mode, also when the click throws.
  const TRestoreOnThrow leaveMenuMode([&] {
    if (captured && SurvivedUserCode(self)) self->HideAll();
  });
  const TRect client{0, 0, window_.ClientRect().Width(), window_.ClientRect().Height()};
  if (client.Contains(p) && window_.Active() && !window_.IsCustomizing()) {
    TbxBarItemControl* control = window_.ItemAtPoint(p);
    TbxBarItemControl* selected = window_.SelectedControl();
    // A click needs the release over the selected, enabled control; releasing elsewhere after a
    // captured press only closes the menus.
    if (control && control == selected && control->GetEnabled()) {
      if (control->IsWindowControl() && control->IsEditing())
        control->EditorMouse(QEvent::MouseButtonRelease, p + window_.ClientOrigin());
      control->ControlClick();
    } else if (control && control != selected && !control->GetEnabled() &&
               !window_.IsMenuWindow() && !captured) {
      window_.HideAll();
    }
  }
  if (captured && SurvivedUserCode(self)) self->HideAll();
}

void TbxBarMouse::RightButtonDown(QPoint p) {
  if (!window_.IsCustomizing()) return;
  const QPointer<TCustombxBarControl> self(&window_);
  if (TbxBarItemControl* selected = window_.SelectedControl(); selected && selected->Active()) {
    selected->ControlInactivate(true);
    if (!SurvivedUserCode(self)) return;
  }
  // Looked up after the inactivation, whose user code may have changed the controls.
  TbxBarItemControl* control = window_.ItemAtPoint(p);
  if (!control) return;
  const QPointer<TbxBarItemControl> clicked(control);
  window_.SelectItemControl(control);
  if (SurvivedUserCode(self) && clicked)
    TbxBarCustomizingPopup::ShowFor(window_.BarManager(), control->Link(),
                                    window_.mapToGlobal(p + window_.ClientOrigin()));
}

void TbxBarMouse::MouseLeave() {
  const QPointer<TCustombxBarControl> self(&window_);
  // Only the hot mark is reset; an open one (2) stays when the mouse leaves.
  if (window_.MarkState() == 1) {
    window_.SetMarkState(0);
    if (!SurvivedUserCode(self)) return;
  }
  if (window_.MenuMode().ChildSubMenu() || window_.IsCustomizing() || capturedControl_) return;
  window_.ActivateItemControl(nullptr);
}
