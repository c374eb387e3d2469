#pragma once
// What a painter reads of the manager, a bar or menu window and an item control: small
// read-only views that the windows implement and tests fake. Painters never reach further.
#include <QFont>
#include <QImage>
#include <string>
#include <vector>

#include "bars/model/types.h"
#include "bars/paint/brush.h"

class TbxPaintedManager {
 public:
  virtual ~TbxPaintedManager() = default;
  virtual int ButtonArrowWidth() const = 0;
  virtual int LargeButtonArrowWidth() const = 0;
  virtual bool UsesLargeIcons() const = 0;
  virtual bool ThemesAvailable() const = 0;
  virtual bool MakesDisabledImagesFaded() const = 0;
  virtual bool StretchesGlyphs() const = 0;
  // The size of the small images; buttons are that plus the painter's extras.
  virtual int ImageSize() const = 0;
  virtual int ButtonWidth() const = 0;
  virtual int ButtonHeight() const = 0;
  // Whether the manager's form is the active window (caption colours).
  virtual bool FormActive() const = 0;
  // Captions in the system's fonts rather than the bar font.
  virtual bool UsesSystemFont() const = 0;
  // The main menu bar's MDI close button may be drawn flat.
  virtual bool FlatCloseButton() const = 0;
  // The picture tiled under floating toolbars and docks; null for none.
  virtual QImage BarBackgroundPicture() const = 0;
};

// One row of a dock: where it lies across the dock (from its near side) and whether all its
// bars are borderless.
struct TbxPaintedDockRow {
  int Start = 0;
  int Size = 0;
  bool Borderless = false;
  bool operator==(const TbxPaintedDockRow&) const = default;
};

// A dock area along a form edge (or a free dock on any parent) whose rows hold docked toolbars.
class TbxPaintedDock {
 public:
  bool IsVertical() const { return DockingStyle() == dsLeft || DockingStyle() == dsRight; }

 public:
  virtual ~TbxPaintedDock() = default;
  virtual const TbxPaintedManager& Manager() const = 0;
  // dsTop, dsBottom, dsLeft or dsRight; a free dock answers by its alignment (dsTop when none).
  virtual TbxBarDockingStyle DockingStyle() const = 0;
  virtual QSize ClientSize() const = 0;
  virtual TColor Color() const = 0;
  // The dock's own background picture.
  virtual bool HasBackgroundPicture() const = 0;
  // From the near side (top or left) outward.
  virtual std::vector<TbxPaintedDockRow> Rows() const = 0;
  // A picture of the painted background, as large as the client area: the dock empties it when
  // its look, size or rows change; a painter fills an empty one and copies from it.
  virtual QImage& BackgroundCache() const = 0;
  // The dock's background under dest, source being that area in dock client coordinates: its
  // own or the manager's picture tiled, else the painter's dock background.
  virtual void DrawBackground(TDC& dc, const TRect& dest, const TRect& source) const = 0;
};

class TbxPaintedItem;

// A toolbar window (docked or floating, the main menu bar included) or a popup menu window.
class TbxPaintedBar {
 public:
  bool IsVertical() const { return DockingStyle() == dsLeft || DockingStyle() == dsRight; }

 public:
  virtual ~TbxPaintedBar() = default;
  virtual const TbxPaintedManager& Manager() const = 0;
  virtual bool IsMenu() const = 0;
  virtual bool IsQuickCustomizingMenu() const = 0;
  // The toolbar of the quick-customizing popup.
  virtual bool IsQuickToolbar() const = 0;
  virtual bool IsMainMenu() const = 0;
  virtual TbxBarBorderStyle BorderStyle() const = 0;
  // dsNone while floating; menus answer dsNone.
  virtual TbxBarDockingStyle DockingStyle() const = 0;
  virtual bool WholeRow() const = 0;
  // Whether the docked bar shows its grip.
  virtual bool ShowsGrip() const = 0;
  // The brush the window holds for its items, the brush of the area that touches the item that
  // opened it, and its own background brush.
  virtual TbxBrush BarBrush() const = 0;
  virtual TbxBrush OwnerBrush() const = 0;
  virtual TbxBrush BackgroundBrush() const = 0;
  // A docked toolbar shows its mark button at its trailing end.
  virtual bool ShowsMark() const = 0;
  // 0 normal, 1 hot, 2 open.
  virtual int MarkState() const = 0;
  // Items the toolbar hides for lack of room.
  virtual bool HasHiddenItems() const = 0;
  virtual int ClientWidth() const = 0;
  // The window's rectangle at the origin.
  virtual QSize WindowSize() const = 0;
  virtual QFont Font() const = 0;
  // Menus: the glyph column, the height of the detach bar (0 without one), the band at the left.
  virtual int GlyphColumnWidth() const = 0;
  virtual int DetachBarHeight() const = 0;
  virtual int BandWidth() const = 0;
  // A background picture of the dock or the manager under the window's items.
  virtual bool HasBackgroundPicture() const = 0;
  // The area of the open drop-down that touches the item that opened it, in this window's
  // coordinates; empty while no drop-down is open.
  virtual TRect OpenedDropDownGap() const = 0;
  // Floating bars: the caption (Windows-1251), its close button (shown; 0 normal, 1 hot,
  // 2 pressed) and its mark.
  virtual std::string Caption() const = 0;
  virtual bool ShowsCloseButton() const = 0;
  virtual int CloseButtonState() const = 0;
  virtual bool ShowsCaptionMark() const = 0;
  // Menus: the mouse is over the detach bar.
  virtual bool DetachBarHot() const = 0;
  // The area that touches the item that opened this window; empty for none.
  virtual TRect OwnerArea() const = 0;
  // The window's own background under rect, with `brush` where it has no picture.
  virtual void DrawBackground(TDC& dc, const TRect& rect, const TbxBrush& brush) const = 0;
  // The client area and, on floating bars, the caption row (empty otherwise), in window
  // coordinates.
  virtual TRect ClientRect() const = 0;
  virtual TRect CaptionRect() const = 0;
  // Docked toolbars: their dock (null otherwise) and where the window's top-left lies in the
  // dock's client area.
  virtual const TbxPaintedDock* Dock() const = 0;
  virtual QPoint PositionInDock() const = 0;
  // A picture of a painted background, as large as the window: the window empties it when it
  // is moved or sized; a painter fills an empty one and copies from it.
  virtual QImage& BackgroundCache() const = 0;
  // The main menu bar: whether an MDI button (0 minimize, 1 restore, 2 close) can be pressed,
  // and whether the close button may take its flat form there.
  virtual bool MDIButtonEnabled(int kind) const = 0;
  virtual bool AllowsFlatCloseButton() const = 0;
  // Menus: the item and expand-button heights, the expand button (shown, under the mouse), the
  // scroll buttons shown at the top and bottom.
  virtual int ItemHeight() const = 0;
  virtual int ExpandHeight() const = 0;
  virtual bool ShowsExpandButton() const = 0;
  virtual bool ExpandButtonHot() const = 0;
  virtual bool ScrollsUp() const = 0;
  virtual bool ScrollsDown() const = 0;
  // Menus: the items shown in the window from the top (the one under the top scroll button
  // first); null past the last.
  virtual int ShownItemCount() const = 0;
  virtual const TbxPaintedItem* ShownItem(int index) const = 0;
};

class TbxPaintedItem {
 public:
  virtual ~TbxPaintedItem() = default;
  virtual const TbxPaintedBar& Bar() const = 0;
  virtual bool Enabled() const = 0;
  virtual bool RarelyUsed() const = 0;
  virtual bool IsSubItem() const = 0;
  // A button whose drop-down menu is open and drawn attached to it.
  virtual bool IsDropDownMenuAttached() const = 0;
  // A button control whose Down is set.
  virtual bool IsButtonDown() const = 0;
  // Windows-1251.
  virtual std::string Caption() const = 0;
  // The image the control shows (large images on bars with large icons); null for none.
  virtual QImage Image() const = 0;
  // The image keeps its colours; otherwise it is drawn as a disabled one.
  virtual bool CanUseImages() const = 0;
  // Menus: the item's rectangle and the separator row above it (empty without one), in window
  // coordinates; whether it begins a group; whether it starts a run of items of the other kind
  // (rarely used after recently used ones, or back) in an expanded menu.
  virtual TRect ItemRect() const = 0;
  virtual TRect SeparatorRect() const = 0;
  virtual bool BeginsGroup() const = 0;
  virtual bool StartsUsageRun() const = 0;
  // An edit item whose value the user cannot change.
  virtual bool IsReadOnlyEdit() const { return false; }
};
