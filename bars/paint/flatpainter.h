/*
 * Replaces the base painter's measurements, brushes and drawing steps with those of the flat look.
 * The class adds no fields: the bar, the item and its state arrive with each call. Layout code
 * asks for the small metrics and the drawing methods paint to the same figures, so a metric and
 * the drawing that depends on it have to change together. The larger drawing methods call the
 * virtual brush getters and frame operations declared here, which lets a derived look change a
 * colour or a frame without rewriting the method that uses it.
 */
#pragma once
// The flat look: light toolbars, white menus with a grey glyph band, hot items in the light
// selection colour framed by the highlight colour, drop-downs attached to their buttons.
#include "bars/paint/painter.h"

// Overriding DrawSelectionFrame or GetSelectedBrush reaches far: menu rows, bar marks, edit
// buttons, the detach bar, the expand button and the MDI buttons all use them for their hot state.
class TbxBarItemControlFlatPainter : public TbxBarItemControlPainter {
 public:
  bool IsFlatLook() const override { return true; }
  // Has to equal the inset of the rectangle DrawLoweredFrame returns, which is one pixel on each
  // side.
  int GetLoweredFrameWidth() const override { return 1; }
  TRect DrawLoweredFrame(TDC& dc, const TRect& rect) const override;
  // Zero outside menus; in a menu the text starts 3 pixels past the glyph column.
  int GetMenuTextIndent(const TbxPaintedItem& item) const override;
  int GetSubItemGlyphIndent(const TbxPaintedItem& item) const override {
    return item.Bar().IsMainMenu() ? 8 : TbxBarItemControlPainter::GetSubItemGlyphIndent(item);
  }
  int GetGripIndent() const override { return 1; }
  // The indent, the grip and 2 more pixels. With the indent of 1 that is the grip width plus 3,
  // and DrawGrip uses the same indent and width to place the stripes.
  int GetGripAreaSize() const override { return GetGripIndent() + GetGripWidth() + 2; }
  int GetButtonArrowWidth(const TbxPaintedManager& manager) const override {
    return TbxBarItemControlPainter::GetButtonArrowWidth(manager) - 1;
  }
  int GetLargeButtonArrowWidth(const TbxPaintedManager& manager) const override {
    return manager.LargeButtonArrowWidth() - 1;
  }
  // Counted from the right edge of the glyph column, not from the edge of the menu;
  // DrawMenuGroupSeparator starts its line there.
  int GetMenuSeparatorIndent() const override { return 8; }
  bool AttachesSubMenus(const TbxPaintedBar&) const override { return true; }
  // True for menus and for bars that are not docked.
  bool HasShadow(const TbxPaintedBar& bar) const override;
  int GetEditHeightExtra() const override { return 7; }
  bool HotTracksCaptionMark() const override { return true; }
  bool ShowsToolbarMark() const override { return true; }
  int GetSeparatorSize() const override { return 5; }
  // Centres the line in the separator: (5 - 1) / 2 = 2 leaves two pixels before it and two after.
  // A derived look that changes the size keeps the line centred as long as the size is odd.
  int GetSeparatorLineOffset() const override { return (GetSeparatorSize() - 1) / 2; }
  bool AlignsQuickPopupLeft() const override { return true; }
  // Adds to the caller's variable in place, so a second call on the same height adds the 2 pixels
  // again.
  void AdjustMenuItemHeight(int& height) const override { height += 2; }
  void AdjustMenuItemWidth(int& width) const override { width += 9; }
  bool RepaintsOpenedButton() const override { return true; }
  int GetDropDownListBorderWidth() const override { return 2; }
  void DrawDropDownListBorder(TDC& dc, const TRect& rect) const override;
  // In a row of this height starting at 0, DrawMenuGroupSeparator puts its line at (0 + 5) / 2 =
  // 2, in the middle.
  int GetMenuSeparatorHeight() const override { return 5; }
  // DrawMenuFrame paints the outer pixel in the shadow colour, and beside a detach bar the second
  // one in the window colour.
  int GetMenuFrameWidth() const override { return 2; }
  // One pixel more than the menu reports, even when it reports 0. To find out whether there is a
  // detach bar at all, test menu.DetachBarHeight() itself, as DrawMenuFrame does.
  int GetDetachBarHeight(const TbxPaintedBar& menu) const override {
    return menu.DetachBarHeight() + 1;
  }
  int GetExpandArrowSize(const TbxPaintedBar&, int height) const override;
  // Leaves a margin of 2 pixels on each side. DrawExpandButton paints one column at rect.Left - 1,
  // which falls inside this margin when it is given the adjusted rectangle.
  TRect AdjustExpandButtonRect(const TbxPaintedBar&, const TRect& rect) const override {
    return rect.Inflated(-2, -2);
  }
  int GetEditCaptionWidth(const TbxPaintedItem&, int textWidth) const override {
    return textWidth + 11;
  }
  bool UsesFlatDateNavigator() const override { return true; }
  // The frame comes in by value, so setting Flat changes this call's copy and not the caller's
  // frame.
  TbxDropDownFrameHits DrawDropDownNonClient(TDC& dc, TbxDropDownFrame frame) const override {
    frame.Flat = true;
    return DrawDropDownFrame(dc, frame);
  }
  int GetContainerCaptionExtra() const override { return 9; }
  TbxMenuMetrics CalcMenuMetrics(const TbxPaintedBar& menu, int itemHeight) const override;
  TbxMenuItemsArea GetMenuItemsRect(const TbxPaintedBar& menu, int clientHeight, int itemHeight,
                                    bool expandButton, bool unbounded) const override {
    return MenuItemsArea(menu, clientHeight, itemHeight, expandButton, unbounded, 1, 1);
  }
  QSize CalcMenuSize(const TbxPaintedBar& menu, QSize content, int itemHeight,
                     bool expandButton) const override;

  TbxBrush GetBarBrush(const TbxPaintedBar&) const override { return GetToolbarsBrush(); }
  TbxBrush GetToolbarBrush(const TbxPaintedBar& bar) const override;
  TbxBrush GetCheckedBrush(const TbxPaintedBar&) const override;
  TbxBrush GetPressedBrush(const TbxPaintedBar&) const override;
  TbxBrush GetSelectedBrush(const TbxPaintedBar&) const override;
  // Also decides the menu item brush, through AdjustMenuItemBrush, and the ring that
  // DrawMenuBorder paints, so an override changes all of these together.
  TbxBrush GetMenuBrush(const TbxPaintedBar&) const override {
    return TbxBrush::System(COLOR_WINDOW);
  }
  // Drops the brush passed in: whatever the caller had chosen, the item gets the menu brush.
  TbxBrush AdjustMenuItemBrush(const TbxPaintedBar& menu, const TbxBrush&) const override {
    return GetMenuBrush(menu);
  }
  // Names the window colour itself instead of calling GetMenuBrush, so overriding the menu brush
  // does not change this one.
  TbxBrush GetQuickCustomizingBrush(const TbxPaintedBar&) const override {
    return TbxBrush::System(COLOR_WINDOW);
  }
  TColor GetCaptionColor(const TbxPaintedBar&, bool) const override;
  TColor GetCaptionButtonGlyphColor(const TbxPaintedBar&, int state) const override;
  int GetChevronColorIndex(const TbxPaintedBar& bar) const override;
  TbxTextColors GetTextColors(const TbxPaintedItem& item, TbxPaintType type, bool enabled,
                              bool selected, bool down) const override;
  TbxTextColors GetComboColors(const TbxPaintedItem& item, TbxPaintType type, bool enabled,
                               bool selected, bool down) const override;
  TbxBrush GetGlyphBrush(const TbxPaintedItem& item, TbxPaintType type,
                         const TbxGlyphState& state) const override;
  TbxGlyphImageStyle GlyphImageStyle() const override { return {false, true, true}; }
  void DrawGlyphFrame(const TbxPaintedItem& item, TDC& dc, const TbxBrush& brush, bool fits,
                      const TRect& glyphRect, TbxPaintType type,
                      const TbxGlyphState& state) const override;
  int GlyphStretchBase() const override { return 20; }
  void DrawMenuButton(const TbxPaintedItem& item, TDC& dc, const TRect& rect, bool selected,
                      bool showGlyph, bool down) const override;
  void DrawCheckMark(const TbxPaintedItem& item, TDC& dc, int x, int y, int scale) const override;

  // Operations of the flat looks.
  virtual void DrawSelectionFrame(TDC& dc, const TRect& rect) const;
  // A frame round rect (of `item`, when given) that shares its edge with the open drop-down
  // of `bar`: the gap between them is filled, not framed.
  virtual void DrawAttachedFrame(const TbxPaintedBar& bar, TDC& dc, const TRect& rect,
                                 const TbxPaintedItem* item) const;
  // DrawAttachedFrame calls this with the gap already clipped out, so an override can draw a
  // complete frame and leave the opening to the clip.
  virtual void FrameOwnerArea(const TbxPaintedBar& bar, TDC& dc, const TRect& rect) const;
  // Called before the frame is drawn and before the gap is clipped out, also when the gap is
  // empty. The item is null when the frame belongs to a bar's mark, as in DrawOpenMarkBackground,
  // so an override that uses it has to check.
  virtual void FillOwnerGap(const TbxPaintedBar& bar, TDC& dc, const TRect& itemRect,
                            const TRect& gap, const TbxPaintedItem* item) const;
  // The menu button's drawing: when idle the ring round the glyph column (filled solid when
  // ringSolid) takes columnBrush; the strip after the column takes it too, and the text area the
  // bar brush, both solid when fillSolid (the selected brush when selected).
  void DrawMenuButtonWith(const TbxPaintedItem& item, TDC& dc, const TRect& rect, bool selected,
                          bool showGlyph, bool down, const TbxBrush& columnBrush, bool ringSolid,
                          bool fillSolid) const;
  // The idle frame of a split button's arrow part, in a menu or on a bar.
  virtual void FrameArrowPart(const TbxPaintedItem& item, TDC& dc, const TRect& rect,
                              const TbxBrush& brush, bool inMenu) const;
  // DrawStaticBorder asks for this once for each ring, so overriding it recolours the border
  // without touching the drawing.
  virtual TbxBrush GetStaticBorderBrush() const { return TbxBrush::System(COLOR_BTNSHADOW); }
  // Colours the line only; the glyph column and the item background on the same row have brushes
  // of their own.
  virtual TbxBrush GetMenuSeparatorBrush(const TbxPaintedBar&) const {
    return TbxBrush::System(COLOR_BTNSHADOW);
  }
  // The brush fills the odd stripes of the grip, so it has to match the bar's background for them
  // to look like gaps.
  void DrawGrip(const TbxPaintedBar& bar, TDC& dc, const TRect& rect,
                const TbxBrush& brush) const override;
  void DrawChevrons(const TbxPaintedBar& bar, TDC& dc, const TRect& rect) const override;
  void DrawSeparatorLine(TDC& dc, const TRect& line, bool horizontalLine) const override;

  // Bar and menu windows.
  virtual void DrawOpenMarkBackground(const TbxPaintedBar& bar, TDC& dc, const TRect& rect) const;
  void DrawMarkBackground(const TbxPaintedBar& bar, TDC& dc, const TRect& rect,
                          const TbxBrush& brush) const override;
  void DrawFloatingFrame(const TbxPaintedBar& bar, TDC& dc, const TRect& rect, int clientLeft,
                         const TbxBrush& brush) const override;
  void DrawCloseButton(const TbxPaintedBar& bar, TDC& dc, const TRect& rect) const override;
  void DrawCaptionMark(const TbxPaintedBar& bar, TDC& dc, const TRect& rect) const override;
  TRect GetCaptionMarkRect(const TbxPaintedBar& bar, const TRect& caption) const override;
  // The right end comes from GetCaptionMarkRect when a mark is shown, so an override that moves
  // the mark moves the end of the text with it.
  TRect GetCaptionTextRect(const TbxPaintedBar& bar, const TRect& caption) const override;
  void DrawMenuFrame(const TbxPaintedBar& menu, TDC& dc, const TRect& rect) const override;
  TRect DrawMenuBorder(const TbxPaintedBar& menu, TDC& dc, const TRect& rect,
                       const TbxBrush& brush) const override;
  void DrawDetachBar(const TbxPaintedBar& menu, TDC& dc, const TRect& rect) const override;
  // The base extras one pixel above the client area's bottom; the hot expand button framed.
  void DrawMenuExtras(const TbxPaintedBar& menu, TDC& dc, int visibleCount) const override {
    DrawMenuExtrasWith(menu, dc, visibleCount, 1);
  }
  void DrawExpandButton(const TbxPaintedBar& menu, TDC& dc, const TRect& rect,
                        const TbxBrush& brush) const override;
  TRect GetMarkRectBase(const TbxPaintedBar& bar) const override { return TrailingMarkRect(bar); }
  // The caption glyph over the item faces: selected while hot, pressed or checked while pressed.
  void DrawMDIButton(const TbxPaintedBar& bar, int kind, bool hot, bool pressed, TDC& dc,
                     const TRect& rect) const override;
  // Returns the whole row that was painted, glyph column included, and not just the line.
  TRect DrawMenuGroupSeparator(const TbxPaintedItem& item, TDC& dc, const TRect& rect,
                               int extraIndent, bool startsRareRun) const override;

  // Extended items: borders in the static border brush, button faces framed by the selection.
  TRect DrawStaticBorder(const TbxPaintedItem& item, TDC& dc, const TRect& rect, int width,
                         int style) const override;
  TRect DrawEditFrame(const TbxPaintedItem& item, TDC& dc, const TRect& rect, TbxPaintType type,
                      bool active) const override;
  TRect DrawEditCaption(const TbxPaintedItem& item, TDC& dc, const TRect& rect, TbxPaintType type,
                        bool selected, std::string_view text, int textWidth) const override;
  void DrawButtonArrowPart(const TbxPaintedItem& item, TDC& dc, const TRect& rect,
                           const TbxTextColors& colors, const TbxArrowPartState& state,
                           TbxPaintType type) const override;
  void DrawCalendarButton(TDC& dc, const TRect& rect, std::string_view text, bool pressed,
                          bool themes) const override;
  void DrawComboButton(const TbxPaintedItem& item, TDC& dc, const TRect& button, TbxPaintType type,
                       bool selected, bool droppedDown) const override;
  // The enabled flag is ignored, so a disabled button that is passed as selected is still drawn
  // hot.
  void DrawEditButton(const TbxPaintedItem& item, TDC& dc, const TRect& rect, bool enabled,
                      bool selected, bool pressed) const override;
  // The face is drawn through DrawEditButton, so an override of that method restyles spin buttons
  // as well.
  void DrawSpinButton(const TbxPaintedItem& item, TDC& dc, const TRect& rect,
                      const TbxSpinButton& button) const override;
  // A disabled item still gets its frame, fill and caption, but no arrow.
  void DrawInPlaceSubItem(const TbxPaintedItem& item, TDC& dc, const TRect& rect, bool selected,
                          bool expanded, int arrowSize) const override;
};
