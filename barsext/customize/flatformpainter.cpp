/*
 * Paints button and edit entries in layers: background fills first, then glyph and caption, with
 * frames laid over the fills. Colours and measures come from virtual methods, so a derived look
 * can change them while the drawing order stays. Selection replaces the two-colour background of a
 * button entry by one fill and a highlight frame. Edit entries share FillEditBox with the base
 * painter to split off a combo's button.
 */
#include "barsext/customize/flatformpainter.h"
#include "bars/paint/flatcolors.h"

#include "bars/model/manager.h"
#include "bars/paint/drawing.h"
#include "barsext/customize/formentry.h"
#include "look/colormix.h"

TColor TbxBarCustomizingFormFlatPainter::GetBackgroundColor(bool selected) const {
  return selected ? GetFlatSelectionColor() : clWindow;
}

TColor TbxBarCustomizingFormFlatPainter::GetTextColor(bool selected) const {
  // A white button face turns the selected text to clBtnFace, so it is white there instead of
  // clBtnText.
  return selected && IsBtnFaceWhite() ? clBtnFace : clBtnText;
}

void TbxBarCustomizingFormFlatPainter::FillGlyphColumn(TDC& dc, const TRect& column) const {
  dc.FillRect(column, clBtnFace);
}

void TbxBarCustomizingFormFlatPainter::DrawColumnGlyph(TDC& dc, const TRect& column, bool selected,
                                                       const TbxBarItem&,
                                                       const QImage& glyph) const {
  // The glyph gets the colour that already lies under it in the column.
  DrawGlyphImage(dc, column, glyph, selected ? GetBackgroundColor(true) : clBtnFace, selected);
}

void TbxBarCustomizingFormFlatPainter::DrawHighlightFrameOn(TDC& dc, const TRect& rect) const {
  DrawHighlightFrame(dc, rect);
}

TColor TbxBarCustomizingFormFlatPainter::DropDownFrameColor() const { return clBtnShadow; }

TColor TbxBarCustomizingFormFlatPainter::EditBoxFrameColor() const { return clBtnShadow; }

TColor TbxBarCustomizingFormFlatPainter::ComboButtonFrameColor() const { return clBtnHighlight; }

TColor TbxBarCustomizingFormFlatPainter::ComboButtonFaceColor(bool selected) const {
  return selected ? GetFlatSelectionColor() : GetBackgroundColor(false);
}

void TbxBarCustomizingFormFlatPainter::DrawButtonItem(TDC& dc, const TRect& rect, bool selected,
                                                      const std::string& caption,
                                                      const TbxBarItem& item) const {
  // The column is as wide as the entry is high: in an entry 22 pixels high it takes 22 pixels, and
  // the caption starts at 32.
  const int column = rect.Height();
  const TRect glyphColumn{rect.Left, rect.Top, rect.Left + column, rect.Bottom};
  if (selected) {
    dc.FillRect(rect, GetBackgroundColor(true));
  } else {
    dc.FillRect({rect.Left + column, rect.Top, rect.Right, rect.Bottom}, GetBackgroundColor(false));
    FillGlyphColumn(dc, glyphColumn);
  }
  if (const QImage glyph = FormEntryGlyph(item); !glyph.isNull())
    DrawColumnGlyph(dc, glyphColumn, selected, item, glyph);
  const bool dropDown = IsDropDownEntry(item);
  TRect text = rect;
  if (dropDown) text.Right -= kDropDownPart;
  text.Left = rect.Left + column + 10;
  DrawCaption(dc, caption, text, GetTextColor(selected));
  if (dropDown) {
    TRect part{text.Right, rect.Top, rect.Right, rect.Bottom};
    if (selected)
      DrawHighlightFrameOn(dc, part);
    else
      dc.FrameRect(part, DropDownFrameColor());
    // Shrunk by one pixel on each side so that the fill leaves the part's frame standing.
    dc.FillRect(part.Inflated(-1, -1), GetBackgroundColor(selected));
    DrawEntryArrow(dc, rect, selected, GetTextColor(false));
  } else if (HasSubMenuArrow(item)) {
    DrawEntryArrow(dc, rect, selected, GetTextColor(selected));
  }
  // Comes last, as the fills above would cover it.
  if (selected) DrawHighlightFrameOn(dc, rect);
}

void TbxBarCustomizingFormFlatPainter::DrawEditItem(TDC& dc, const TRect& rect, bool selected,
                                                    const std::string& caption,
                                                    const TbxBarItem& item) const {
  int left = rect.Left;
  if (EditShowsGlyphColumn()) {
    const TRect column{rect.Left, rect.Top, rect.Left + rect.Height(), rect.Bottom};
    if (selected)
      dc.FillRect(column, GetBackgroundColor(true));
    else
      FillGlyphColumn(dc, column);
    left = column.Right;
  }
  // A caption 40 pixels wide gives a label of 51 with the default padding of 11.
  const TRect label{left, rect.Top, left + CaptionWidth(dc, caption) + EditCaptionPadding(),
                    rect.Bottom};
  dc.FillRect(label, GetBackgroundColor(selected));
  if (selected) {
    TRect frame = label.Inflated(0, 0);
    // With a glyph column the frame takes it in as well.
    frame.Left = EditShowsGlyphColumn() ? rect.Left : label.Left;
    // One pixel more makes the label's frame share its right edge with the left edge of the box.
    frame.Right += 1;
    DrawHighlightFrameOn(dc, frame);
  }
  DrawCaption(dc, caption, {label.Left + EditCaptionIndent(), label.Top, label.Right, label.Bottom},
              GetTextColor(selected));
  TRect box{label.Right, rect.Top, rect.Right, rect.Bottom};
  if (selected)
    DrawHighlightFrameOn(dc, box);
  else
    dc.FrameRect(box, EditBoxFrameColor());
  // The box's frame is kept by the inset; an empty result means the entry has no combo button, and
  // nothing is left to draw.
  TRect button = FillEditBox(dc, box.Inflated(-1, -1), item);
  if (button.IsEmpty()) return;
  if (selected) {
    // Widened by one pixel, this frame falls on the box's own at the top, right and bottom.
    DrawHighlightFrameOn(dc, button.Inflated(1, 1));
  } else {
    dc.FrameRect(button, ComboButtonFrameColor());
    // Covers the column that FillEditBox leaves unpainted between field and button.
    dc.Line(button.Left - 1, button.Top, button.Left - 1, button.Bottom, ComboButtonFrameColor());
  }
  button = button.Inflated(-1, -1);
  dc.FillRect(button, ComboButtonFaceColor(selected));
  // A selected button's arrow gets a rectangle two pixels lower in height.
  if (selected) button = button.Inflated(-1, -1);
  DrawTriangleArrow(dc, button.Inflated(2, 0), true, true, selected, true);
}
