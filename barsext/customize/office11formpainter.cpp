/*
 * Supplies the colours and the few drawing steps in which the Office 2003 look differs from the
 * flat painter it derives from. The inherited drawing code calls these overrides, and they read
 * the shared Office11 colour set anew on each call, so nothing is cached here.
 */
#include "barsext/customize/office11formpainter.h"

#include "look/colormix.h"
#include "look/office11colors.h"
#include "look/office11drawing.h"

TColor TbxBarCustomizingFormOffice11Painter::GetBackgroundColor(bool selected) const {
  return selected ? Office11Colors().SelectedColor : Office11Colors().MenuColor;
}

TColor TbxBarCustomizingFormOffice11Painter::GetTextColor(bool selected) const {
  // Selection alone does not change the text colour; it switches to the button face colour just
  // when that face is white.
  return selected && IsBtnFaceWhite() ? clBtnFace : Office11Colors().TextColor;
}

void TbxBarCustomizingFormOffice11Painter::FillGlyphColumn(TDC& dc, const TRect& column) const {
  const TOffice11Colors& colors = Office11Colors();
  FillMidpointGradientRect(dc, column, colors.MenuBandColor1, colors.MenuBandColor2, true);
}

void TbxBarCustomizingFormOffice11Painter::DrawColumnGlyph(TDC& dc, const TRect& column, bool,
                                                           const TbxBarItem&,
                                                           const QImage& glyph) const {
  // clNone leaves the column's gradient visible behind the glyph; a solid background would cut a
  // flat rectangle into it. Selection makes no difference here.
  DrawGlyphImage(dc, column, glyph, clNone);
}

void TbxBarCustomizingFormOffice11Painter::DrawHighlightFrameOn(TDC& dc, const TRect& rect) const {
  FrameOffice11HighlightRect(dc, rect);
}

TColor TbxBarCustomizingFormOffice11Painter::DropDownFrameColor() const {
  return Office11Colors().SeparatorDarkColor;
}

TColor TbxBarCustomizingFormOffice11Painter::EditBoxFrameColor() const {
  return Office11Colors().LightColor;
}

TColor TbxBarCustomizingFormOffice11Painter::ComboButtonFaceColor(bool selected) const {
  return selected ? Office11Colors().SelectedColor : Office11Colors().LightColor;
}
