/*
 * Paints areas and one-pixel frames in a brush's colour or dither; frames are built from four
 * fills, so dithered ones work too.
 */
#include "bars/paint/brush.h"

void FillWithBrush(TDC& dc, const TRect& rect, const TbxBrush& brush) {
  if (brush.Kind == TbxBrush::bkDither)
    dc.FillDither(rect, SystemColor(COLOR_BTNHIGHLIGHT), SystemColor(COLOR_BTNFACE));
  else
    dc.FillRect(rect, brush.Color);
}

void FrameWithBrush(TDC& dc, const TRect& rect, const TbxBrush& brush) {
  if (rect.IsEmpty()) return;
  FillWithBrush(dc, {rect.Left, rect.Top, rect.Right, rect.Top + 1}, brush);
  FillWithBrush(dc, {rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom}, brush);
  // The sides leave out the top and bottom rows, which already cover the corners.
  FillWithBrush(dc, {rect.Left, rect.Top + 1, rect.Left + 1, rect.Bottom - 1}, brush);
  FillWithBrush(dc, {rect.Right - 1, rect.Top + 1, rect.Right, rect.Bottom - 1}, brush);
}
