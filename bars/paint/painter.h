#pragma once
// The item-control painter: how items, toolbars and menus look in one manager style. Painters
// hold no state and are never made by callers: each look is one constant instance
// (BarPainter in painters.h) whose virtual operations the windows call with views of what they
// draw. This base answers what every look shares; the looks override the rest.
#include <QMargins>
#include <QPoint>
#include <QSize>
#include <array>
#include <string_view>

#include "bars/paint/dropdownframe.h"
#include "bars/paint/paintviews.h"
#include "look/dc.h"

// Where an item is drawn.
enum TbxPaintType : int { ptHorizontal = 0, ptMenu = 1, ptVertical = 2 };

// The states a glyph is drawn in.
struct TbxGlyphState {
  bool NoGlyph = false;
  bool Selected = false;
  bool Down = false;
  bool Pressed = false;
  bool Static = false;
  bool GrayScale = false;
  bool DropDown1 = false;
  bool DropDown2 = false;
};

// How DrawGlyph places an image in an item.
struct TbxGlyphPlacement {
  // The manager's button size: the glyph area on bars unless WholeRect.
  int ButtonWidth = 0;
  int ButtonHeight = 0;
  bool WholeRect = false;
  // Menus: the stretch divisor (CalcMenuMetrics) when the manager stretches glyphs, else 0.
  int StretchBase = 0;
  // Bars with large icons: the large images' size, or empty to double the image.
  bool LargeIcons = false;
  QSize LargeImage;
};

// How DrawItemGlyph is asked to draw an image: over a background already drawn, and with the
// flat looks' effects (idle images faded, hot ones raised).
struct TbxGlyphImageStyle {
  bool CopyBackground = false;
  bool Fade = false;
  bool RaiseHot = false;
};

struct TbxTextColors {
  TbxBrush Brush;
  TColor Text = clNone;
  bool operator==(const TbxTextColors&) const = default;
};

struct TbxCaptionColors {
  TColor Text = clNone;
  // Differs from Text for an embossed caption: Text is then drawn first, one pixel down-right.
  TColor Shadow = clNone;
  bool operator==(const TbxCaptionColors&) const = default;
};

// What a menu scroll arrow is placed by.
struct TbxScrollArrowPlace {
  int ItemHeight = 0;
  int ClientWidth = 0;
  int ClientHeight = 0;
  int BandWidth = 0;
  // With the expand button shown the down arrow sits above it, at ButtonBottom.
  bool ExpandButton = false;
  int ButtonBottom = 0;
  // Where the client area's top-left lies in the surface drawn on.
  QPoint Origin;
};

// A split button's arrow part: Pressed is the face's pushed state, Dropped that the drop-down menu
// is open, HasDropDownItems that it has links to show; ArrowSize is the menu window's arrow size.
struct TbxArrowPartState {
  bool Selected = false;
  bool Pressed = false;
  bool Dropped = false;
  bool DropDownEnabled = true;
  bool HasDropDownItems = false;
  int ArrowSize = 0;
};

// Where a menu lays out its items: Rect's Left, Top and Right (its Bottom is its Top); items
// stay within MinTop and MaxBottom.
struct TbxMenuItemsArea {
  TRect Rect;
  int MinTop = 0;
  int MaxBottom = 0;
  bool operator==(const TbxMenuItemsArea&) const = default;
};

struct TbxMenuMetrics {
  int ItemHeight = 0;
  int ArrowSize = 0;
  int ExpandHeight = 0;
  int GlyphStretchBase = 0;
};

// One button of a spin edit: Kind 1 is the upper (up) button, 2 the lower; the upper one is
// Extent high, its arrow ArrowWidth wide and ArrowOffset in from the left; PressedKind is the
// control's pressed button, drawn pressed while Pressed.
struct TbxSpinButton {
  int Kind = 1;
  int ArrowWidth = 1;
  int ArrowOffset = 0;
  int Extent = 0;
  bool Selected = false;
  int PressedKind = 0;
  bool Pressed = false;
};

// A progress bar's colour and state; it fills from the top when Vertical, else from the left,
// in blocks unless Solid.
struct TbxProgressBar {
  TColor Color = clHighlight;
  bool Vertical = false;
  bool Solid = false;
  int Position = 0;
  int Min = 0;
  int Max = 100;
};

class TbxBarItemControlPainter {
 public:
  TbxBarItemControlPainter() = default;
  virtual ~TbxBarItemControlPainter() = default;
  TbxBarItemControlPainter(const TbxBarItemControlPainter&) = delete;
  TbxBarItemControlPainter& operator=(const TbxBarItemControlPainter&) = delete;

  // Looks.
  virtual bool IsFlatLook() const { return false; }
  virtual bool KeepsBarBackground() const { return false; }
  virtual bool DrawsRareItemBand() const { return false; }
  virtual bool HighlightsDownButtonText() const { return true; }
  // Whether a button's caption on a bar is drawn selected: only a down button under the mouse in
  // the flat looks, whose face takes the pressed colour, and only where the selected caption
  // colour reads better on that face than the plain one. Other faces are light: their captions
  // keep the plain colour.
  bool HighlightsBarButtonCaption(const TbxPaintedItem& item, const TbxGlyphState& state) const;
  virtual bool HighlightsMenuBarSubItems(const TbxPaintedItem&) const { return false; }
  virtual bool IsNarrowRow(const TbxPaintedBar&, const TRect& rect) const {
    return rect.Height() < 17;
  }
  virtual bool PaintsBackgrounds() const { return false; }
  virtual bool AttachesSubMenus(const TbxPaintedBar&) const { return false; }
  virtual bool HasShadow(const TbxPaintedBar&) const { return false; }
  virtual bool HotTracksCaptionMark() const { return false; }
  virtual bool ShowsToolbarMark() const { return false; }
  virtual bool FillsCaptionBackground() const { return false; }
  virtual bool AlignsQuickPopupLeft() const { return false; }
  virtual bool RepaintsOpenedButton() const { return false; }
  virtual bool UsesSystemHitTest() const { return false; }
  virtual bool UsesSystemFrame() const { return false; }
  virtual bool SeparatesRareItems() const { return false; }
  virtual bool UsesFlatDateNavigator() const { return false; }

  // Item metrics.
  virtual int GetDownGlyphShift() const { return 0; }
  virtual int GetPressedGlyphShift(bool /*down*/) const { return 0; }
  // The width DrawLoweredFrame takes on each side.
  virtual int GetLoweredFrameWidth() const { return 0; }
  virtual int GetMenuTextIndent(const TbxPaintedItem& item) const;
  // The space before the caption of a sub item without image on a bar.
  virtual int GetSubItemGlyphIndent(const TbxPaintedItem& item) const;
  virtual int GetButtonHeightExtra() const { return 6; }
  virtual int GetButtonWidthExtra() const { return 7; }
  virtual void AdjustMenuItemHeight(int&) const {}
  virtual void AdjustMenuItemWidth(int&) const {}
  virtual int GetComboButtonGap() const { return 1; }
  virtual int GetDropDownListBorderWidth() const { return 0; }
  virtual int GetEditCaptionWidth(const TbxPaintedItem&, int textWidth) const {
    return textWidth + 6;
  }
  virtual int GetContainerCaptionExtra() const { return 0; }
  virtual int GetProgressBarMargin() const { return 12; }

  // Bar metrics.
  virtual int GetGripIndent() const { return 0; }
  virtual int GetFloatingFrameWidth() const;
  virtual int GetFloatingFrameHeight() const;
  virtual int GetGriplessIndent() const { return 0; }
  virtual int GetGripAreaSize() const { return 0; }
  virtual int GetGripWidth() const { return 3; }
  virtual int GetButtonArrowWidth(const TbxPaintedManager& manager) const;
  virtual int GetLargeButtonArrowWidth(const TbxPaintedManager& manager) const;
  virtual int GetMenuSeparatorIndent() const { return 0; }
  virtual int GetComboButtonWidth(const TbxPaintedBar&, int base) const { return base * 2 - 1; }
  virtual int GetEditHeightExtra() const { return 6; }
  int GetEditHeight(int textHeight) const { return textHeight + GetEditHeightExtra(); }
  virtual int GetSeparatorSize() const { return 6; }
  virtual int GetSeparatorLineOffset() const { return (GetSeparatorSize() - 2) / 2; }
  virtual int GetBorderWidth() const { return 1; }
  virtual int GetSmallCaptionHeight() const;
  virtual int GetFloatingCaptionHeight() const { return GetSmallCaptionHeight() + 1; }
  virtual QSize GetCaptionButtonSize() const;
  virtual int GetFloatingFrameExtra() const { return 0; }
  virtual int GetFloatingTopExtra() const { return 0; }
  virtual int GetFloatingBottomExtra() const { return 0; }
  virtual QSize GetSizeGripSize(const TbxPaintedManager& manager) const;
  virtual int GetSizeGripIndent() const { return 2; }

  // The frame widths of a bar window at each side; docked bars take GetDockedBarBorders.
  virtual QMargins GetBorderWidths(const TbxPaintedBar& bar) const;
  virtual QMargins GetDockedBarBorders(const TbxPaintedBar&, TbxBarDockingStyle) const {
    return {2, 2, 2, 2};
  }
  // A toolbar's mark button in window coordinates: the area that GetMarkRectBase gives the
  // items, widened to what DrawMark paints over.
  virtual TRect GetMarkRect(const TbxPaintedBar& bar) const { return GetMarkRectBase(bar); }
  virtual TRect GetMarkRectBase(const TbxPaintedBar&) const { return {}; }

  // Menu metrics.
  // What menu glyphs are stretched by: their size times the glyph area over this.
  virtual int GlyphStretchBase() const { return 19; }
  virtual int GetMenuBottomIndent() const { return 2; }
  virtual int GetMenuSeparatorHeight() const { return 10; }
  virtual int GetMenuFrameWidth() const { return 3; }
  // From the menu's item height; the expand height from the height of its font's text.
  virtual TbxMenuMetrics CalcMenuMetrics(const TbxPaintedBar& menu, int itemHeight) const;
  // The window size of a menu whose items take `content` (0 wide when it has none).
  virtual QSize CalcMenuSize(const TbxPaintedBar& menu, QSize content, int itemHeight,
                             bool expandButton) const;
  virtual int GetDetachBarHeight(const TbxPaintedBar& menu) const {
    return menu.DetachBarHeight() + 3;
  }
  // The item area of a menu `clientHeight` high; unbounded (a menu that scrolls its items) lets
  // them run from 0 down without limit, else they stop above the frame and the expand button.
  virtual TbxMenuItemsArea GetMenuItemsRect(const TbxPaintedBar& menu, int clientHeight,
                                            int itemHeight, bool expandButton,
                                            bool unbounded) const;
  virtual int GetExpandArrowSize(const TbxPaintedBar&, int height) const {
    return (height - 6) / 2;
  }
  virtual int GetExpandButtonIndent(const TbxPaintedBar&) const { return 1; }
  virtual TRect AdjustExpandButtonRect(const TbxPaintedBar&, const TRect& rect) const {
    return rect.Inflated(-3, -3);
  }

  // Brushes and colours.
  virtual TbxBrush GetBarBrush(const TbxPaintedBar&) const {
    return TbxBrush::System(COLOR_BTNFACE);
  }
  virtual TbxBrush GetToolbarBrush(const TbxPaintedBar& bar) const { return GetBarBrush(bar); }
  virtual TbxBrush GetToolbarsBrush() const;
  virtual TbxBrush GetCheckedBrush(const TbxPaintedBar&) const { return TbxBrush::Dither(); }
  virtual TbxBrush GetPressedBrush(const TbxPaintedBar&) const {
    return TbxBrush::System(COLOR_BTNFACE);
  }
  virtual TbxBrush GetSelectedBrush(const TbxPaintedBar&) const {
    return TbxBrush::System(COLOR_HIGHLIGHT);
  }
  virtual TbxBrush GetMenuBrush(const TbxPaintedBar&) const {
    return TbxBrush::System(COLOR_BTNFACE);
  }
  virtual TbxBrush AdjustMenuItemBrush(const TbxPaintedBar&, const TbxBrush& brush) const {
    return brush;
  }
  virtual TbxBrush GetQuickCustomizingBrush(const TbxPaintedBar& bar) const {
    return GetToolbarBrush(bar);
  }
  virtual TbxBrush GetInPlaceSubItemBrush() const { return TbxBrush::System(COLOR_BTNSHADOW); }
  virtual TbxBrush GetGlyphBrush(const TbxPaintedItem& item, TbxPaintType type,
                                 const TbxGlyphState& state) const;
  virtual TbxTextColors GetTextColors(const TbxPaintedItem& item, TbxPaintType type, bool enabled,
                                      bool selected, bool down) const;
  virtual TbxTextColors GetComboColors(const TbxPaintedItem& item, TbxPaintType type, bool enabled,
                                       bool selected, bool down) const {
    return GetTextColors(item, type, enabled, selected, down);
  }
  virtual TbxCaptionColors GetCaptionColors(const TbxPaintedItem& item, bool enabled, bool selected,
                                            bool flatText) const;
  // Text and background of an edit item's value.
  virtual TbxCaptionColors GetEditColors(const TbxPaintedItem& item) const;
  virtual TColor GetFadedShapeColor(const TbxPaintedBar& bar) const;
  virtual TColor GetCaptionColor(const TbxPaintedBar&, bool active) const;
  virtual TColor GetCaptionTextColor(const TbxPaintedBar&) const;
  // state 0 normal, 1 hot, 2 pressed.
  virtual TColor GetCaptionButtonGlyphColor(const TbxPaintedBar&, int state) const;
  virtual int GetChevronColorIndex(const TbxPaintedBar&) const { return COLOR_BTNTEXT; }
  virtual TColor GetProgressBarColor() const;
  virtual TColor GetCalendarHeaderColor() const { return clBtnFace; }

  // Docks and bar backgrounds: dest is drawn as the part `source` of a larger surface, so that
  // a gradient or picture runs on across windows; `brush` serves where there is no picture.
  virtual void DrawDockBackground(const TbxPaintedDock& dock, TDC& dc, const TRect& dest,
                                  const TRect& source, const TbxBrush& brush) const;
  // A docked toolbar's background (source in window coordinates): the dock's background
  // continues under it.
  virtual void DrawDockedBarBackground(const TbxPaintedBar& bar, TDC& dc, const TRect& dest,
                                       const TRect& source, const TbxBrush& brush) const;
  // A floating toolbar's background: the manager's bar picture, else `brush`.
  virtual void DrawUndockedBarBackground(const TbxPaintedBar& bar, TDC& dc, const TRect& dest,
                                         const TRect& source, const TbxBrush& brush) const;
  // The background of a status-bar-like window; bounds is its whole surface.
  virtual void DrawBarControlBackground(const TbxPaintedBar& bar, TDC& dc, const TRect& dest,
                                        const TRect& source, const TRect& bounds,
                                        const TbxBrush& brush) const;

  // Drawing.
  virtual void DrawDropDownArrow(TDC& dc, const TRect& rect, bool down, bool enabled, bool selected,
                                 bool flat) const;
  // Points down when `down`, else right.
  virtual void DrawArrow(TDC& dc, const TRect& rect, bool down, int size, bool selected,
                         bool enabled) const;
  // A filled triangle pointing down, `width` wide at (left, top).
  virtual void DrawDownTriangle(TDC& dc, int left, int top, int width, TColor color) const;
  // The down triangle of a floating bar's caption mark, in the colour of its state.
  virtual void DrawMarkArrowGlyph(const TbxPaintedBar& bar, TDC& dc, const TRect& rect) const;
  // A toolbar's group separator: a line across rect with the bar background on both sides.
  virtual void DrawSeparator(const TbxPaintedBar& bar, TDC& dc, const TRect& rect,
                             const TbxBrush& brush, bool horizontalLine) const;
  // The separator's line along the top (horizontalLine) or left of `line`.
  virtual void DrawSeparatorLine(TDC& dc, const TRect& line, bool horizontalLine) const;
  // One chevron stroke pair of a toolbar's mark at `pos` along the bar.
  virtual void DrawChevronGlyph(const TbxPaintedBar&, TDC&, const TRect&, int /*pos*/) const {}
  // The chevrons of a toolbar's mark, when the bar hides items.
  virtual void DrawChevrons(const TbxPaintedBar& bar, TDC& dc, const TRect& rect) const;
  // The frame and grip of a docked bar; rect is its window rectangle.
  virtual void DrawGrip(const TbxPaintedBar&, TDC&, const TRect&, const TbxBrush&) const {}
  // Bar windows: drawn inside the window rectangle, in window coordinates.
  // The line that touches the item that opened the window.
  virtual void FillBarOwnerArea(const TbxPaintedBar& bar, TDC& dc) const;
  virtual void DrawCaptionBackground(const TbxPaintedBar&, TDC& dc, const TRect& rect,
                                     const TbxBrush& brush) const {
    FillWithBrush(dc, rect, brush);
  }
  // A caption button's face: state 0 normal, 1 hot, 2 pressed.
  virtual void DrawCaptionButtonBackground(const TbxPaintedBar& bar, TDC& dc, const TRect& rect,
                                           int state) const;
  virtual void DrawCloseButton(const TbxPaintedBar&, TDC&, const TRect&) const {}
  // The frame of a floating bar round rect; clientLeft is where its items begin.
  virtual void DrawFloatingFrame(const TbxPaintedBar&, TDC&, const TRect& /*rect*/,
                                 int /*clientLeft*/, const TbxBrush&) const {}
  // A floating bar's caption row: its background, close button, text and mark.
  virtual void DrawFloatingCaption(const TbxPaintedBar& bar, TDC& dc, const TRect& rect,
                                   const TbxBrush& brush) const;
  // The close button's square at the right end of a caption.
  TRect GetCloseButtonRect(const TRect& caption) const;
  // The caption mark's box within a caption.
  virtual TRect GetCaptionMarkRect(const TbxPaintedBar& bar, const TRect& caption) const;
  // Where the caption text begins and ends, given the caption (less its close button).
  virtual TRect GetCaptionTextRect(const TbxPaintedBar& bar, const TRect& caption) const;
  virtual void DrawCaptionMark(const TbxPaintedBar& bar, TDC& dc, const TRect& rect) const {
    DrawMarkArrowGlyph(bar, dc, rect);
  }
  virtual void DrawMarkBackground(const TbxPaintedBar&, TDC&, const TRect&, const TbxBrush&) const {
  }
  // A toolbar's mark button: its background, then the chevrons.
  void DrawMark(const TbxPaintedBar& bar, TDC& dc, const TRect& rect, const TbxBrush& brush) const;
  // A maximized MDI child's button on the main menu bar: kind 0 minimize, 1 restore, 2 close.
  virtual void DrawMDIButton(const TbxPaintedBar&, int /*kind*/, bool /*hot*/, bool /*pressed*/,
                             TDC&, const TRect&) const {}
  // The bar background under rect, then the size grip over it.
  virtual void DrawSizeGripGlyph(const TbxPaintedBar& bar, TDC& dc, const TRect& rect,
                                 const TbxBrush& brush) const;
  // The grip at the bottom of rect, the bar background above it.
  virtual void DrawSizeGripBand(const TbxPaintedBar& bar, TDC& dc, const TRect& rect,
                                const TbxBrush& brush) const;
  virtual void DrawSizeGripArea(const TbxPaintedBar& bar, TDC& dc, const TRect& rect,
                                const TbxBrush& brush) const {
    bar.DrawBackground(dc, rect, brush);
  }

  // Drop-down windows (combo lists, extended items' popups).
  // The border of a combo's drop-down list round rect, GetDropDownListBorderWidth wide.
  virtual void DrawDropDownListBorder(TDC&, const TRect& /*rect*/) const {}
  // The height of the band holding the size grip and close button of a sizable drop-down.
  virtual int GetDropDownNonClientHeight() const { return GetDropDownBandHeight(); }
  // The client area of a drop-down window `window` (from (0, 0)): inside its border and, when
  // sizable, beside the band on the side of the grip corner.
  TRect CalcDropDownNonClient(const TRect& window, int corner, bool sizable) const;
  // The border and, for a sizable one, the band; frame.Flat is chosen by the look.
  virtual TbxDropDownFrameHits DrawDropDownNonClient(TDC& dc, TbxDropDownFrame frame) const {
    frame.Flat = false;
    return DrawDropDownFrame(dc, frame);
  }

  // Menu windows.
  // The background under a menu's items in rect; `rare` while it draws a rarely used item.
  virtual void DrawMenuBackground(const TbxPaintedBar& menu, TDC& dc, const TRect& rect,
                                  const TbxBrush& brush, bool /*rare*/) const {
    menu.DrawBackground(dc, rect, brush);
  }
  virtual void DrawMenuFrame(const TbxPaintedBar& menu, TDC& dc, const TRect& rect) const;
  // The scroll buttons, the space below the last of the `visibleCount` shown items and the
  // expand button.
  virtual void DrawMenuExtras(const TbxPaintedBar& menu, TDC& dc, int visibleCount) const;
  // The lines and fills round the item shown at `index` that mark runs of rarely used items;
  // `indent` is the band left of the item that such runs also shade.
  virtual void DrawMenuItemBorder(const TbxPaintedItem&, TDC&, const TRect& /*rect*/, int /*index*/,
                                  int /*indent*/) const {}
  // The frame round the item area; returns the area inside it.
  virtual TRect DrawMenuBorder(const TbxPaintedBar& menu, TDC& dc, const TRect& rect,
                               const TbxBrush& brush) const;
  virtual void DrawDetachBar(const TbxPaintedBar& menu, TDC& dc, const TRect& rect) const;
  // The group separator row above an item's rect; returns the row. A run of rarely used items
  // starting at the item moves the row up by one and draws it on the menu's background.
  virtual TRect DrawMenuGroupSeparator(const TbxPaintedItem& item, TDC& dc, const TRect& rect,
                                       int extraIndent, bool startsRareRun) const;
  // The double chevron of the expand button in rect, `expandHeight` being its height.
  virtual void DrawExpandGlyph(const TbxPaintedBar& menu, TDC& dc, const TRect& rect,
                               int expandHeight, bool selected) const;

  // Places and draws an item's glyph in rect (one button of it on bars unless wholeRect);
  // glyphRect, when given, takes the frame instead of rect.
  void DrawGlyph(const TbxPaintedItem& item, TDC& dc, const TRect& rect, const TRect* glyphRect,
                 TbxPaintType type, bool captionOnly, TbxGlyphState state, bool wholeRect) const;
  // The glyph in a given area: its frame, and its image or the empty glyph.
  void DrawGlyphEx(const TbxPaintedItem& item, TDC& dc, const TRect& glyphRect,
                   const TRect& imageRect, TbxPaintType type, const QImage& image,
                   const TbxGlyphState& state) const;
  // Over a background picture the area is filled first (unless the look painted a face).
  virtual void DrawGlyphImage(const TbxPaintedItem& item, TDC& dc, const TbxBrush& brush, bool fits,
                              const TRect& glyphRect, const TRect& imageRect, const QImage& image,
                              const TbxGlyphState& state) const;
  // A button item in a menu: the glyph column and the caption.
  virtual void DrawMenuButton(const TbxPaintedItem&, TDC&, const TRect&, bool /*selected*/,
                              bool /*showGlyph*/, bool /*down*/) const {}
  // Where DrawGlyph draws an image of `image` size in an item's rect.
  TRect GetGlyphImageRect(const TRect& rect, TbxPaintType type, QSize image,
                          const TbxGlyphPlacement& place, const TbxGlyphState& state) const;
  // The item background: a plain fill when solid, else the window's own background.
  virtual void DrawItemBackground(const TbxPaintedItem& item, TDC& dc, const TRect& rect,
                                  const TbxBrush& brush, bool solid) const;
  // The one-pixel ring of rect, as DrawItemBackground fills it.
  virtual void DrawItemFrame(const TbxPaintedItem& item, TDC& dc, const TRect& rect,
                             const TbxBrush& brush, bool solid) const;
  virtual void DrawEmbossedRect(const TbxPaintedItem&, TDC& dc, const TRect& rect) const {
    dc.FillRect(rect, clBtnShadow);
  }
  // The glyph area of an item without image; a checked menu item gets the check mark, twice
  // as large in fonts of 16 points or more.
  virtual void DrawEmptyGlyph(const TbxPaintedItem& item, TDC& dc, const TRect& glyphRect,
                              const TbxBrush& brush, bool fits, TbxPaintType type,
                              const TbxGlyphState& state) const;
  // The arrow of a menu's scroll button, left out of the clip region afterwards so that the
  // background filled next keeps it.
  virtual void DrawScrollArrow(TDC& dc, const TbxScrollArrowPlace& place, bool up) const;
  // The frame or face round or under a glyph.
  virtual void DrawGlyphFrame(const TbxPaintedItem&, TDC&, const TbxBrush& /*brush*/, bool /*fits*/,
                              const TRect& /*glyphRect*/, TbxPaintType,
                              const TbxGlyphState&) const {}
  // The check mark of a checked item without image: 9 x 7 pixels times `scale` at (x, y).
  virtual void DrawCheckMark(const TbxPaintedItem&, TDC&, int /*x*/, int /*y*/,
                             int /*scale*/) const {}
  // The caption in its colours: embossed (drawn twice) when GetCaptionColors says so.
  virtual void DrawCaption(const TbxPaintedItem& item, TDC& dc, std::string_view text,
                           const TRect& rect, int alignment, bool enabled, bool selected,
                           bool vertical, bool clip, bool flatText) const;

  // Edit and combo items.
  // The frame round an edit item's value area, sunken while `active` (editing); returns the
  // area inside it.
  virtual TRect DrawEditFrame(const TbxPaintedItem& item, TDC& dc, const TRect& rect,
                              TbxPaintType type, bool active) const;
  // An edit item's caption part at rect's left, GetEditCaptionWidth(textWidth) wide, with `text`
  // right-aligned in it; returns the rest of rect.
  virtual TRect DrawEditCaption(const TbxPaintedItem& item, TDC& dc, const TRect& rect,
                                TbxPaintType type, bool selected, std::string_view text,
                                int textWidth) const;
  // A combo item's drop-down button in `button`, the column left of it included; dropped down
  // while its list is open.
  virtual void DrawComboButton(const TbxPaintedItem&, TDC&, const TRect& /*button*/, TbxPaintType,
                               bool /*selected*/, bool /*droppedDown*/) const {}

  // The arrow part of a split button in rect; `colors` are its GetTextColors.
  virtual void DrawButtonArrowPart(const TbxPaintedItem&, TDC&, const TRect& /*rect*/,
                                   const TbxTextColors& /*colors*/, const TbxArrowPartState&,
                                   TbxPaintType) const {}

  // The sunken frame of a lowered button; returns the rectangle inside it.
  virtual TRect DrawLoweredFrame(TDC&, const TRect& rect) const { return rect; }

  // Extended items.
  // The border of a static item (style 0 none, 1 lowered, 2 raised, 3 etched, 4 bump, `width`
  // pixels); returns the rectangle inside it.
  virtual TRect DrawStaticBorder(const TbxPaintedItem& item, TDC& dc, const TRect& rect, int width,
                                 int style) const;
  // The face of a small button inside an edit item (spin buttons, the colour button).
  virtual void DrawEditButton(const TbxPaintedItem&, TDC&, const TRect&, bool /*enabled*/,
                              bool /*selected*/, bool /*pressed*/) const {}
  // Where a button's content moves while it is down or pressed.
  virtual TRect ShiftPressedButtonContent(const TRect& rect, bool /*down*/,
                                          bool /*pressed*/) const {
    return rect;
  }
  // Where a pressed container's content moves.
  virtual TRect ShiftPressedContainerContent(const TRect& rect, bool /*pressed*/) const {
    return rect;
  }
  // The colour combo's custom-colour button with its three dots in rect; returns the button's
  // inner rectangle, where it answers the mouse.
  virtual TRect DrawColorComboButton(const TbxPaintedItem& item, TDC& dc, const TRect& rect,
                                     bool selected, bool pressed) const;
  // A colour entry's swatch: framed in `background`, then in the shadow colour, filled with
  // `color`.
  static void DrawColorSwatch(TDC& dc, const TRect& rect, TColor background, TColor color);
  // Prepares the area of a spin edit's buttons; returns the buttons' rectangle.
  virtual TRect DrawSpinButtonsFrame(const TbxPaintedItem& item, TDC& dc, const TRect& rect) const;
  // A "Today" or "Clear" button of the date navigator's pop-up with its caption; `themes` tells
  // whether the manager draws with the system's visual styles.
  virtual void DrawCalendarButton(TDC& dc, const TRect& rect, std::string_view text, bool pressed,
                                  bool themes) const;
  // One spin button in the buttons' rectangle.
  virtual void DrawSpinButton(const TbxPaintedItem& item, TDC& dc, const TRect& rect,
                              const TbxSpinButton& button) const;
  // What a progress bar leaves free at its start.
  virtual int GetProgressBarIndent(const TbxPaintedItem&) const { return 0; }
  virtual void DrawProgressBar(const TbxPaintedItem& item, TDC& dc, const TRect& rect,
                               const TbxProgressBar& bar) const;
  // An in-place sub item in a menu: its band, caption and the arrow (of the menu's arrow size)
  // that points down while it is expanded.
  virtual void DrawInPlaceSubItem(const TbxPaintedItem& item, TDC& dc, const TRect& rect,
                                  bool selected, bool expanded, int arrowSize) const;

 protected:
  // A combo button's down triangle: half the button wide (raised to odd), centred.
  void DrawComboArrow(TDC& dc, const TRect& button, TColor color) const;
  // The colour button's three dots in `row`: each d wide, the first d in, 2 d apart; disabled
  // items' dots embossed.
  void DrawColorButtonDots(const TbxPaintedItem& item, TDC& dc, const TRect& row, int d,
                           TColor color) const;
  // One spin button's part of the buttons' rectangle, the upper one `upExtra` pixels taller.
  static TRect SpinButtonFace(const TRect& rect, const TbxSpinButton& button, int upExtra);
  // The spin arrow in face, pointing up for the upper button, moved by (1, 1) when `moved`.
  static std::array<QPoint, 3> SpinArrowPoints(const TRect& face, const TbxSpinButton& button,
                                               bool moved);
  // Text centred in rect and moved by `offset`, in the button-text colour, on the button face when
  // opaque; clipped to rect.
  static void DrawCenteredText(TDC& dc, const TRect& rect, int offset, std::string_view text,
                               bool opaque);
  // How this look draws images: copying a face it painted first, and with which effects.
  virtual TbxGlyphImageStyle GlyphImageStyle() const { return {}; }
  // The classic lowered frame: a sunken edge one pixel wide.
  static TRect DrawSunkenLoweredFrame(TDC& dc, const TRect& rect);
  // The classic menu button: the glyph square, a one-pixel column and the caption 2 pixels in.
  void DrawClassicMenuButton(const TbxPaintedItem& item, TDC& dc, const TRect& rect, bool selected,
                             bool showGlyph, bool down) const;
  // A menu's window size: the items' width plus the band and widthExtra (100 when empty), their
  // height plus heightExtra, with room for one item when short or with the expand button.
  QSize MenuSize(const TbxPaintedBar& menu, QSize content, int itemHeight, bool expandButton,
                 int widthExtra, int heightExtra) const;
  // DrawMenuExtras with the items' area ending `bottomIndent` above the client area's bottom.
  void DrawMenuExtrasWith(const TbxPaintedBar& menu, TDC& dc, int visibleCount,
                          int bottomIndent) const;
  // The expand button's face in rect, over the item background already filled with `brush`;
  // its glyph follows.
  virtual void DrawExpandButton(const TbxPaintedBar& menu, TDC& dc, const TRect& rect,
                                const TbxBrush& brush) const;
  // The mark at the trailing end of a docked toolbar's client area, 11 pixels along the bar and
  // across all of it; on a floating bar the caption mark's box.
  TRect TrailingMarkRect(const TbxPaintedBar& bar) const;
  // The item area inside a frame `edge` wide, starting `top` down.
  TbxMenuItemsArea MenuItemsArea(const TbxPaintedBar& menu, int clientHeight, int itemHeight,
                                 bool expandButton, bool unbounded, int edge, int top) const;
  // The group separator row above an item's rect and the brush under it.
  TRect MenuSeparatorRow(const TbxPaintedItem& item, const TRect& rect, int extraIndent,
                         bool startsRareRun, TbxBrush& brush) const;
  // Whether an empty or image glyph area is filled solid rather than with the bar background.
  bool FillsGlyphSolid(const TbxPaintedItem& item, const TbxGlyphState& state) const;
};
