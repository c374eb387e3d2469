/*
 * Defines a painter without fields of its own: its answers rest on the arguments, on constants and
 * on the base class. Short inline overrides give sizes, shifts and yes-or-no choices, while the
 * larger drawing methods are defined in separate sources. Sizes and drawing have to change
 * together, since space reserved by one is painted by the other; the grip and the floating frame
 * are examples. The Shift methods paint nothing and return a moved rectangle for the caller to
 * draw in.
 */
#pragma once
// The standard look: classic raised and sunken edges, checked buttons on the dither brush,
// the system frame for floating bars.
#include "bars/paint/painter.h"

class TbxBarItemControlStandardPainter : public TbxBarItemControlPainter {
 public:
  bool KeepsBarBackground() const override { return true; }
  bool IsNarrowRow(const TbxPaintedBar&, const TRect&) const override { return false; }
  int GetDownGlyphShift() const override { return 1; }
  int GetPressedGlyphShift(bool) const override { return 1; }
  int GetLoweredFrameWidth() const override { return 1; }
  TRect DrawLoweredFrame(TDC& dc, const TRect& rect) const override {
    return DrawSunkenLoweredFrame(dc, rect);
  }
  int GetGripIndent() const override { return 2; }
  // Counts the indent, the two fingers DrawGrip paints and one pixel after them: a grip width of 3
  // gives 2 + 2 * 3 + 1 = 9. Changing the number of fingers there means changing the factor here.
  int GetGripAreaSize() const override { return GetGripIndent() + 2 * GetGripWidth() + 1; }
  int GetMenuSeparatorIndent() const override { return 2; }
  // Equals what DrawFloatingFrame paints along one side: 2 pixels of raised edge and two rings of
  // 1.
  int GetFloatingFrameExtra() const override { return 4; }
  int GetFloatingTopExtra() const override { return 2; }
  int GetFloatingBottomExtra() const override { return 1; }
  bool UsesSystemHitTest() const override { return true; }
  bool UsesSystemFrame() const override { return true; }
  int GetDropDownListBorderWidth() const override { return 2; }
  void DrawDropDownListBorder(TDC& dc, const TRect& rect) const override;
  bool SeparatesRareItems() const override { return true; }
  int GetExpandButtonIndent(const TbxPaintedBar&) const override { return 2; }
  void DrawButtonArrowPart(const TbxPaintedItem& item, TDC& dc, const TRect& rect,
                           const TbxTextColors& colors, const TbxArrowPartState& state,
                           TbxPaintType type) const override;
  void DrawComboButton(const TbxPaintedItem& item, TDC& dc, const TRect& button, TbxPaintType type,
                       bool selected, bool droppedDown) const override;

  TbxBrush GetGlyphBrush(const TbxPaintedItem& item, TbxPaintType type,
                         const TbxGlyphState& state) const override;
  // Without an edge to draw, `fits` decides: when it is false, nothing is painted at all.
  void DrawGlyphFrame(const TbxPaintedItem& item, TDC& dc, const TbxBrush& brush, bool fits,
                      const TRect& glyphRect, TbxPaintType type,
                      const TbxGlyphState& state) const override;
  // Paints one pixel beyond rect at the right and bottom, so the caller has to leave room for the
  // highlight.
  void DrawEmbossedRect(const TbxPaintedItem&, TDC& dc, const TRect& rect) const override;
  // A raised finger of the grip, left out of the clip region afterwards.
  void DrawGripFinger(const TbxPaintedBar& bar, TDC& dc, const TRect& finger,
                      bool cornerPixel) const;
  void DrawMenuButton(const TbxPaintedItem& item, TDC& dc, const TRect& rect, bool selected,
                      bool showGlyph, bool down) const override {
    DrawClassicMenuButton(item, dc, rect, selected, showGlyph, down);
  }
  // y is not the top of the mark: the long arm rises above it, and at scale 1 the enabled tick's
  // lowest point is y + 7.
  void DrawCheckMark(const TbxPaintedItem& item, TDC& dc, int x, int y, int scale) const override;
  void DrawGrip(const TbxPaintedBar& bar, TDC& dc, const TRect& rect,
                const TbxBrush& brush) const override;
  void DrawMarkBackground(const TbxPaintedBar& bar, TDC& dc, const TRect& rect,
                          const TbxBrush& brush) const override {
    bar.DrawBackground(dc, rect, brush);
  }
  // The outermost pixel of rect becomes a caption-coloured frame and the button itself gets the
  // rest. Only close button state 2 shows it pushed.
  void DrawCloseButton(const TbxPaintedBar& bar, TDC& dc, const TRect& rect) const override;
  // This look uses neither clientLeft nor the brush; the frame depends on rect alone.
  void DrawFloatingFrame(const TbxPaintedBar& bar, TDC& dc, const TRect& rect, int clientLeft,
                         const TbxBrush& brush) const override;
  // Docked: a 9 by 11 box at the trailing corner; floating: the caption mark.
  TRect GetMarkRectBase(const TbxPaintedBar& bar) const override;
  // The classic caption controls; the close button flat where the manager and bar allow it.
  void DrawMDIButton(const TbxPaintedBar& bar, int kind, bool hot, bool pressed, TDC& dc,
                     const TRect& rect) const override;
  // Paints outside rect as well: `indent` pixels to the left, 2 to the right, the line above, and
  // for a rarely used last row the space down to the menu's client bottom.
  void DrawMenuItemBorder(const TbxPaintedItem& item, TDC& dc, const TRect& rect, int index,
                          int indent) const override;

  // Extended items: raised (sunken while pressed) button faces; pressed content moves.
  void DrawEditButton(const TbxPaintedItem& item, TDC& dc, const TRect& rect, bool enabled,
                      bool selected, bool pressed) const override;
  // The flags add up as 0 or 1: a button both down and pressed moves its content by 2 pixels each
  // way, one of the two by 1, neither by 0.
  TRect ShiftPressedButtonContent(const TRect& rect, bool down, bool pressed) const override {
    return rect.Offset(down + pressed, down + pressed);
  }
  // Containers have no down state to add, so the content moves by one pixel at most.
  TRect ShiftPressedContainerContent(const TRect& rect, bool pressed) const override {
    return pressed ? rect.Offset(1, 1) : rect;
  }
};
