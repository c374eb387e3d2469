/*
 * Chooses the painter for a look and supplies the default drawing that the looks build on. A
 * button entry is laid out from left to right as glyph column, caption and optional drop-down
 * part; an edit entry as caption, gap and box, with a button at the box's end for a combo. Helpers
 * hand back the rectangle that remains, and the next step draws into it, so the order of the calls
 * fixes the layout. Colours go through virtual methods.
 */
#include "barsext/customize/formpainter.h"

#include "bars/paint/drawing.h"
#include "bars/paint/itemglyph.h"
#include "barsext/customize/flatformpainter.h"
#include "barsext/customize/formentry.h"
#include "barsext/customize/office11formpainter.h"
#include "barsext/customize/standardformpainter.h"
#include "barsext/customize/xpformpainter.h"
#include "look/colormix.h"
#include "look/drawtextflags.h"
#include "platform/text/wintext.h"

// The painters are created once and shared by all callers, so the returned reference stays valid;
// kinds without a case get the standard one.
const TbxBarCustomizingFormPainter& TbxBarCustomizingFormPainter::For(TbxPainterKind itemPainter) {
  static const TbxBarCustomizingFormStandardPainter standard;
  static const TbxBarCustomizingFormFlatPainter flat;
  static const TbxBarCustomizingFormOffice11Painter office11;
  static const TbxBarCustomizingFormXPPainter xp;
  switch (itemPainter) {
    case TbxPainterKind::XP:
      return xp;
    case TbxPainterKind::Office11:
      return office11;
    case TbxPainterKind::Flat:
      return flat;
    default:
      return standard;
  }
}

void TbxBarCustomizingFormPainter::DrawArrow(TDC& dc, int x, bool selected, int y,
                                             TColor color) const {
  // A triangle pointing right: x 100 and y 8 give (100, 8), (100, 14) and (103, 11).
  const QPoint points[] = {{x, y}, {x, y + 6}, {x + 3, y + 3}};
  dc.Polygon(points, 3, selected && IsBtnFaceWhite() ? clWhite : color);
}

TColor TbxBarCustomizingFormPainter::GetBackgroundColor(bool selected) const {
  return selected ? clHighlight : clBtnFace;
}

TColor TbxBarCustomizingFormPainter::GetTextColor(bool selected) const {
  return selected ? clHighlightText : clBtnText;
}

void TbxBarCustomizingFormPainter::DrawButtonItem(TDC& dc, const TRect& rect, bool selected,
                                                  const std::string& caption,
                                                  const TbxBarItem& item) const {
  // Without a glyph a selected entry's column takes the selected colour.
  const QImage glyph = FormEntryGlyph(item);
  const TRect column{rect.Left, rect.Top, rect.Left + kGlyphColumn, rect.Bottom};
  const TColor columnColor = GetBackgroundColor(selected && glyph.isNull());
  dc.FillRect(column, columnColor);
  // Fills the one-pixel column between the glyph column and the caption's background, which starts
  // at kGlyphColumn + 1.
  dc.Line(column.Right, rect.Top, column.Right, rect.Bottom, columnColor);
  if (!glyph.isNull()) DrawColumnGlyph(dc, column, selected, item, glyph);
  const bool dropDown = IsDropDownEntry(item);
  TRect text = rect;
  if (dropDown) text.Right -= kDropDownPart;
  text.Left += kGlyphColumn + 1;
  dc.FillRect(text, GetBackgroundColor(selected));
  text.Left += 2;
  DrawCaption(dc, caption, text, GetTextColor(selected));
  if (dropDown) {
    DrawDropDownPart(dc, {text.Right, rect.Top, rect.Right, rect.Bottom}, selected);
    // The drop-down part keeps the unselected background even in a selected entry, so its arrow
    // keeps the unselected colour; the sub-menu arrow below lies on the selected one.
    DrawEntryArrow(dc, rect, false, GetTextColor(false));
  } else if (HasSubMenuArrow(item)) {
    DrawEntryArrow(dc, rect, false, GetTextColor(selected));
  }
}

void TbxBarCustomizingFormPainter::DrawColumnGlyph(TDC& dc, const TRect& column, bool selected,
                                                   const TbxBarItem&, const QImage& glyph) const {
  if (selected) dc.DrawEdge(column, BDR_RAISEDINNER, BF_RECT);
  DrawGlyphImage(dc, column, glyph, GetBackgroundColor(false));
}

void TbxBarCustomizingFormPainter::DrawGlyphImage(TDC& dc, const TRect& column, const QImage& glyph,
                                                  TColor background, bool raised) {
  // Centres the glyph: 16 pixels in a column of 22 start 3 pixels in. A glyph larger than the
  // column sticks out on both sides.
  const int left = column.Left + (column.Width() - glyph.width()) / 2;
  const int top = column.Top + (column.Height() - glyph.height()) / 2;
  TbxItemGlyph draw;
  draw.ImageRect = {left, top, left + glyph.width(), top + glyph.height()};
  draw.CellRect = draw.ImageRect.Inflated(1, 1);
  draw.BkBrush = TbxBrush::Solid(background);
  // clNone stands for no fill colour; the glyph is then drawn over a copy of what is already
  // there.
  draw.CopyBackground = background == clNone;
  draw.Glyph = glyph;
  draw.FlatLook = draw.RaiseHot = draw.Selected = raised;
  DrawItemGlyph(dc, draw);
}

void TbxBarCustomizingFormPainter::DrawDropDownPart(TDC& dc, TRect part, bool selected) const {
  if (selected) {
    // The edge returns its inside, so the fill below leaves it visible.
    part = dc.DrawEdge(part, BDR_RAISEDINNER, BF_RECT);
  } else {
    // An etched edge is two pixels wide; it starts one pixel before the part, and the part then
    // gives up its first column to it.
    dc.DrawEdge({part.Left - 1, part.Top, part.Right, part.Bottom}, EDGE_ETCHED, BF_LEFT);
    part.Left += 1;
  }
  dc.FillRect(part, GetBackgroundColor(false));
}

void TbxBarCustomizingFormPainter::DrawEditItem(TDC& dc, const TRect& rect, bool selected,
                                                const std::string& caption,
                                                const TbxBarItem& item) const {
  TRect box = DrawEditCaption(dc, rect, selected, caption);
  // Both branches take one pixel off each side of the box, so the field does not move when the
  // selection changes.
  if (selected)
    box = dc.DrawEdge(box, BDR_SUNKENOUTER, BF_RECT);
  else {
    dc.FrameRect(box, GetBackgroundColor(false));
    box = box.Inflated(-1, -1);
  }
  dc.FrameRect(box, GetBackgroundColor(false));
  TRect button = FillEditBox(dc, box.Inflated(-1, -1), item);
  // Entries other than combos are finished here.
  if (button.IsEmpty()) return;
  TColor line = clBtnHighlight;
  if (selected) {
    dc.DrawEdge(button, BDR_RAISEDINNER, BF_RECT);
    line = GetBackgroundColor(false);
  } else {
    dc.FrameRect(button, clBtnHighlight);
  }
  // This column lies between the field and the button, and neither of their fills reaches it.
  dc.Line(button.Left - 1, button.Top, button.Left - 1, button.Bottom, line);
  button = button.Inflated(-1, -1);
  dc.FillRect(button, GetBackgroundColor(false));
  DrawTriangleArrow(dc, button.Inflated(2, 0), true, true, false, false);
}

TRect TbxBarCustomizingFormPainter::DrawEditCaption(TDC& dc, const TRect& rect, bool selected,
                                                    const std::string& caption) const {
  TRect label = rect;
  // A caption 40 pixels wide gives a label of 43; after the gap of 4 the box starts at 47.
  label.Right = rect.Left + CaptionWidth(dc, caption) + 3;
  dc.FillRect(label, GetBackgroundColor(selected));
  DrawCaption(dc, caption, {label.Left + 2, label.Top, label.Right, label.Bottom},
              GetTextColor(selected));
  dc.FillRect({label.Right, rect.Top, label.Right + 4, rect.Bottom}, GetBackgroundColor(false));
  return {label.Right + 4, rect.Top, rect.Right, rect.Bottom};
}

// Fills the field and returns the button's rectangle, or an empty one for an entry that is no
// combo. The button starts one column after the field, so it is kComboButton - 1 wide and its
// caller paints the column between.
TRect TbxBarCustomizingFormPainter::FillEditBox(TDC& dc, TRect inside, const TbxBarItem& item) {
  const bool combo = IsComboEntry(item);
  if (combo) inside.Right -= kComboButton;
  dc.FillRect(inside, clWindow);
  if (!combo) return {};
  return {inside.Right + 1, inside.Top, inside.Right + kComboButton, inside.Bottom};
}

void TbxBarCustomizingFormPainter::DrawFocusRect(TDC&, const TRect&, const TbxBarItem&) const {}

void TbxBarCustomizingFormPainter::DrawCaption(TDC& dc, const std::string& caption, TRect rect,
                                               TColor color) {
  // Accelerator marks were removed from the caption before, so a remaining ampersand is drawn as
  // it is. Without clipping a long caption runs on past its rectangle.
  dc.DrawText(caption, rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP, color);
}

int TbxBarCustomizingFormPainter::CaptionWidth(const TDC& dc, const std::string& caption) {
  return dc.TextExtent(wintext::ToQt(caption)).width();
}

// Inverts every second pixel around the border. The count runs on from side to side, and a side
// leaves its last pixel to the next, so the pattern does not break at the corners: a 4 by 3
// rectangle has 3 + 2 + 3 + 2 = 10 border pixels, of which 5 are inverted. Drawing it again in the
// same place restores the pixels.
void TbxBarCustomizingFormPainter::DrawDottedFocus(TDC& dc, const TRect& rect) {
  if (rect.IsEmpty()) return;
  int phase = 0;
  auto dot = [&](int x, int y) {
    if (phase++ % 2 == 0) dc.InvertRect({x, y, x + 1, y + 1});
  };
  for (int x = rect.Left; x < rect.Right - 1; ++x) dot(x, rect.Top);
  for (int y = rect.Top; y < rect.Bottom - 1; ++y) dot(rect.Right - 1, y);
  for (int x = rect.Right - 1; x > rect.Left; --x) dot(x, rect.Bottom - 1);
  for (int y = rect.Bottom - 1; y > rect.Top; --y) dot(rect.Left, y);
}
