/*
 * Computes window rectangles from client sizes: the frame is taken off before the callback is
 * asked and added again to its answer. Both functions end by moving the result down to the top
 * limit.
 */
#include "bars/window/floatingresize.h"

namespace {

TRect BelowTopLimit(TRect r) {
  return r.Top < kFloatingTopLimit ? r.Offset(0, kFloatingTopLimit - r.Top) : r;
}

}  // namespace

TRect SnapFloatingResize(const TRect& proposed, const TRect& current, TbxHitCode edge,
                         TBarSize nonClient, const TClientSizeFor& sizeForWidth,
                         const TClientSizeFor& sizeForHeight) {
  TRect r = proposed;
  switch (edge) {
    case htLeft:
    case htRight: {
      // The edge opposite the dragged one stays. With a frame of 10, a proposal from 0 to 110 asks
      // for 100; an answer of 92 puts a dragged left edge at 8.
      const TBarSize size = sizeForWidth(proposed.Width() - nonClient.Width);
      if (edge == htLeft)
        r.Left = r.Right - size.Width - nonClient.Width;
      else
        r.Right = r.Left + size.Width + nonClient.Width;
      r.Bottom = r.Top + size.Height + nonClient.Height;
      break;
    }
    case htTop:
    case htBottom: {
      const TBarSize size = sizeForHeight(proposed.Height() - nonClient.Height);
      r.Right = r.Left + size.Width + nonClient.Width;
      if (edge == htTop)
        r.Top = r.Bottom - size.Height - nonClient.Height;
      else
        r.Bottom = r.Top + size.Height + nonClient.Height;
      break;
    }
    default:
      r = current;
  }
  return BelowTopLimit(r);
}

TRect KeepFloatingOnWorkArea(const TRect& window, const TRect& work) {
  TRect r = window;
  // A window from -150 to -50 beside a work area starting at 0 moves to 0 to 100; one partly
  // inside stays.
  if (r.Right <= work.Left) r = r.Offset(work.Left - r.Left, 0);
  if (r.Bottom <= work.Top) r = r.Offset(0, work.Top - r.Top);
  if (r.Left >= work.Right) r = r.Offset(work.Right - r.Width() - r.Left, 0);
  if (r.Top >= work.Bottom) r = r.Offset(0, work.Bottom - r.Height() - r.Top);
  return BelowTopLimit(r);
}
