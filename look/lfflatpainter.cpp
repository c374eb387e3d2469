/*
 * Paints button frames, tree buttons, check boxes, scroll bars and splitters with thin borders. A
 * raised border is light at the top left and dark at the bottom right, and a pressed one swaps the
 * two. Scroll-bar parts go through a free function that takes the painter as an argument, so the
 * same steps work with another painter's frames and colours.
 */
#include "look/lfflatpainter.h"

#include "look/lfstandardpainter.h"

void PaintCaptionScrollBarPart(const TlkCustomLookAndFeelPainter& painter, TlkPaintCanvas& c,
                               const TRect& r, bool horizontal, TlkPaintButtonState state,
                               TlkScrollBarPart part) {
  if (r.IsEmpty() || (part == sbpThumb && state == cxbsDisabled)) return;
  // Hot is folded into normal before any pattern, face or glyph colour is chosen.
  if (state == cxbsHot) state = cxbsNormal;
  if (part == sbpPageUp || part == sbpPageDown) return PaintScrollPage(c, r, state);
  painter.PaintCaptionButton(c, r, clDefault, clDefault, true, state, QString());
  if (part == sbpThumb) return;
  const int w = painter.ButtonFrameWidth(state);
  painter.PaintArrowGlyph(c, r.Inflated(-w, -w), ScrollArrowDirection(horizontal, part), state);
}

void TlkFlatLookAndFeelPainter::PaintButtonFrame(TlkPaintCanvas& c, const TRect& r,
                                                 TlkPaintButtonState state) const {
  if (state == cxbsPressed) {
    c.DrawBorders(r, clBtnShadow, clBtnHighlight, BF_RECT);
    return;
  }
  TRect inner = r;
  // The black ring takes one pixel and the raised border the next, which makes up the 2 that
  // ButtonFrameWidth returns for this state.
  if (state == cxbsDefault) {
    c.FrameRect(inner, clBlack);
    inner = inner.Inflated(-1, -1);
  }
  c.DrawBorders(inner, clBtnHighlight, clBtnShadow, BF_RECT);
}

void TlkFlatLookAndFeelPainter::PaintTreeExpandButton(TlkPaintCanvas& c, const TRect& r,
                                                      TColor color, bool expanded) const {
  PaintCaptionButton(c, r, clDefault, color == clNone ? clDefault : color, true, cxbsNormal,
                     QString());
  // A button of 11 leaves 9 pixels here, so each bar of the sign is 5 long.
  PlusMinus(c, r.Inflated(-1, -1), clBtnText, expanded);
  // Taken out of the clip so that later fills of the surrounding cell do not cover the button.
  c.ExcludeClipRect(r);
}

void TlkFlatLookAndFeelPainter::PaintCheckBoxFrame(TlkPaintCanvas& c, const TRect& r,
                                                   TlkPaintButtonState state) const {
  c.DrawEdge(r, true, true);
  c.FrameRect(r.Inflated(-1, -1), CheckBoxFaceColor(state));
}

void TlkFlatLookAndFeelPainter::PaintScrollBarPart(TlkPaintCanvas& c, const TRect& r,
                                                   bool horizontal, TlkPaintButtonState state,
                                                   TlkScrollBarPart part) const {
  PaintCaptionScrollBarPart(*this, c, r, horizontal, state, part);
}

void TlkFlatLookAndFeelPainter::PaintSplitter(TlkPaintCanvas& c, const TRect& r, bool horizontal,
                                              const TlkDrawParams& params) const {
  const TRect rest = SplitterStep(c, r, horizontal, clBtnHighlight, clBtnShadow);
  c.FillRectWithBorder(rest, params, 0, clDefault, 0);
}
