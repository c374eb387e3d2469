/*
 * Collects from the painter the sizes that TToolbarFrame computes with. Floating and docked values
 * are both filled in, and the frame picks those that suit its state.
 */
#include "bars/window/toolbarframevalues.h"

#include "bars/paint/painter.h"

TToolbarFrameMetrics ToolbarFrameMetrics(const TbxBarItemControlPainter& painter,
                                         const TbxPaintedBar& bar, TbxBarDockingStyle style) {
  TToolbarFrameMetrics m;
  m.FrameWidth = painter.GetFloatingFrameWidth();
  m.FrameHeight = painter.GetFloatingFrameHeight();
  m.FrameExtra = painter.GetFloatingFrameExtra();
  m.TopExtra = painter.GetFloatingTopExtra();
  m.BottomExtra = painter.GetFloatingBottomExtra();
  m.CaptionHeight = painter.GetFloatingCaptionHeight();
  m.SmallCaptionHeight = painter.GetSmallCaptionHeight();
  m.CaptionButtonSize = painter.GetCaptionButtonSize();
  // Borders are asked for only when docked; a floating bar leaves them at their default.
  if (style != dsNone) {
    const QMargins borders = painter.GetDockedBarBorders(bar, style);
    // The rectangle holds four side widths, not corners: a right border of 3 is stored as Right =
    // 3.
    m.DockedBorders = {borders.left(), borders.top(), borders.right(), borders.bottom()};
  }
  m.GripSize = painter.GetGripAreaSize();
  m.GriplessIndent = painter.GetGriplessIndent();
  m.SizeGripIndent = painter.GetSizeGripIndent();
  m.SizeGripSize = painter.GetSizeGripSize(bar.Manager());
  return m;
}
