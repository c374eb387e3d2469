#pragma once
// What an item control needs of the bar or menu window that shows it: the window's kind and
// state, its selection, repainting and re-layout, the menu chain, the measures of its font, the
// mouse and the widget that hosts editors. The bar windows implement it; tests fake it.
#include <QFont>
#include <QPoint>
#include <string_view>

#include "bars/model/types.h"
#include "bars/paint/paintviews.h"
#include "look/rect.h"
#include "platform/keys/keycodes.h"

class QWidget;
class TbxBarItemControl;

class TbxItemControlParent {
 public:
  virtual ~TbxItemControlParent() = default;

  // What the painters read of the window.
  virtual const TbxPaintedBar& PaintedBar() const = 0;

  // The window's kind: a menu window (sub-menu or popup menu), a toolbar window (docked,
  // floating or the main menu bar), the quick-customizing window.
  virtual bool IsMenu() const = 0;
  virtual bool IsToolbar() const = 0;
  virtual bool IsQuickCustomizing() const = 0;
  // A toolbar docked at the left or right: its items are drawn turned.
  virtual bool IsRotated() const = 0;
  // dsNone for floating toolbars and menus.
  virtual TbxBarDockingStyle DockingStyle() const = 0;
  // The window shows its links for customizing.
  virtual bool IsCustomizing() const = 0;
  // The window is being destroyed: its controls neither repaint nor re-lay it out.
  virtual bool IsDestroying() const = 0;
  // A toolbar in menu mode (entered by a click or a key); menus answer false.
  virtual bool InMenuMode() const = 0;
  virtual void LeaveMenuMode() = 0;
  // The window belongs to the active menu chain and lets the control be clicked.
  virtual bool CanClickControl(const TbxBarItemControl& control) const = 0;
  // False for windows that never show pushed states (the quick-customizing window).
  virtual bool CanShowPressed() const = 0;
  // Whether the control keeps its item's alignment; otherwise it is left-aligned.
  virtual bool CanAlignControl(const TbxBarItemControl& control) const = 0;

  // Selection. SelectItemControl goes the normal way (inactivating the old control, hints,
  // the menu chain); nullptr selects nothing. ForgetSelection only clears it.
  virtual TbxBarItemControl* SelectedControl() const = 0;
  virtual void SelectItemControl(TbxBarItemControl* control) = 0;
  virtual void ForgetSelection() = 0;
  // A key an editor hands on to the window (Tab moves the selection).
  virtual void KeyFromEditor(TKeyCode key, TShiftState shift) = 0;
  // A right button press at a point in window coordinates, handled as the window's own.
  virtual void RightButtonDown(QPoint pos) = 0;

  // Painting and layout.
  virtual void RepaintControl(TbxBarItemControl& control) = 0;
  virtual void UpdateLayout() = 0;
  // The shown links changed (added, taken out, moved); toolbar windows lay themselves out again.
  virtual void LinksChanged() {}
  // The control's item rectangle in window coordinates; empty while it is not placed.
  virtual TRect ControlRect(const TbxBarItemControl& control) const = 0;

  // Menus: closes the whole active chain of menus and menu mode.
  virtual void CloseMenuChain() = 0;
  // The control whose sub-menu this window is; nullptr for toolbars and popup menus.
  virtual TbxBarItemControl* OpenerControl() const = 0;
  // How far menus opened from this window are raised above the opening control's top.
  virtual int MenuTopOffset() const = 0;

  // Measures of the window's font.
  virtual QFont Font() const = 0;
  virtual int TextHeight() const = 0;
  // Windows-1251 text.
  virtual int TextWidth(std::string_view text) const = 0;
  virtual int EditHeight() const = 0;
  virtual int ComboButtonWidth() const = 0;
  // The sub-menu arrow column of a menu.
  virtual int MenuArrowWidth() const = 0;
  // The size of the arrows of sub items.
  virtual int ArrowSize() const = 0;

  // The mouse, in window coordinates, and the screen.
  virtual QPoint CursorPos() const = 0;
  virtual bool PrimaryButtonDown() const = 0;
  virtual QPoint MapToScreen(QPoint pos) const = 0;
  // The widget whose children the editors of window items are.
  virtual QWidget* EditorParent() = 0;
};
