/*
 * Paints the border and size band of a drop-down window in a fixed order and reports the clickable
 * areas. The border is drawn first; a sizable window then gets a separator row, grip, close button
 * and face fill inside a nested clip. The look supplies border colour, band height and the two
 * button painters through a parts record, so the layout is shared between looks. The corner number
 * steers everything: bit 0 means right, bit 1 means bottom.
 */
#include "bars/paint/dropdownframe.h"

#include <algorithm>

#include "bars/paint/drawing.h"
#include "look/sizegrip.h"
#include "platform/style/sysmetrics.h"

namespace {

using sysmetrics::GetSystemMetrics;

bool AtRight(int corner) { return (corner & 1) != 0; }
bool AtBottom(int corner) { return (corner & 2) != 0; }

}  // namespace

// A table is needed because the Win32 codes skip 15 (HTBOTTOM) between the top and bottom corners;
// a corner outside 0 to 3 is clamped to the nearest one.
int HitTestCodeOfCorner(int corner) {
  constexpr int codes[] = {13, 14, 16, 17};
  return codes[std::clamp(corner, 0, 3)];
}

// Gives the larger of size + 1 and scroll + 3, so both buttons fit: 18 and 17 give 20, 22 and 17
// give 23. The result includes the separator row.
int GetDropDownBandHeight() {
  const int size = GetSystemMetrics(SM_CYSIZE), scroll = GetSystemMetrics(SM_CYHSCROLL);
  return scroll + 2 < size ? size + 1 : scroll + 3;
}

// Both comparisons are strict, so equal bottom edges count as a top corner.
int GetDropDownCorner(const TRect& edit, const TRect& dropDown) {
  return (edit.Bottom < dropDown.Bottom ? 2 : 0) + (edit.Left < dropDown.Right ? 1 : 0);
}

TRect DrawDropDownSizeGrip(TDC& dc, const TRect& band, int corner) {
  TRect grip = band;
  const int w = GetSystemMetrics(SM_CXVSCROLL), h = GetSystemMetrics(SM_CYHSCROLL);
  if (AtRight(corner))
    grip.Left = grip.Right - w;
  else
    grip.Right = grip.Left + w;
  if (AtBottom(corner))
    grip.Top = grip.Bottom - h;
  else
    grip.Bottom = grip.Top + h;
  // The two outer sides of the grip become two-pixel face strips and the image fills the rest, 15
  // by 15 for a 17 by 17 grip. The whole grip is returned, strips included, because the caller
  // excludes it from the later face fill.
  TRect glyph = grip;
  if (AtRight(corner)) {
    dc.FillRect({glyph.Right - 2, glyph.Top, glyph.Right, glyph.Bottom}, clBtnFace);
    glyph.Right -= 2;
  } else {
    dc.FillRect({glyph.Left, glyph.Top, glyph.Left + 2, glyph.Bottom}, clBtnFace);
    glyph.Left += 2;
  }
  if (AtBottom(corner)) {
    dc.FillRect({glyph.Left, glyph.Bottom - 2, glyph.Right, glyph.Bottom}, clBtnFace);
    glyph.Bottom -= 2;
  } else {
    dc.FillRect({glyph.Left, glyph.Top, glyph.Right, glyph.Top + 2}, clBtnFace);
    glyph.Top += 2;
  }
  if (!glyph.IsEmpty())
    dc.DrawImage(glyph.Left, glyph.Top, ClassicSizeGrip({glyph.Width(), glyph.Height()}, corner));
  return grip;
}

TRect DrawDropDownCloseButton(TDC& dc, const TRect& band, bool hot, bool pressed, bool flat,
                              int corner) {
  const int s = GetSystemMetrics(SM_CXSIZE);
  TRect button = band;
  if (AtRight(corner))
    button.Right = button.Left + s;
  else
    button.Left = button.Right - s;
  // With s = 18 and a bottom band from 0 to 19, Top is 1 and Bottom 20; after the inset the button
  // spans 3 to 18.
  button.Top = (band.Top + band.Bottom - s - 1) / 2 + (AtBottom(corner) ? 1 : 0);
  button.Bottom = button.Top + s + 1;
  button = button.Inflated(-1, -2);
  if (hot && !flat)
    dc.DrawEdge(button, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
  else
    dc.FrameRect(button, clBtnFace);
  dc.FrameRect(button.Inflated(-1, -1), clBtnFace);
  // The clip keeps the face that DrawCaptionControl paints off the two rings just drawn.
  dc.SaveClip();
  dc.IntersectClip(button.Inflated(-2, -2));
  TRect glyph = button;
  if (s != 22) glyph.Top += 1;
  DrawCaptionControl(dc, glyph, cgClose, pressed && !flat, true, false);
  dc.RestoreClip();
  return button;
}

namespace {

// The band inside the border, its separator row, the grip, the close button and the face.
TbxDropDownFrameHits DrawBand(TDC& dc, const TbxDropDownFrame& frame,
                              const TbxDropDownParts& parts) {
  const int b = frame.Border, h = parts.BandHeight;
  TRect band = frame.Window.Inflated(-b, -b);
  int separator;
  // The band has h - 1 rows and the separator takes the remaining one: with h = 20 and an inner
  // bottom of 199, the band starts at 180 and the separator is row 179.
  if (AtBottom(frame.Corner)) {
    band.Top = band.Bottom - h + 1;
    separator = band.Top - 1;
  } else {
    band.Bottom = band.Top + h - 1;
    separator = band.Bottom;
  }
  dc.FillRect({band.Left, separator, band.Right, separator + 1}, parts.Border);
  TbxDropDownFrameHits hits;
  dc.SaveClip();
  const TRect grip = parts.Grip(dc, band, frame.Corner);
  // Each button is excluded once drawn, so the face fill below covers just the rest of the band.
  // Filling without these exclusions would wipe out both buttons.
  dc.ExcludeClip(grip);
  hits.Grip = grip.Inflated(2, 2);
  hits.Grip.Top = std::max(hits.Grip.Top, band.Top);
  hits.Grip.Bottom = std::min(hits.Grip.Bottom, band.Bottom);
  hits.Close = parts.Close(dc, band, frame.CloseHot || frame.CloseDown,
                           frame.CloseHot && frame.CloseDown, frame.Flat, frame.Corner);
  dc.ExcludeClip(hits.Close);
  dc.FillRect(band, clBtnFace);
  dc.RestoreClip();
  if (AtBottom(frame.Corner) && frame.BothScrollBars)
    dc.FillRect({band.Right - GetSystemMetrics(SM_CXVSCROLL),
                 separator - GetSystemMetrics(SM_CYHSCROLL), band.Right, separator},
                clBtnFace);
  return hits;
}

}  // namespace

TbxDropDownParts ClassicDropDownParts(bool flat) {
  return {flat ? clBtnShadow : clWindowFrame, GetDropDownBandHeight(), DrawDropDownSizeGrip,
          DrawDropDownCloseButton};
}

TbxDropDownFrameHits DrawDropDownFrameWith(TDC& dc, const TbxDropDownFrame& frame,
                                           const TbxDropDownParts& parts) {
  if (frame.Window.IsEmpty()) return {};
  dc.FrameRect(frame.Window, parts.Border);
  if (!frame.Sizable) return {};
  // A window smaller than its band would otherwise be painted outside its own rectangle.
  dc.SaveClip();
  dc.IntersectClip(frame.Window);
  const TbxDropDownFrameHits hits = DrawBand(dc, frame, parts);
  dc.RestoreClip();
  return hits;
}

TbxDropDownFrameHits DrawDropDownFrame(TDC& dc, const TbxDropDownFrame& frame) {
  return DrawDropDownFrameWith(dc, frame, ClassicDropDownParts(frame.Flat));
}
