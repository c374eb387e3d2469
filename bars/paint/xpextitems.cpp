// The themed look's drawing of the extended items: the theme's spin buttons and progress bar,
// and the colour button as a toolbar button face.
#include "bars/paint/themeparts.h"
#include "bars/paint/xppainter.h"
#include "platform/core/muldiv.h"

TRect TbxBarItemControlXPPainter::DrawColorComboButton(const TbxPaintedItem& item, TDC& dc,
                                                       const TRect& rect, bool selected,
                                                       bool pressed) const {
  const TbxBrush brush = item.Bar().BarBrush();
  // The item frame takes the outermost pixel of rect; the button face then goes inside it.
  DrawItemFrame(item, dc, rect, brush, false);
  const TRect inner = rect.Inflated(-1, -1);
  TbxGlyphState state;
  state.NoGlyph = true;
  state.Selected = selected;
  state.Pressed = pressed;
  // Passing ptHorizontal keeps DrawGlyphFrame out of its menu row branch although NoGlyph is set.
  DrawGlyphFrame(item, dc, brush, true, inner, ptHorizontal, state);
  // The dots' size is a seventh of the width, and their row ends two such units above the bottom.
  // An inner width of 35 gives d = 5 and a row from Bottom - 15 to Bottom - 10; below 7, d is 0
  // and the row is empty.
  const int d = inner.Width() / 7;
  const TRect row = ShiftPressedContainerContent(
      {inner.Left, inner.Bottom - 3 * d, inner.Right, inner.Bottom - 2 * d}, pressed);
  DrawColorButtonDots(item, dc, row, d, clBtnText);
  // Returned unshifted even while pressed; only the row of dots has moved.
  return inner;
}

void TbxBarItemControlXPPainter::DrawSpinButton(const TbxPaintedItem& item, TDC& dc,
                                                const TRect& rect,
                                                const TbxSpinButton& button) const {
  const TRect face = SpinButtonFace(rect, button, 1);
  // The bar background goes first, as a theme part can be partly transparent.
  DrawItemBackground(item, dc, face, item.Bar().BarBrush(), false);
  // Disabled wins over everything. Otherwise only the button that PressedKind names leaves state
  // 1, for 3 while pressed and 2 when not, so its partner keeps the normal face.
  int state = 1;
  if (!item.Enabled())
    state = 4;
  else if (button.Kind == button.PressedKind)
    state = button.Pressed ? 3 : 2;
  DrawThemePart(dc, tcSpin, button.Kind == 1 ? SPNP_UP : SPNP_DOWN, state, face);
}

void TbxBarItemControlXPPainter::DrawProgressBar(const TbxPaintedItem& item, TDC& dc,
                                                 const TRect& rect,
                                                 const TbxProgressBar& bar) const {
  const int barPart = bar.Vertical ? PP_BARVERT : PP_BAR;
  DrawItemBackground(item, dc, rect, item.Bar().BarBrush(), false);
  DrawThemePart(dc, tcProgress, barPart, 0, rect);
  // Measured inside the theme's content margins, so the filled part doesn't paint over the bar's
  // border.
  TRect filled = ThemeContentRect(tcProgress, barPart, 0, rect);
  const int extent = bar.Vertical ? filled.Height() : filled.Width();
  // Scales the progress to pixels: an extent of 200 with Min 0, Max 50 and Position 20 gives 80.
  // At Min the length is 0 and only the empty bar shows.
  const int length = MulDiv(extent, bar.Position - bar.Min, bar.Max - bar.Min);
  if (length <= 0) return;
  if (bar.Vertical)
    filled.Bottom = filled.Top + length;
  else
    filled.Right = filled.Left + length;
  if (bar.Solid)
    dc.FillRect(filled, bar.Color);
  else
    DrawThemePart(dc, tcProgress, bar.Vertical ? PP_CHUNKVERT : PP_CHUNK, 0, filled);
}
