#pragma once
// The control of a button: measures and draws it in every paint style, toggles check buttons
// and opens a split button's drop-down menu (the popup menu's window, made through its links).
#include "bars/controls/itemcontrol.h"
#include "bars/controls/openedmenu.h"

class TbxBarButton;
class TbxSubMenuWindow;

class TbxBarButtonControl : public TbxBarItemControl {
  Q_OBJECT

 public:
  explicit TbxBarButtonControl(TbxBarItemLink& link);
  ~TbxBarButtonControl() override;

  TbxBarButton& Button() const;
  // The button's drop-down menu is open.
  bool Dropped() const { return dropped_; }
  virtual int GetArrowWidth() const;
  // The link's paint style as this window shows it.
  TbxBarPaintStyle PaintStyle() const;
  // A split button pressed on its arrow strip.
  bool IsMouseOnArrow() const;

  void ButtonStyleChanged() { UpdateBar(); }
  void DownChanged();
  void DropDownEnabledChanged() { Repaint(); }
  void PaintStyleChanged() { UpdateBar(); }
  void GlyphChanged() override;

  void ControlInactivate(bool immediate) override;
  void ControlPress(bool byMouse) override;
  void ControlClick() override;
  bool IsHighlighted() const override;
  void KeyDown(TKeyCode key) override;
  bool WantsKey(TKeyCode key) const override;
  bool NeedsMouseCapture() const override { return !dropped_; }
  int GetHeight() const override;
  int GetWidth() const override;
  QWidget* GetOpenedSubMenu() const override;
  void OpenedMenuClosed() override { DropDownClosed(); }
  bool CloseSubMenuOnClick() const override;
  bool CanStartDrag() const override { return !dropped_; }
  void Paint(TDC& dc, const TRect& rect, TbxPaintType type) override;
  bool IsDropDownMenuAttached() const override;
  bool IsButtonDown() const override;

  // Opens the drop-down menu below the button (beside it in menus and vertical bars).
  virtual void DropDown(bool byMouse);
  // The drop-down menu's window went.
  virtual void DropDownClosed();

 protected:
  // The measures of its paint style, with the lowered frame.
  int CalcHeight() const;
  int CalcWidth() const;
  // A toolbar shows a standard button without image as a caption.
  void AdjustPaintStyle(TbxBarPaintStyle& style) const;
  // A split button's arrow part in rect; pressed is the face's pushed state.
  void DrawArrowPart(TDC& dc, const TRect& rect, TbxPaintType type, bool selected,
                     bool pressed) const;

 private:
  bool IsSplit() const;
  int StyleHeight() const;
  int StyleWidth() const;
  // Both sides of the lowered frame.
  int LoweredExtra() const;
  bool ShowsText() const;
  int TextWidth(const std::string& text) const;
  void PaintInMenu(TDC& dc, const TRect& rect);
  void PaintOnBar(TDC& dc, TRect rect, TbxPaintType type);

  bool dropped_ = false;
  TbxOpenedMenu dropDown_;
};
