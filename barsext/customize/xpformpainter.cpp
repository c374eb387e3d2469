/*
 * Paints the parts of a commands list entry that differ in the themed look, each as an override
 * called from the base painter's interface. Plain fills and theme parts are layered, so the order
 * of the drawing calls decides what stays visible.
 */
#include "barsext/customize/xpformpainter.h"

#include "bars/items/button.h"
#include "bars/paint/themeparts.h"
#include "barsext/customize/formentry.h"

namespace {

constexpr int kThemedComboButton = 13;
// The focus rectangle of an entry with a glyph starts right of the glyph column.
constexpr int kFocusBesideGlyph = 24;

}  // namespace

// The selected flag is ignored: the arrow's part looks hot either way.
void TbxBarCustomizingFormXPPainter::DrawDropDownPart(TDC& dc, TRect part, bool) const {
  dc.FillRect(part, GetBackgroundColor(false));
  DrawThemePart(dc, tcToolBar, TP_BUTTON, TS_HOT, part);
}

void TbxBarCustomizingFormXPPainter::DrawColumnGlyph(TDC& dc, const TRect& column, bool selected,
                                                     const TbxBarItem& item,
                                                     const QImage& glyph) const {
  if (selected && dynamic_cast<const TbxBarButton*>(&item))
    DrawThemePart(dc, tcToolBar, TP_BUTTON, TS_HOT, column);
  DrawGlyphImage(dc, column, glyph, clNone);
}

// DrawEditCaption returns the box left for the edit. A combo gives up 13 pixels at its right: a
// box from 100 to 200 shrinks to 101..199, the button takes 186..199 and the edit ends at 186.
void TbxBarCustomizingFormXPPainter::DrawEditItem(TDC& dc, const TRect& rect, bool selected,
                                                  const std::string& caption,
                                                  const TbxBarItem& item) const {
  TRect box = DrawEditCaption(dc, rect, selected, caption);
  dc.FrameRect(box, GetBackgroundColor(false));
  box = box.Inflated(-1, -1);
  if (IsComboEntry(item)) {
    DrawThemePart(dc, tcComboBox, CP_DROPDOWNBUTTON, TS_NORMAL,
                  {box.Right - kThemedComboButton, box.Top, box.Right, box.Bottom});
    box.Right -= kThemedComboButton;
  }
  dc.FillRect(box, GetBackgroundColor(false));
  const TRect inside = box.Inflated(-1, -1);
  dc.SaveClip();
  // Leaves only the border of the themed edit to be drawn. The clip must be restored before the
  // inside is filled, or that fill would be cut away too.
  dc.ExcludeClip(inside);
  DrawThemePart(dc, tcEdit, EP_EDITTEXT, TS_NORMAL, box);
  dc.RestoreClip();
  dc.FillRect(inside, clWindow);
}

void TbxBarCustomizingFormXPPainter::DrawFocusRect(TDC& dc, const TRect& rect,
                                                   const TbxBarItem& item) const {
  TRect focus = rect;
  if (!IsEditEntry(item) && !FormEntryGlyph(item).isNull()) focus.Left += kFocusBesideGlyph;
  DrawDottedFocus(dc, focus);
}
