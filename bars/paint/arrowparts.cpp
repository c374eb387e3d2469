// Each look's arrow part of a split button: the strip at its right end that opens its drop-down
// menu on bars, or the strip with the right-pointing arrow in menus.
#include "bars/paint/flatpainter.h"
#include "bars/paint/office11painter.h"
#include "bars/paint/standardpainter.h"
#include "bars/paint/themeparts.h"
#include "bars/paint/xppainter.h"
#include "look/colormix.h"
#include "look/office11drawing.h"
#include "platform/style/edgeflags.h"

namespace {

// The item can be enabled while its drop-down is not, so the arrow may be grey on a button that
// still works.
bool ArrowEnabled(const TbxPaintedItem& item, const TbxArrowPartState& state) {
  return item.Enabled() && state.DropDownEnabled;
}

}  // namespace

// Paints in layers: the background first, then the edge or separator, then the arrow, since each
// would be covered by the one before it if the order were turned round.
void TbxBarItemControlStandardPainter::DrawButtonArrowPart(const TbxPaintedItem& item, TDC& dc,
                                                           const TRect& rect,
                                                           const TbxTextColors& colors,
                                                           const TbxArrowPartState& state,
                                                           TbxPaintType type) const {
  DrawItemBackground(item, dc, rect, colors.Brush, item.RarelyUsed());
  const bool inMenu = type == ptMenu;
  // A selected part is sunken while its menu is open and raised otherwise. An unselected one in a
  // menu gets an etched separator two pixels wide that straddles the left edge: with rect.Left at
  // 100 it covers columns 99 and 100, so it reaches one pixel outside the part.
  if (state.Selected)
    dc.DrawEdge(rect, state.Dropped ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
  else if (inMenu)
    dc.DrawEdge({rect.Left - 1, rect.Top, rect.Left + 1, rect.Bottom}, EDGE_ETCHED,
                BF_LEFT | BF_RIGHT);
  const bool enabled = ArrowEnabled(item, state);
  if (inMenu) {
    DrawArrow(dc, state.Dropped ? rect.Offset(1, 1) : rect, false, state.ArrowSize, false, enabled);
    return;
  }
  // The pressed shift of one pixel is left out on bars when the part is 9 pixels wide or less; in
  // menus it applies at any width.
  const bool moved = state.Dropped && rect.Width() > 9;
  DrawDropDownArrow(dc, moved ? rect.Offset(1, 1) : rect, true, enabled, false, false);
}

// The brush argument is ignored here, while the Office 11 version draws its frame on bars with it.
void TbxBarItemControlFlatPainter::FrameArrowPart(const TbxPaintedItem& item, TDC& dc,
                                                  const TRect& rect, const TbxBrush&,
                                                  bool inMenu) const {
  FrameWithBrush(dc, rect, inMenu ? TbxBrush::System(COLOR_BTNSHADOW) : item.Bar().BarBrush());
}

void TbxBarItemControlFlatPainter::DrawButtonArrowPart(const TbxPaintedItem& item, TDC& dc,
                                                       const TRect& rect,
                                                       const TbxTextColors& colors,
                                                       const TbxArrowPartState& state,
                                                       TbxPaintType type) const {
  const bool inMenu = type == ptMenu;
  // On bars the part shares the face's frame line.
  TRect part = rect;
  // With rect from 50 to 62 the part becomes 49 to 62, so its left frame line falls on the face's
  // right one and no double line appears.
  if (!inMenu) --part.Left;
  // An open drop-down with links to show frames the whole button: the part keeps off the
  // shared line and draws no frame of its own.
  TRect inside = rect;
  // For the same rect, a framed part fills columns 50 to 60 inside its frame, while an open one
  // without a frame fills 50 to 61. An open drop-down with nothing to show keeps the frame.
  if (inMenu || !(state.Dropped && state.HasDropDownItems)) {
    if (state.Selected)
      DrawSelectionFrame(dc, part);
    else
      FrameArrowPart(item, dc, part, colors.Brush, inMenu);
    inside = part.Inflated(-1, -1);
  }
  const bool solid = state.Dropped || state.Pressed || state.Selected || item.RarelyUsed();
  DrawItemBackground(item, dc, inside, colors.Brush, solid);
  const bool enabled = ArrowEnabled(item, state);
  if (inMenu) {
    // The arrow is placed in part and not in inside, so it does not jump when the frame goes away
    // on opening.
    DrawArrow(dc, part, false, state.ArrowSize,
              state.Dropped || (state.Selected && IsBtnFaceWhite()), enabled);
    return;
  }
  // On bars an open drop-down turns the selected arrow colour off, whereas in menus it turns it
  // on. In both, a merely selected part uses that colour only when the button face is white.
  DrawDropDownArrow(dc, part, true, enabled, state.Selected && !state.Dropped && IsBtnFaceWhite(),
                    true);
}

void TbxBarItemControlOffice11Painter::FrameArrowPart(const TbxPaintedItem& item, TDC& dc,
                                                      const TRect& rect, const TbxBrush& brush,
                                                      bool inMenu) const {
  if (inMenu)
    FrameWithBrush(dc, rect, GetMenuSeparatorBrush(item.Bar()));
  else
    DrawItemFrame(item, dc, rect, brush, false);
}

// The last flag of the shared signature has no effect in this look, so it stays unnamed.
void TbxBarItemControlOffice11Painter::DrawDropDownArrow(TDC& dc, const TRect& rect, bool down,
                                                         bool enabled, bool selected, bool) const {
  DrawOffice11ArrowInRect(dc, rect, down, enabled, selected);
}

void TbxBarItemControlOffice11Painter::DrawArrow(TDC& dc, const TRect& rect, bool down, int size,
                                                 bool selected, bool enabled) const {
  DrawOffice11Arrow(dc, rect, down, size, selected, enabled);
}

// The background is filled first because theme parts can be partly transparent and would otherwise
// show old pixels.
void TbxBarItemControlXPPainter::DrawButtonArrowPart(const TbxPaintedItem& item, TDC& dc,
                                                     const TRect& rect, const TbxTextColors& colors,
                                                     const TbxArrowPartState& state,
                                                     TbxPaintType type) const {
  DrawItemBackground(item, dc, rect, colors.Brush, item.RarelyUsed());
  const bool enabled = ArrowEnabled(item, state);
  int themeState = TS_NORMAL;
  // The order sets the precedence: disabled beats pressed, and pressed beats hot. A selected part
  // whose menu is open is therefore drawn pressed, and a disabled one never reacts to the mouse.
  if (!enabled)
    themeState = TS_DISABLED;
  else if (state.Dropped || state.Pressed)
    themeState = TS_PRESSED;
  else if (state.Selected)
    themeState = TS_HOT;
  if (type != ptMenu) {
    // The theme draws the arrow.
    DrawThemePart(dc, tcToolBar, TP_SPLITBUTTONDROPDOWN, themeState, rect);
    return;
  }
  // The plain button part has no arrow of its own, so the right-pointing one is drawn over it.
  DrawThemePart(dc, tcToolBar, TP_BUTTON, themeState, rect);
  DrawArrow(dc, rect, false, state.ArrowSize, state.Dropped, enabled);
}
