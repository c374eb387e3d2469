/*
 * Filters the mouse events of one toolbar window and turns a drag on an edit control's edge into a
 * new link width. Begin records the fixed edge and grabs the mouse, Track follows the cursor, and
 * End gives everything back and may store the width. PaintFrame reaches the active resize through
 * the shared pointer, so the window's painting needs no reference to its watcher.
 */
#include "bars/customize/editwidthresize.h"

#include <QMouseEvent>
#include <algorithm>

#include "bars/controls/dragcursors.h"
#include "bars/controls/editcontrol.h"
#include "bars/customize/relayout.h"
#include "bars/items/itemnames.h"
#include "bars/model/link.h"
#include "bars/window/barcontrol.h"
#include "look/dc.h"

namespace {

constexpr int kEdgeWidth = 7;
constexpr int kFrameWidth = 2;

// The one resize running.
TEditWidthResize* running = nullptr;

}  // namespace

TEditWidthResize::TEditWidthResize(TCustombxBarControl& window)
    : QObject(&window), window_(window) {
  window.installEventFilter(this);
}

TEditWidthResize::~TEditWidthResize() {
  if (running == this) running = nullptr;
}

void TEditWidthResize::Watch(TCustombxBarControl& window) { new TEditWidthResize(window); }

TbxBarEditControl* TEditWidthResize::EdgeControl(QPoint p, bool& right) const {
  if (!window_.IsCustomizing() || window_.IsMenuWindow() || window_.IsVertical()) return nullptr;
  auto* control = dynamic_cast<TbxBarEditControl*>(window_.SelectedControl());
  if (!control) return nullptr;
  const TRect rect = window_.ControlRect(*control);
  if (!rect.Contains(p)) return nullptr;
  // For a control from 100 to 200 the right edge starts at 193 and the left one ends at 106. The
  // right edge is tested first, so it wins where the two overlap on a control narrower than 14
  // pixels.
  right = p.x() >= rect.Right - kEdgeWidth;
  return right || p.x() < rect.Left + kEdgeWidth ? control : nullptr;
}

void TEditWidthResize::ShowCursor(bool sizing) {
  if (sizing == sizingCursor_) return;
  sizingCursor_ = sizing;
  if (sizing)
    window_.setCursor(BarCursor(crbxBarEditSizing));
  else
    window_.unsetCursor();
}

void TEditWidthResize::Begin(TbxBarEditControl& control, bool right, int x) {
  const TRect rect = window_.ControlRect(control);
  control_ = &control;
  right_ = right;
  fixedEdge_ = right ? rect.Left : rect.Right;
  // Pressed at 196 on a right edge at 200, the offset is -4; with the cursor at 216 Track then
  // puts the edge at 220, without a jump at the start.
  grabOffset_ = x - (right ? rect.Right : rect.Left);
  newWidth_ = control.Link().Width();
  running = this;
  window_.grabMouse();
  window_.update(FrameRect().ToQRect());
}

// The caption's part does not change: a fixed edge at 100, a moving edge at 220 and a caption of
// 30 give an edit width of 90 before clamping.
void TEditWidthResize::Track(int x) {
  const int caption = control_->CaptionPartWidth();
  const int edge = x - grabOffset_;
  const int width = ClampEditItemWidth((right_ ? edge - fixedEdge_ : fixedEdge_ - edge) - caption);
  if (width == newWidth_) return;
  // FrameRect depends on newWidth_, so the old frame must be invalidated before the width changes
  // and the new one after it.
  window_.update(FrameRect().ToQRect());
  newWidth_ = width;
  window_.update(FrameRect().ToQRect());
}

void TEditWidthResize::End(bool store) {
  const QPointer<TbxBarEditControl> control = control_;
  // The frame's area is asked for first, since FrameRect is empty once control_ is cleared.
  // Clearing running before the mouse is released keeps an event sent meanwhile from ending the
  // resize again.
  window_.update(FrameRect().ToQRect());
  control_ = nullptr;
  running = nullptr;
  if (QWidget::mouseGrabber() == &window_) window_.releaseMouse();
  if (!control) return;
  if (store && newWidth_ != control->Link().Width()) {
    control->Link().SetUserWidth(newWidth_);
    RelayoutBarWindow(&window_);
  } else {
    control->Repaint();
  }
}

TRect TEditWidthResize::FrameRect() const {
  if (!control_) return {};
  const TRect rect = window_.ControlRect(*control_);
  const int width = control_->CaptionPartWidth() + newWidth_;
  return right_ ? TRect{fixedEdge_, rect.Top, fixedEdge_ + width, rect.Bottom}
                : TRect{fixedEdge_ - width, rect.Top, fixedEdge_, rect.Bottom};
}

void TEditWidthResize::PaintFrame(const TCustombxBarControl& window, TDC& dc) {
  if (!running || &running->window_ != &window || !running->control_) return;
  const TRect r = running->FrameRect();
  const int w = kFrameWidth;
  dc.InvertRect({r.Left, r.Top, r.Right, r.Top + w});
  dc.InvertRect({r.Left, r.Bottom - w, r.Right, r.Bottom});
  // The sides leave out the corners, which the top and bottom strips have already inverted.
  dc.InvertRect({r.Left, r.Top + w, r.Left + w, r.Bottom - w});
  dc.InvertRect({r.Right - w, r.Top + w, r.Right, r.Bottom - w});
}

bool TEditWidthResize::eventFilter(QObject*, QEvent* event) {
  const QEvent::Type type = event->type();
  // Tested on every event of the window, before anything uses control_, which may have been
  // destroyed during the drag.
  if (running == this &&
      (control_.isNull() || type == QEvent::Hide || QWidget::mouseGrabber() != &window_)) {
    End(false);
    return false;
  }
  if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress &&
      type != QEvent::MouseButtonRelease)
    return false;
  const auto& mouse = *static_cast<QMouseEvent*>(event);
  const QPoint p = mouse.position().toPoint();
  if (running == this) {
    if (type == QEvent::MouseMove) Track(p.x());
    if (type == QEvent::MouseButtonRelease && mouse.button() == Qt::LeftButton) End(true);
    return true;
  }
  bool right = false;
  TbxBarEditControl* control = EdgeControl(p, right);
  ShowCursor(control != nullptr);
  // A release goes on to the window even on an edge, so that a press it handled itself gets its
  // counterpart.
  if (!control || type == QEvent::MouseButtonRelease) return false;
  if (type == QEvent::MouseButtonPress) {
    if (mouse.button() != Qt::LeftButton) return false;
    Begin(*control, right, p.x());
  }
  // On the edge the window's own handling would take the cursor or start an item drag.
  return true;
}
