/*
 * Draws header, footer, filter button and tab edges with DrawEdge or plain fills, plus single
 * pixels where cells meet or corners are cut. Rectangles are half-open, so Right - 1 and Bottom -
 * 1 are the last pixels inside.
 */
#include "look/lfthreedpainter.h"

void TlkThreeDLookAndFeelPainter::PaintHeaderFrame(TlkPaintCanvas& c, const TRect& r,
                                                   unsigned neighbours, unsigned) const {
  c.DrawEdge(r, false, false);
  // These pixels overwrite parts of the edge just drawn, so they must follow DrawEdge; they break
  // the vertical line near its ends towards a neighbour.
  if (neighbours & BF_LEFT) {
    c.SetPixel(r.Left, r.Top + 1, clBtnFace);
    c.SetPixel(r.Left, r.Bottom - 2, clBtnFace);
  }
  if (neighbours & BF_RIGHT) {
    c.SetPixel(r.Right - 1, r.Top, clBtnHighlight);
    c.SetPixel(r.Right - 1, r.Top + 1, clBtnFace);
    c.SetPixel(r.Right - 1, r.Bottom - 2, clBtnFace);
  }
}

void TlkThreeDLookAndFeelPainter::PaintFooterFrame(TlkPaintCanvas& c, const TRect& r) const {
  c.DrawEdge(r, false, false);
}

void TlkThreeDLookAndFeelPainter::PaintFooterCellFrame(TlkPaintCanvas& c, const TRect& r) const {
  c.DrawEdge(r, true, true);
}

void TlkThreeDLookAndFeelPainter::PaintFilterDropDownButton(TlkPaintCanvas& c, const TRect& r,
                                                            TlkPaintButtonState state,
                                                            bool active) const {
  c.DrawEdge(r, state == cxbsPressed, state == cxbsPressed);
  const TRect face = r.Inflated(-1, -1);
  c.DC().FillRect(face, clBtnFace);
  PaintDropDownArrow(c, face, active ? RGB(0, 0, 255) : clBtnText);
}

void TlkThreeDLookAndFeelPainter::PaintMoveGlyph(TlkPaintCanvas& c, const TRect& r,
                                                 TlkPaintButtonState state) const {
  // Giving up the last row and column leaves room for the pressed shift: {0, 0, 16, 16} becomes
  // {0, 0, 15, 15}, or {1, 1, 16, 16} when pressed.
  TRect g{r.Left, r.Top, r.Right - 1, r.Bottom - 1};
  if (state == cxbsPressed) g = g.Offset(1, 1);
  TlkCustomLookAndFeelPainter::PaintMoveGlyph(c, g, state);
}

void TlkThreeDLookAndFeelPainter::PaintTabFrame(TlkPaintCanvas& c, const TRect& r, bool vertical,
                                                unsigned sides, int edge, bool) const {
  TRect strip = r;
  if (vertical) {
    if (edge == 0) {
      strip.Top += (sides & BF_TOP) ? 2 : 1;
      strip.Bottom -= (sides & BF_BOTTOM) ? 2 : 1;
      c.SetPixel(r.Left + 1, strip.Top - 1, clBtnHighlight);
      c.SetPixel(r.Left + 1, strip.Bottom, clBtnHighlight);
    } else if ((edge == 1 || edge == 3) && (sides & BF_LEFT)) {
      ++strip.Left;
    }
  } else if (edge == 0 || edge == 2) {
    if (sides & BF_TOP) strip.Top += 2;
    if (sides & BF_BOTTOM) --strip.Bottom;
  } else if (edge == 1) {
    // Cuts both corners: for {0, 0, 50, 1} the strip covers x 1 to 48, and the pixels (0, 1) and
    // (49, 1) sit one row lower at its ends.
    ++strip.Left;
    --strip.Right;
    c.SetPixel(strip.Left - 1, strip.Top + 1, clBtnHighlight);
    c.SetPixel(strip.Right, strip.Top + 1, clBtnHighlight);
  }
  const bool far = vertical ? edge == 3 : edge == 2;
  c.DC().FillRect(strip, far ? clBtnShadow : clBtnHighlight);
}
