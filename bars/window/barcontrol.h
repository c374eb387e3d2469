#pragma once
// The window behind every bar and menu: it shows one link collection, keeps the item controls of
// its visible links with one of them selected, routes the mouse and the keys to them, paints its
// background and its controls through the manager's painter and carries the drop shadow. Windows
// in menu mode form the process-wide active chain (barchain.h). It never takes the focus and is
// never activated: clicking a bar leaves the focus where it was.
//
// Calls into item controls may run user code that destroys the window or throws: the handlers
// test the window again afterwards and, on an exception, undo what they began (capture, pending
// drag, menu mode) and let it go on.
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <unordered_map>

#include "bars/controls/itemcontrol.h"
#include "bars/controls/itemcontrolparent.h"
#include "bars/window/backingpages.h"
#include "bars/window/barmenumode.h"
#include "bars/window/barmouse.h"
#include "bars/window/barpainterview.h"
#include "look/rect.h"
#include "platform/keys/keycodes.h"

class QRegion;
class TbxBarItemControlPainter;
class TbxBarItemLink;
class TbxBarItemLinks;
class TbxBarManager;
class TbxBarKeyboard;
class TbxBarShadow;
class TbxDockControl;

class TCustombxBarControl : public QWidget, public TbxItemControlParent {
  Q_OBJECT

 public:
  // Created hidden at (100, 100, 50, 30); the descendant sizes it. `parent` is the dock for a
  // docked bar, else the owner form (a tool window transient for it).
  // Descendants pass the painters' view of their kind of window, and the window flags it starts
  // with (given here, a window is not moved out of the form's focus chain, which costs a walk of
  // every widget of the form).
  TCustombxBarControl(TbxBarManager& manager, QWidget* parent,
                      std::unique_ptr<TbxBarPainterView> painterView = nullptr,
                      Qt::WindowFlags flags = {});
  ~TCustombxBarControl() override;

  TbxBarManager& BarManager() const { return manager_; }
  const TbxBarItemControlPainter& Painter() const;

  // The links shown; the collection points back to the window while it has one.
  TbxBarItemLinks* ItemLinks() const { return itemLinks_; }
  void SetItemLinks(TbxBarItemLinks* links);

  TbxDockControl* DockControl() const { return dockControl_; }
  void SetDockControl(TbxDockControl* dock) { dockControl_ = dock; }

  // Menu mode and the window's place in the chain; the mouse's capture, drag and leave state.
  bool Active() const { return menuMode_->Active(); }
  TbxBarMenuMode& MenuMode() const { return *menuMode_; }
  TbxBarMouse& Mouse() const { return *mouse_; }
  // The manager's style, font or background changed: the window measures, lays out and paints
  // anew.
  void LookChanged();
  // The links changed behind the window's back: controls for new links, then layout and paint.
  void RebuildControls();
  // What the painters read of the window, with its background drawing.
  TbxBarPainterView& PainterView() const { return *painterView_; }

  // Selection.
  TbxBarItemControl* SelectedControl() const override { return selectedControl_; }
  // The selection moves to another control: the old one is being inactivated (its menu closes),
  // the new one gets the focus next.
  bool SelectionMoving() const { return selectionMoving_; }
  bool Locked() const { return locked_; }

  // The mouse left the window while TbxBarMouse tracked it.
  virtual void MouseLeave();

  // Metrics from CalcMetrics.
  int TextSize() const { return metrics_.TextSize; }
  int EditHeight() const override { return metrics_.EditHeight; }
  int ArrowSize() const override { return metrics_.ArrowSize; }
  int ComboButtonWidth() const override { return metrics_.ComboButtonWidth; }
  // Menus only: the drop-down arrow of their button items.
  int MenuArrowWidth() const override { return metrics_.MenuArrowWidth; }
  void SetMenuArrowWidth(int value) { metrics_.MenuArrowWidth = value; }

  TbxBarShadow& Shadow() const { return *shadow_; }
  // The shadow takes the window's place and the owner rectangle when attached, and shows while
  // the window does.
  void UpdateShadow();
  // A window's shadow shows once the window is on the screen, so that the window's own picture
  // comes first.
  void setVisible(bool visible) override;

  // Item rectangles and mouse positions are client coordinates: the client area starts at
  // ClientOrigin in the window, after the frame a descendant draws. ClientRect is the client
  // area in window coordinates.
  virtual TRect ClientRect() const { return {0, 0, width(), height()}; }
  virtual QPoint ClientOrigin() const { return {ClientRect().Left, ClientRect().Top}; }
  QPoint ToClient(QPoint windowPoint) const { return windowPoint - ClientOrigin(); }
  bool IsVertical() const { return dockingStyle_ == dsLeft || dockingStyle_ == dsRight; }
  TbxBarDockingStyle DockingStyle() const override { return dockingStyle_; }
  // 0 normal, 1 hot, 2 open.
  int MarkState() const { return markState_; }
  QFont Font() const override;

  // Menu mode of a toolbar: entered with a control selected, left with the selection cleared.
  virtual void EnterMenuMode(TbxBarItemControl* control);
  void LeaveMenuMode() override;

  // The control of the first shown link under a client point; nullptr while customizing a
  // window that allows no customizing.
  TbxBarItemControl* ItemAtPoint(QPoint p) const;
  // Paints one control: the window's background brush (GetBackgroundBrush, taken once per
  // paint) as the bar brush, then the control, then the customizing frame. `dc` draws in window
  // coordinates.
  void PaintItemControl(TDC& dc, TbxBarItemControl* control, const TbxBrush& background);

  // Keyboard navigation while a chain exists; the manager's key hook delivers the keys.
  // Descendants handle what is left after the base's remapping.
  virtual void KeyDown(TKeyCode& key, TShiftState shift);

  // The virtual operations, in the order descendants override them.
  virtual void CreateControls();
  virtual void DestroyControls();
  virtual void CalcMetrics();
  bool CanAlignControl(const TbxBarItemControl& control) const override;
  virtual bool AllowCustomizing() const;
  virtual int GetSeparatorSize() const = 0;
  virtual TRect GetItemRect(const TbxBarItemControl* control) const;
  bool IsCustomizing() const override;
  virtual bool IsShowing() const;
  // Menus widen it by the separator above a link that begins a group.
  virtual TRect GetItemRectEx(const TbxBarItemControl* control, bool withGroup) const;
  virtual TbxBrush GetBackgroundBrush() const;
  virtual bool IsMenuWindow() const { return false; }
  bool IsMenu() const override { return IsMenuWindow(); }
  // For customizing drag and drop: the control at a client point, whether the point is in its
  // separator space, whether the bar is vertical and whether the point is in the first half.
  struct TItemAtPos {
    TbxBarItemControl* Control = nullptr;
    bool InGroupArea = false;
    bool Vertical = false;
    bool Before = false;
  };
  virtual TItemAtPos ItemAtPos(QPoint p) const;
  virtual void SetDockingStyle(TbxBarDockingStyle value);
  virtual void UpdateFont() = 0;
  virtual void SetActive(bool value);
  void SelectItemControl(TbxBarItemControl* control) override;
  virtual void UpdateAlphaBlend() {}
  virtual void SetMarkState(int value) = 0;
  virtual void ActivateItemControl(TbxBarItemControl* control);
  virtual void SetSelectedControl(TbxBarItemControl* control);
  virtual void HideAll();
  // A double click on a control: it runs the control's DblClick; the menu window expands an
  // open sub-menu with hidden links.
  virtual void DblClickControl(TbxBarItemControl* control);

  // What the item controls need of the window.
  const TbxPaintedBar& PaintedBar() const override { return *painterView_; }
  bool IsToolbar() const override { return !IsMenuWindow(); }
  bool IsQuickCustomizing() const override { return false; }
  bool IsRotated() const override { return false; }
  bool IsDestroying() const override { return destroying_; }
  bool InMenuMode() const override { return Active() && !IsMenuWindow(); }
  bool CanClickControl(const TbxBarItemControl&) const override {
    return menuMode_->InActiveChain();
  }
  bool CanShowPressed() const override { return !IsMenuWindow() && !IsQuickCustomizing(); }
  void ForgetSelection() override;
  void KeyFromEditor(TKeyCode key, TShiftState shift) override { KeyDown(key, shift); }
  void RightButtonDown(QPoint pos) override { RightButtonDown(ToClient(pos), 0); }
  void RepaintControl(TbxBarItemControl& control) override;
  void UpdateLayout() override {}
  TRect ControlRect(const TbxBarItemControl& control) const override;
  void CloseMenuChain() override;
  TbxBarItemControl* OpenerControl() const override { return nullptr; }
  int MenuTopOffset() const override { return 0; }
  int TextHeight() const override;
  int TextWidth(std::string_view text) const override;
  QPoint CursorPos() const override;
  bool PrimaryButtonDown() const override;
  QPoint MapToScreen(QPoint pos) const override { return mapToGlobal(pos); }
  QWidget* EditorParent() override { return this; }

  // Stores the rectangle the layout gave a link (client coordinates); the descendants' layout
  // fills them, GetItemRect reads them.
  void SetLinkRect(const TbxBarItemLink* link, const TRect& rect) { linkRects_[link] = rect; }
  void ClearLinkRects() { linkRects_.clear(); }

 signals:
  // A customizing press on the link's control was dragged beyond the drag distance: the item
  // drag starts.
  void ItemDragStarted(const TbxBarItemLink* link);

 protected:
  void SetMarkStateValue(int value) { markState_ = value; }
  // Set by a descendant's destructor first, so that controls stop repainting.
  void MarkDestroying() { destroying_ = true; }
  // A closed window taken up again: the menu mode and mouse state start afresh and the window
  // counts as alive again.
  void ResetForReuse();

  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

  // The mouse handlers of the Parts, in client coordinates; the base's are TbxBarMouse's.
  virtual void LeftButtonDown(QPoint p, TShiftState shift);
  virtual void LeftButtonUp(QPoint p, TShiftState shift);
  virtual void LeftButtonDblClick(QPoint p, TShiftState shift);
  virtual void MouseMove(QPoint p, TShiftState shift);
  virtual void RightButtonDown(QPoint p, TShiftState shift);
  // The window moved or changed size: shadow, background cache.
  virtual void WindowPosChanged();
  // Draws the background and every shown control; descendants draw their frames around it.
  virtual void PaintWindow(TDC& dc, const QRect& updateRect);

 private:
  // Inactivates the selected control on its way to `next` (nullptr: to none).
  void InactivateSelection(TbxBarItemControl* next, bool immediate);

  // What CalcMetrics measures.
  struct TMetrics {
    int TextSize = 0;
    int EditHeight = 0;
    int ArrowSize = 4;
    int ComboButtonWidth = 0;
    int MenuArrowWidth = 0;
  };

  TbxBarManager& manager_;
  std::unique_ptr<TbxBarPainterView> painterView_;
  std::unique_ptr<TbxBarMenuMode> menuMode_;
  std::unique_ptr<TbxBarKeyboard> keyboard_;
  std::unique_ptr<TbxBarMouse> mouse_;
  std::unique_ptr<TbxBarShadow> shadow_;
  TbxBarItemLinks* itemLinks_ = nullptr;
  TbxDockControl* dockControl_ = nullptr;
  TbxBarDockingStyle dockingStyle_ = dsNone;
  TbxBarItemControl* selectedControl_ = nullptr;
  bool destroying_ = false;
  bool locked_ = false;
  bool selectionMoving_ = false;
  int markState_ = 0;
  TMetrics metrics_;
  std::unordered_map<const TbxBarItemLink*, TRect> linkRects_;
  TBackingPages backingPages_;
};
