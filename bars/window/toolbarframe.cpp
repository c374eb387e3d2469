/*
 * Cuts a window rectangle starting at (0, 0) into the parts of a toolbar frame. Client() takes off
 * the frame and caption or the borders and grip, and the grips, the floating frame area and the
 * non-client size follow from its result; the close button follows from Caption(). Nothing is
 * cached, so the parts always agree with the metrics and state given at construction.
 */
#include "bars/window/toolbarframe.h"

#include <algorithm>

TRect TToolbarFrame::Client() const {
  TRect r = Window();
  if (Floating()) {
    // With frame width and height 3, all extras 1 and a caption of 16, a 200 by 100 window has its
    // client area from (4, 20) to (196, 96).
    const int side = m_.FrameWidth + m_.FrameExtra;
    return {r.Left + side, r.Top + m_.FrameHeight + m_.CaptionHeight + m_.TopExtra, r.Right - side,
            r.Bottom - m_.FrameHeight - m_.BottomExtra};
  }
  if (s_.Border == bbsSingle) {
    r = {r.Left + m_.DockedBorders.Left, r.Top + m_.DockedBorders.Top,
         r.Right - m_.DockedBorders.Right, r.Bottom - m_.DockedBorders.Bottom};
    const int grip = s_.Gripless ? m_.GriplessIndent : m_.GripSize;
    if (IsVerticalStyle(s_.Style))
      r.Top += grip;
    else
      r.Left += grip;
  } else if (s_.InGripPosition) {
    r.Top += m_.SizeGripIndent;
    if (s_.SizeGripShown) r.Right -= m_.SizeGripSize.width();
  }
  return r;
}

TRect TToolbarFrame::Caption() const {
  if (!Floating()) return {};
  const TRect w = Window();
  const int top = w.Top + m_.FrameHeight;
  return {w.Left + m_.FrameWidth, top, w.Right - m_.FrameWidth, top + m_.CaptionHeight};
}

TRect TToolbarFrame::CloseButton() const {
  const TRect caption = Caption();
  if (caption.IsEmpty()) return {};
  const TRect square{caption.Right - m_.SmallCaptionHeight, caption.Top, caption.Right,
                     caption.Bottom};
  // The button never outgrows its square. Halving rounds down, so a 13 wide button in a 16 wide
  // square starts 1 pixel in.
  const int width = std::min(m_.CaptionButtonSize.width(), square.Width());
  const int height = std::min(m_.CaptionButtonSize.height(), square.Height());
  const int left = square.Left + (square.Width() - width) / 2;
  const int top = square.Top + (square.Height() - height) / 2;
  return {left, top, left + width, top + height};
}

TRect TToolbarFrame::Grip() const {
  if (Floating() || s_.Border != bbsSingle) return {};
  const TRect w = Window(), c = Client();
  // The strip reaches from the window's edge to the client area, so it includes the border on that
  // side.
  return IsVerticalStyle(s_.Style) ? TRect{w.Left, w.Top, w.Right, c.Top}
                                   : TRect{w.Left, w.Top, c.Left, w.Bottom};
}

TRect TToolbarFrame::SizeGrip() const {
  if (!s_.SizeGripShown || !s_.InGripPosition || Floating()) return {};
  const TRect c = Client();
  return {c.Right, c.Bottom - m_.SizeGripSize.height(), c.Right + m_.SizeGripSize.width(),
          c.Bottom};
}

TRect TToolbarFrame::FloatingFrameArea() const {
  const TRect c = Client();
  return {c.Left - m_.FrameExtra, c.Top - m_.TopExtra, c.Right + m_.FrameExtra,
          c.Bottom + m_.BottomExtra};
}

QSize TToolbarFrame::NonClientSize() const {
  // Client() insets by fixed amounts, so for windows large enough the difference does not depend
  // on the window's size.
  const TRect w = Window(), c = Client();
  return {w.Width() - c.Width(), w.Height() - c.Height()};
}
