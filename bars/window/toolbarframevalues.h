#pragma once
// The painter's values behind a toolbar window's frame: for the window's own geometry and for
// the bar's frame sizes that the layout and the docks ask for.
#include "bars/window/barwindows.h"
#include "bars/window/toolbarframe.h"

class TbxBarItemControlPainter;
class TbxPaintedBar;

// Docked borders are those of `style`.
TToolbarFrameMetrics ToolbarFrameMetrics(const TbxBarItemControlPainter& painter,
                                         const TbxPaintedBar& bar, TbxBarDockingStyle style);

class TToolbarFrameValues : public TbxBarFramePainter {
 public:
  explicit TToolbarFrameValues(const TToolbarFrameMetrics& metrics) : m_(metrics) {}
  int FloatingFrameOuter() const override { return m_.FrameWidth; }
  int FloatingFrameInner() const override { return m_.FrameExtra; }
  int FloatingCaptionAndBorders() const override {
    return m_.CaptionHeight + m_.TopExtra + m_.BottomExtra;
  }
  int DockedBorderWidth(bool) const override {
    return m_.DockedBorders.Left + m_.DockedBorders.Right;
  }
  int DockedBorderHeight(bool) const override {
    return m_.DockedBorders.Top + m_.DockedBorders.Bottom;
  }
  int GripSize() const override { return m_.GripSize; }
  int NotDockingGripSize() const override { return m_.GriplessIndent; }
  int SizeGripWidth() const override { return m_.SizeGripSize.width(); }
  int SizeGripHeight() const override { return m_.SizeGripSize.height(); }

 private:
  TToolbarFrameMetrics m_;
};
