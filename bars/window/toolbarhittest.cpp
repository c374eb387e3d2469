/*
 * Turns a point and a set of facts about the window into one hit code, in two passes. FrameHitCode
 * places the point by geometry alone; ToolbarHitCode then applies the bar's rules, through
 * DockedHitCode for a docked bar, or by its own tests and WithoutDiagonals for a floating one.
 * Nothing is stored between calls, so the same facts and point give the same code.
 */
#include "bars/window/toolbarhittest.h"

TbxHitCode FrameHitCode(const TToolbarHitFacts& f, QPoint p) {
  if (!f.Window.Contains(p)) return htNowhere;
  if (f.Client.Contains(p)) return htClient;
  if (!f.Floating) return htNowhere;
  const TRect& w = f.Window;
  const bool left = p.x() < w.Left + f.FrameWidth, right = p.x() >= w.Right - f.FrameWidth;
  const bool top = p.y() < w.Top + f.FrameHeight, bottom = p.y() >= w.Bottom - f.FrameHeight;
  // Inside the window but in neither the client nor the sizing frame, for example on the caption.
  // ToolbarHitCode tells this from a point outside by testing Window again.
  if (!left && !right && !top && !bottom) return htNowhere;
  const bool nearLeft = p.x() < w.Left + f.CornerReach,
             nearRight = p.x() >= w.Right - f.CornerReach;
  const bool nearTop = p.y() < w.Top + f.CornerReach,
             nearBottom = p.y() >= w.Bottom - f.CornerReach;
  // A corner needs the point on the frame and within CornerReach both ways. With a frame of 3 and
  // a reach of 20, (1, 10) in a window at the origin is htTopLeft here, and WithoutDiagonals makes
  // it htLeft because 10 is not below 3.
  if ((left || top) && nearLeft && nearTop) return htTopLeft;
  if ((right || top) && nearRight && nearTop) return htTopRight;
  if ((left || bottom) && nearLeft && nearBottom) return htBottomLeft;
  if ((right || bottom) && nearRight && nearBottom) return htBottomRight;
  if (left) return htLeft;
  if (right) return htRight;
  return top ? htTop : htBottom;
}

namespace {

TbxHitCode DockedHitCode(const TToolbarHitFacts& f, QPoint p, TbxHitCode hit) {
  if (hit == htClient && f.OnClickableControl) return htClient;
  if (hit != htClient && hit != htNowhere) return hit;
  const bool inClientQuadrant = p.x() >= f.Client.Left && p.y() >= f.Client.Top;
  if (inClientQuadrant &&
      (f.OnMark || f.OnMDIButton || (f.HasCloseButton && f.CloseButton.Contains(p))))
    return htClient;
  if (f.SizeGripShown && f.SizeGrip.Contains(p)) return htBottomRight;
  return htCaption;
}

// Floating toolbars are sized by one edge at a time: a corner counts as the edge it is nearest.
TbxHitCode WithoutDiagonals(const TToolbarHitFacts& f, QPoint p, TbxHitCode hit) {
  switch (hit) {
    case htTopLeft:
      return p.y() < f.Window.Top + f.FrameHeight ? htTop : htLeft;
    case htTopRight:
      return p.y() < f.Window.Top + f.FrameHeight ? htTop : htRight;
    case htBottomLeft:
      return p.y() >= f.Window.Bottom - f.FrameHeight ? htBottom : htLeft;
    case htBottomRight:
      return p.y() >= f.Window.Bottom - f.FrameHeight ? htBottom : htRight;
    default:
      return hit;
  }
}

}  // namespace

TbxHitCode ToolbarHitCode(const TToolbarHitFacts& f, QPoint p) {
  const TbxHitCode hit = FrameHitCode(f, p);
  if (!f.Floating) return DockedHitCode(f, p, hit);
  const bool onClose = f.HasCloseButton && f.CloseButton.Contains(p);
  if (hit == htNowhere && f.Window.Contains(p)) {
    // The mark is tested before the close button and wins where both contain the point; while
    // customizing it does not count.
    if (f.OnMark && !f.Customizing) return htClient;
    return onClose ? htClose : htCaption;
  }
  if (hit == htClient)
    return f.OnClickableControl || f.Customizing || f.OnMDIButton ? htClient : htCaption;
  return WithoutDiagonals(f, p, hit);
}
