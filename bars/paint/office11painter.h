#pragma once
// The Office-2003 look: gradient docks, toolbars and buttons, grip dots and a gradient band in
// menus, all in the program's Office-2003 colour set.
#include "bars/paint/flatpainter.h"

// How a glyph face is filled: a gradient from Color1 to Color2 (across the bar's width when
// Horizontal), or the item background with Brush.
struct TbxFacePlan {
  bool Gradient = false;
  TColor Color1 = clNone;
  TColor Color2 = clNone;
  bool Horizontal = false;
  bool Solid = false;
  bool operator==(const TbxFacePlan&) const = default;
};

class TbxBarItemControlOffice11Painter : public TbxBarItemControlFlatPainter {
 public:
  bool DrawsRareItemBand() const override { return true; }
  bool HighlightsDownButtonText() const override;
  int GetGripIndent() const override {
    return TbxBarItemControlFlatPainter::GetGripIndent() + GetGripDotsIndent();
  }
  int GetFloatingFrameWidth() const override { return 3; }
  int GetFloatingFrameHeight() const override { return 3; }
  int GetGriplessIndent() const override { return 2; }
  bool PaintsBackgrounds() const override { return true; }
  bool HasShadow(const TbxPaintedBar& bar) const override;
  int GetComboButtonWidth(const TbxPaintedBar&, int) const override { return 13; }
  void DrawDropDownListBorder(TDC& dc, const TRect& rect) const override;
  int GetDetachBarHeight(const TbxPaintedBar& menu) const override {
    return menu.DetachBarHeight() + 5;
  }
  TRect AdjustExpandButtonRect(const TbxPaintedBar&, const TRect& rect) const override {
    return rect.Inflated(-2, -4);
  }
  int GetEditCaptionWidth(const TbxPaintedItem& item, int textWidth) const override;
  // The flat metrics with the expand button as high as the expand bitmap and 2 pixels.
  TbxMenuMetrics CalcMenuMetrics(const TbxPaintedBar& menu, int itemHeight) const override;

  TbxBrush GetToolbarsBrush() const override;
  TbxBrush GetBarBrush(const TbxPaintedBar&) const override { return MenuBrush(); }
  TbxBrush GetToolbarBrush(const TbxPaintedBar&) const override { return MenuBrush(); }
  TbxBrush GetMenuBrush(const TbxPaintedBar&) const override { return MenuBrush(); }
  TbxBrush GetQuickCustomizingBrush(const TbxPaintedBar&) const override { return MenuBrush(); }
  TbxBrush GetCheckedBrush(const TbxPaintedBar&) const override;
  TbxBrush GetPressedBrush(const TbxPaintedBar&) const override;
  TbxBrush GetSelectedBrush(const TbxPaintedBar&) const override;
  TbxBrush GetStaticBorderBrush() const override;
  TbxBrush GetMenuSeparatorBrush(const TbxPaintedBar&) const override;
  TbxBrush GetInPlaceSubItemBrush() const override;
  TColor GetCaptionColor(const TbxPaintedBar&, bool) const override;
  TColor GetCaptionTextColor(const TbxPaintedBar&) const override;
  TColor GetCaptionButtonGlyphColor(const TbxPaintedBar&, int state) const override;
  TColor GetFadedShapeColor(const TbxPaintedBar&) const override;
  TColor GetCalendarHeaderColor() const override;
  TbxCaptionColors GetEditColors(const TbxPaintedItem& item) const override;
  TbxCaptionColors GetCaptionColors(const TbxPaintedItem& item, bool enabled, bool selected,
                                    bool flatText) const override;
  TbxTextColors GetTextColors(const TbxPaintedItem& item, TbxPaintType type, bool enabled,
                              bool selected, bool down) const override;
  TbxTextColors GetComboColors(const TbxPaintedItem& item, TbxPaintType type, bool enabled,
                               bool selected, bool down) const override;
  TbxBrush GetGlyphBrush(const TbxPaintedItem& item, TbxPaintType type,
                         const TbxGlyphState& state) const override;

  void DrawSelectionFrame(TDC& dc, const TRect& rect) const override;
  void FrameArrowPart(const TbxPaintedItem& item, TDC& dc, const TRect& rect, const TbxBrush& brush,
                      bool inMenu) const override;
  void DrawDropDownArrow(TDC& dc, const TRect& rect, bool down, bool enabled, bool selected,
                         bool flat) const override;
  void DrawArrow(TDC& dc, const TRect& rect, bool down, int size, bool selected,
                 bool enabled) const override;
  void DrawSeparator(const TbxPaintedBar& bar, TDC& dc, const TRect& rect, const TbxBrush& brush,
                     bool horizontalLine) const override;
  // A button or sub item fills the gap to its open drop-down in the dropped colour of its end
  // next to it.
  void FillOwnerGap(const TbxPaintedBar& bar, TDC& dc, const TRect& itemRect, const TRect& gap,
                    const TbxPaintedItem* item) const override;
  // The colour of that gap for an item rectangle.
  static TColor OwnerGapColor(const TRect& itemRect, const TRect& gap);
  TbxGlyphImageStyle GlyphImageStyle() const override { return {true, false, false}; }
  void DrawGlyphFrame(const TbxPaintedItem& item, TDC& dc, const TbxBrush& brush, bool fits,
                      const TRect& glyphRect, TbxPaintType type,
                      const TbxGlyphState& state) const override;
  void FrameOwnerArea(const TbxPaintedBar& bar, TDC& dc, const TRect& rect) const override;
  // An idle glyph column shows the menu's band: its ring is the window's own background.
  void DrawMenuButton(const TbxPaintedItem& item, TDC& dc, const TRect& rect, bool selected,
                      bool showGlyph, bool down) const override;

  // Bar and menu windows.
  void FillBarOwnerArea(const TbxPaintedBar& bar, TDC& dc) const override;
  void DrawCaptionButtonBackground(const TbxPaintedBar& bar, TDC& dc, const TRect& rect,
                                   int state) const override;
  void DrawFloatingFrame(const TbxPaintedBar& bar, TDC& dc, const TRect& rect, int clientLeft,
                         const TbxBrush& brush) const override;
  void DrawFloatingCaption(const TbxPaintedBar& bar, TDC& dc, const TRect& rect,
                           const TbxBrush& brush) const override;
  // The themed grip when themes are available.
  void DrawSizeGripBand(const TbxPaintedBar& bar, TDC& dc, const TRect& rect,
                        const TbxBrush& brush) const override;
  void DrawMenuBackground(const TbxPaintedBar& menu, TDC& dc, const TRect& rect,
                          const TbxBrush& brush, bool rare) const override;
  void DrawMenuFrame(const TbxPaintedBar& menu, TDC& dc, const TRect& rect) const override;
  TRect DrawMenuBorder(const TbxPaintedBar& menu, TDC& dc, const TRect& rect,
                       const TbxBrush& brush) const override;
  void DrawDetachBar(const TbxPaintedBar& menu, TDC& dc, const TRect& rect) const override;
  // A gradient box that reaches 2 pixels beyond rect across a framed bar, after a 2-pixel strip
  // of the bar's background at its leading side.
  void DrawMarkBackground(const TbxPaintedBar& bar, TDC& dc, const TRect& rect,
                          const TbxBrush& brush) const override;
  // The expand bitmap of the colour set, centred at the top of rect shrunk by 1.
  void DrawExpandGlyph(const TbxPaintedBar& menu, TDC& dc, const TRect& rect, int expandHeight,
                       bool selected) const override;

  // Docks and toolbars: gradients.
  // The dock's gradient, cached in the dock; docks on the right and at the bottom are solid.
  void DrawDockBackground(const TbxPaintedDock& dock, TDC& dc, const TRect& dest,
                          const TRect& source, const TbxBrush& brush) const override;
  // The bar's gradient across a framed bar; plain bars and pictures show the dock.
  void DrawDockedBarBackground(const TbxPaintedBar& bar, TDC& dc, const TRect& dest,
                               const TRect& source, const TbxBrush& brush) const override;
  // The bar's gradient down a floating toolbar's client area.
  void DrawUndockedBarBackground(const TbxPaintedBar& bar, TDC& dc, const TRect& dest,
                                 const TRect& source, const TbxBrush& brush) const override;
  // The themed look's status face when themes are available.
  void DrawBarControlBackground(const TbxPaintedBar& bar, TDC& dc, const TRect& dest,
                                const TRect& source, const TRect& bounds,
                                const TbxBrush& brush) const override;
  // The main menu bar has borders only across the dock; other bars the base's.
  QMargins GetBorderWidths(const TbxPaintedBar& bar) const override {
    return GetDockedBarBorders(bar, bar.DockingStyle());
  }
  QMargins GetDockedBarBorders(const TbxPaintedBar& bar,
                               TbxBarDockingStyle dockingStyle) const override;
  // Widened over the rounded frame on framed bars.
  TRect GetMarkRect(const TbxPaintedBar& bar) const override;
  // The rounded frame of Office11BarFrame and the grip dots.
  void DrawGrip(const TbxPaintedBar& bar, TDC& dc, const TRect& rect,
                const TbxBrush& brush) const override;
  // The mark's triangle and, with hidden items, two small arrows, each with a light copy one
  // pixel down-right.
  void DrawChevrons(const TbxPaintedBar& bar, TDC& dc, const TRect& rect) const override;

  // Operations of this look.
  virtual void DrawGripDots(TDC& dc, const TRect& rect, bool vertical) const;
  virtual int GetGripDotsIndent() const { return 2; }

  // The decisions behind its faces.
  // No rounded frame and no widened mark: no border, or the main menu bar.
  static bool IsPlainBar(const TbxPaintedBar& bar);
  // The window rectangle less the row at both sides across a docked toolbar.
  static TRect BarGradientRect(const TbxPaintedBar& bar);
  static TColor BarGradientColorAt(const TbxPaintedBar& bar, QPoint point);
  // The mark's gradient colours and shades for its state.
  static void GetMarkColors(const TbxPaintedBar& bar, TColor& color1, TColor& color2,
                            TColor& shade1, TColor& shade2);
  static void GetDockGradientColors(TbxBarDockingStyle dock, TColor& color1, TColor& color2);
  // The dock's gradient colour under a point of a docked bar's window.
  static TColor DockColorAt(const TbxPaintedBar& bar, QPoint point);
  static void GetButtonGradientColors(const TbxPaintedItem& item, bool pressedOrDown, bool selected,
                                      TColor& color1, TColor& color2);
  static bool UsesDroppedButtonColors(const TbxPaintedItem& item);
  // The face under a glyph (DrawGlyphFrame's fill), for `brush` from GetGlyphBrush.
  TbxFacePlan GlyphFacePlan(const TbxPaintedItem& item, TbxPaintType type,
                            const TbxGlyphState& state) const;

  // Extended items: light button faces; a progress bar in a menu keeps clear of the glyph
  // column when the item has no image.
  TRect DrawEditFrame(const TbxPaintedItem& item, TDC& dc, const TRect& rect, TbxPaintType type,
                      bool active) const override;
  void DrawCalendarButton(TDC& dc, const TRect& rect, std::string_view text, bool pressed,
                          bool themes) const override;
  void DrawComboButton(const TbxPaintedItem& item, TDC& dc, const TRect& button, TbxPaintType type,
                       bool selected, bool droppedDown) const override;
  void DrawEditButton(const TbxPaintedItem& item, TDC& dc, const TRect& rect, bool enabled,
                      bool selected, bool pressed) const override;
  int GetProgressBarIndent(const TbxPaintedItem& item) const override;

 private:
  static TbxBrush MenuBrush();
  void DrawFrameAndGrip(const TbxPaintedBar& bar, TDC& dc, const TRect& rect,
                        const TbxBrush& brush) const;
};
