#include "bars/window/toolbarframevalues.h"

#include "bars/paint/painter.h"

TToolbarFrameMetrics ToolbarFrameMetrics(const TbxBarItemControlPainter& painter,
                                         const TbxPaintedBar& bar) {
  TToolbarFrameMetrics m;
  m.FrameWidth = painter.GetFloatingFrameWidth();
  m.FrameHeight = painter.GetFloatingFrameHeight();
  m.FrameExtra = painter.GetFloatingFrameExtra();
  m.TopExtra = painter.GetFloatingTopExtra();
  m.BottomExtra = painter.GetFloatingBottomExtra();
  m.CaptionHeight = painter.GetFloatingCaptionHeight();
  m.SmallCaptionHeight = painter.GetSmallCaptionHeight();
  m.CaptionButtonSize = painter.GetCaptionButtonSize();
  m.DockedBorders = {2, 2, 2, 2};
  m.GripSize = painter.GetGripAreaSize();
  m.GriplessIndent = painter.GetGriplessIndent();
  m.SizeGripIndent = painter.GetSizeGripIndent();
  m.SizeGripSize = painter.GetSizeGripSize(bar.Manager());
  return m;
}
