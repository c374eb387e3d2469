/*
 * Gives toolbars, menus and their items a themed look by overriding the base painter's measures,
 * brushes and drawing steps. Several measures feed one another: the grip area is built from the
 * grip width, the separator's line offset from the separator's size, and a button's extra width
 * from its extra height. The menu colour runs through GetMenuBrush, which serves the item brush as
 * well as the frame and border of a menu. The class has no fields, so the state of a bar, item or
 * dock comes in through the arguments.
 */
#pragma once
// The themed look: toolbar parts from the installed visual-style layer, menus in the classic
// look on the menu colour.
#include "bars/paint/painter.h"

class TbxBarItemControlXPPainter : public TbxBarItemControlPainter {
 public:
  int GetDownGlyphShift() const override { return 1; }
  // The standard look's frame, drawn inside the button's own measures.
  TRect DrawLoweredFrame(TDC& dc, const TRect& rect) const override {
    return DrawSunkenLoweredFrame(dc, rect);
  }
  // Complements GetDownGlyphShift: a button that is down has its one pixel from there and gets 0
  // here, while one that is up gets 1 for the press. Returning 1 in both cases would give a
  // pressed button that is also down two pixels in total.
  int GetPressedGlyphShift(bool down) const override { return down ? 0 : 1; }
  int GetGripIndent() const override { return 0; }
  // With the indent at 0, a grip 8 wide takes an area of 10: the two extra pixels are room beside
  // the grip. Built from the other two measures, so a change to either carries over here.
  int GetGripAreaSize() const override { return GetGripIndent() + GetGripWidth() + 2; }
  int GetGripWidth() const override;
  int GetButtonArrowWidth(const TbxPaintedManager& manager) const override {
    // Widens the base painter's answer instead of fixing a width, so whatever that answer draws
    // from the manager still counts: a base width of 11 becomes 14.
    return TbxBarItemControlPainter::GetButtonArrowWidth(manager) + 3;
  }
  int GetLargeButtonArrowWidth(const TbxPaintedManager& manager) const override {
    return TbxBarItemControlPainter::GetLargeButtonArrowWidth(manager) + 3;
  }
  bool PaintsBackgrounds() const override { return true; }
  bool HasShadow(const TbxPaintedBar& bar) const override {
    // Menus have a shadow wherever they are; another bar has one only while its docking style is
    // dsNone, so docking it takes the shadow away.
    return bar.IsMenu() || bar.DockingStyle() == dsNone;
  }
  int GetComboButtonWidth(const TbxPaintedBar&, int) const override;
  int GetEditHeightExtra() const override;
  bool HotTracksCaptionMark() const override { return true; }
  bool ShowsToolbarMark() const override { return true; }
  bool FillsCaptionBackground() const override { return true; }
  bool AlignsQuickPopupLeft() const override { return true; }
  bool UsesFlatDateNavigator() const override { return true; }
  int GetSeparatorSize() const override;
  // Centres a one-pixel line in the separator. Integer division rounds down, so a size of 7 gives
  // offset 3 with three pixels on both sides, and a size of 6 gives offset 2 with two pixels
  // before the line and three after.
  int GetSeparatorLineOffset() const override { return (GetSeparatorSize() - 1) / 2; }
  int GetBorderWidth() const override { return 0; }
  QSize GetCaptionButtonSize() const override;
  QSize GetSizeGripSize(const TbxPaintedManager&) const override;
  void DrawSizeGripGlyph(const TbxPaintedBar& bar, TDC& dc, const TRect& rect,
                         const TbxBrush& brush) const override;
  // No frame: the theme's gripper, lengthwise on a vertically docked bar.
  void DrawGrip(const TbxPaintedBar& bar, TDC& dc, const TRect& rect,
                const TbxBrush& brush) const override;
  // The system's caption colour, active while the manager's form is.
  void DrawCaptionBackground(const TbxPaintedBar& bar, TDC& dc, const TRect& rect,
                             const TbxBrush& brush) const override;
  void DrawCloseButton(const TbxPaintedBar& bar, TDC& dc, const TRect& rect) const override;
  int GetButtonHeightExtra() const override;
  // Grows a button by the same amount both ways; an override of the height alone would change the
  // width too.
  int GetButtonWidthExtra() const override { return GetButtonHeightExtra(); }
  // Changes the caller's height in place, so calling it twice on the same variable adds two
  // pixels.
  void AdjustMenuItemHeight(int& height) const override { height += 1; }
  TbxMenuItemsArea GetMenuItemsRect(const TbxPaintedBar& menu, int clientHeight, int itemHeight,
                                    bool expandButton, bool unbounded) const override {
    return MenuItemsArea(menu, clientHeight, itemHeight, expandButton, unbounded, 1, 1);
  }
  int GetComboButtonGap() const override { return 0; }
  int GetEditCaptionWidth(const TbxPaintedItem&, int textWidth) const override {
    // The 11 pixels are added even to an empty caption, so a text width of 0 gives 11 and one of
    // 40 gives 51.
    return textWidth + 11;
  }
  int GetMenuBottomIndent() const override { return 1; }
  // Matches the one-pixel line that DrawMenuFrame draws around the menu; the two have to change
  // together.
  int GetMenuFrameWidth() const override { return 1; }
  int GetMenuSeparatorHeight() const override;
  int GetDetachBarHeight(const TbxPaintedBar& menu) const override {
    // The extra pixel is part of the band that DrawMenuFrame lays out. A menu whose own detach bar
    // height is 0 still gets 1 here, so test DetachBarHeight() itself to learn whether there is a
    // bar, as DrawMenuFrame does.
    return menu.DetachBarHeight() + 1;
  }
  TRect AdjustExpandButtonRect(const TbxPaintedBar&, const TRect& rect) const override {
    // Takes two pixels off each side, so a rectangle of 20 by 16 leaves a button of 16 by 12.
    return rect.Inflated(-2, -2);
  }
  int GetDropDownListBorderWidth() const override { return 2; }
  void DrawDropDownListBorder(TDC& dc, const TRect& rect) const override;
  int GetProgressBarMargin() const override;
  bool HighlightsMenuBarSubItems(const TbxPaintedItem& item) const override {
    // True for sub items placed directly on the main menu bar; the IsMenu test keeps out the items
    // of a menu that has opened.
    return item.IsSubItem() && !item.Bar().IsMenu() && item.Bar().IsMainMenu();
  }

  TbxBrush GetBarBrush(const TbxPaintedBar&) const override;
  TbxBrush GetSelectedBrush(const TbxPaintedBar&) const override {
    // A system colour index rather than a fixed colour, so the selection follows the user's colour
    // scheme.
    return TbxBrush::System(COLOR_HIGHLIGHT);
  }
  TbxBrush GetMenuBrush(const TbxPaintedBar&) const override {
    // The one source of the menu colour: AdjustMenuItemBrush, DrawMenuFrame and DrawMenuBorder all
    // ask here, which keeps items, the detach band and the border in one shade.
    return TbxBrush::System(COLOR_MENU);
  }
  TbxBrush AdjustMenuItemBrush(const TbxPaintedBar& menu, const TbxBrush&) const override {
    // Drops the brush it is handed and answers the plain menu brush, so a colour chosen for a
    // single item does not show in this look.
    return GetMenuBrush(menu);
  }
  TbxBrush GetGlyphBrush(const TbxPaintedItem& item, TbxPaintType type,
                         const TbxGlyphState& state) const override;
  TColor GetFadedShapeColor(const TbxPaintedBar&) const override;
  TColor GetProgressBarColor() const override;

  TbxGlyphImageStyle GlyphImageStyle() const override { return {true, true, false}; }
  void DrawGlyphFrame(const TbxPaintedItem& item, TDC& dc, const TbxBrush& brush, bool fits,
                      const TRect& glyphRect, TbxPaintType type,
                      const TbxGlyphState& state) const override;
  void DrawMenuButton(const TbxPaintedItem& item, TDC& dc, const TRect& rect, bool selected,
                      bool showGlyph, bool down) const override {
    DrawClassicMenuButton(item, dc, rect, selected, showGlyph, down);
  }
  void DrawCheckMark(const TbxPaintedItem& item, TDC& dc, int x, int y, int scale) const override;
  QSize CalcMenuSize(const TbxPaintedBar& menu, QSize content, int itemHeight,
                     bool expandButton) const override {
    return MenuSize(menu, content, itemHeight, expandButton, 4, 3);
  }

  // Bar and menu windows.
  // The theme's rebar face with the row lines of DockRowLines, cached in the dock.
  void DrawDockBackground(const TbxPaintedDock& dock, TDC& dc, const TRect& dest,
                          const TRect& source, const TbxBrush& brush) const override;
  // The theme's status-bar face over bounds, cached in the window.
  void DrawBarControlBackground(const TbxPaintedBar& bar, TDC& dc, const TRect& dest,
                                const TRect& source, const TRect& bounds,
                                const TbxBrush& brush) const override;
  void DrawSeparator(const TbxPaintedBar& bar, TDC& dc, const TRect& rect, const TbxBrush& brush,
                     bool horizontalLine) const override;
  void DrawMarkBackground(const TbxPaintedBar& bar, TDC& dc, const TRect& rect,
                          const TbxBrush& brush) const override;
  // The flat look's chevrons, floating frame and mark box.
  void DrawChevrons(const TbxPaintedBar& bar, TDC& dc, const TRect& rect) const override;
  void DrawFloatingFrame(const TbxPaintedBar& bar, TDC& dc, const TRect& rect, int clientLeft,
                         const TbxBrush& brush) const override;
  TRect GetMarkRectBase(const TbxPaintedBar& bar) const override;
  void DrawMDIButton(const TbxPaintedBar& bar, int kind, bool hot, bool pressed, TDC& dc,
                     const TRect& rect) const override;
  int GetDropDownNonClientHeight() const override;
  TbxDropDownFrameHits DrawDropDownNonClient(TDC& dc, TbxDropDownFrame frame) const override;
  void DrawMenuFrame(const TbxPaintedBar& menu, TDC& dc, const TRect& rect) const override;
  TRect DrawMenuBorder(const TbxPaintedBar& menu, TDC& dc, const TRect& rect,
                       const TbxBrush& brush) const override;
  TRect DrawMenuGroupSeparator(const TbxPaintedItem& item, TDC& dc, const TRect& rect,
                               int extraIndent, bool startsRareRun) const override;

  // The edge lines of one row of a themed dock: a highlight line on its leading edge, a shadow
  // line on its trailing edge.
  struct TDockRowLines {
    bool Highlight = false;
    bool Shadow = false;
    // Compares both flags, so two rows are equal only when they show the same lines.
    bool operator==(const TDockRowLines&) const = default;
  };
  // Row `row` of `rows`; `borderless` when every bar of the row has no border.
  static TDockRowLines DockRowLines(TbxBarDockingStyle dock, int row, int rows, bool borderless);

  // The toolbar button state: disabled over pressed over checked over hot.
  static int ButtonState(bool enabled, const TbxGlyphState& state);

  // Extended items: the theme's spin buttons and progress bar; the colour button is a toolbar
  // button face.
  TRect ShiftPressedButtonContent(const TRect& rect, bool down, bool pressed) const override {
    // The two conditions share one shift, so a button both down and pressed moves by a single
    // pixel: content at 4, 4 goes to 5, 5 and keeps its size.
    return down || pressed ? rect.Offset(1, 1) : rect;
  }
  TRect ShiftPressedContainerContent(const TRect& rect, bool pressed) const override {
    return pressed ? rect.Offset(1, 1) : rect;
  }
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
  TRect DrawColorComboButton(const TbxPaintedItem& item, TDC& dc, const TRect& rect, bool selected,
                             bool pressed) const override;
  TRect DrawSpinButtonsFrame(const TbxPaintedItem&, TDC&, const TRect& rect) const override {
    // Draws nothing and gives back the full rectangle, so no room is lost to a frame and the spin
    // buttons can fill all of it.
    return rect;
  }
  void DrawSpinButton(const TbxPaintedItem& item, TDC& dc, const TRect& rect,
                      const TbxSpinButton& button) const override;
  void DrawProgressBar(const TbxPaintedItem& item, TDC& dc, const TRect& rect,
                       const TbxProgressBar& bar) const override;
};
