#pragma once
// What a painter reads of the manager, a bar or menu window and an item control: small
// read-only views that the windows implement and tests fake. Painters never reach further.
#include <QFont>
#include <QImage>
#include <string>

#include "bars/paint/brush.h"
#include "bars/types.h"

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
};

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
};
