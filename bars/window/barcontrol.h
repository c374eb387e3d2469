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
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <unordered_map>
#include <vector>

#include "bars/controls/itemcontrol.h"
#include "bars/controls/itemcontrolparent.h"
#include "bars/paint/paintviews.h"
#include "look/rect.h"
#include "platform/keycodes.h"

class QRegion;
class TbxBarItemControlPainter;
class TbxBarItemLink;
class TbxBarItemLinks;
class TbxBarManager;
class TbxBarShadow;
class TbxBarSubMenuControl;
class TbxDockControl;
class TbxManagerView;

class TCustombxBarControl : public QWidget, public TbxPaintedBar, public TbxItemControlParent {
  Q_OBJECT

 public:
  // Created hidden at (100, 100, 50, 30); the descendant sizes it. `parent` is the dock for a
  // docked bar, else the owner form (a tool window transient for it).
  TCustombxBarControl(TbxBarManager& manager, QWidget* parent);
  ~TCustombxBarControl() override;

  TbxBarManager& BarManager() const { return manager_; }
  const TbxBarItemControlPainter& Painter() const;

  // The links shown; the collection points back to the window while it has one.
  TbxBarItemLinks* ItemLinks() const { return itemLinks_; }
  void SetItemLinks(TbxBarItemLinks* links);

  TbxDockControl* DockControl() const { return dockControl_; }
  void SetDockControl(TbxDockControl* dock);

  // Menu mode.
  bool Active() const { return active_; }
  TCustombxBarControl* ParentBar() const { return parentBar_; }
  void SetParentBar(TCustombxBarControl* bar) { parentBar_ = bar; }
  TCustombxBarControl* PrevActive() const { return prevActive_; }
  TbxBarSubMenuControl* ChildSubMenu() const { return childSubMenu_; }
  void SetChildSubMenu(TbxBarSubMenuControl* menu) { childSubMenu_ = menu; }
  // The item whose click opened this window (screen coordinates; empty for none) and its window.
  TRect OwnerRect() const { return ownerRect_; }
  TCustombxBarControl* OwnerBar() const { return ownerBar_; }
  void SetOwner(TCustombxBarControl* bar, const TRect& rect);

  // Selection.
  TbxBarItemControl* SelectedControl() const override { return selectedControl_; }
  TbxBarItemControl* CapturedControl() const { return capturedControl_.data(); }
  bool CapturedInside() const { return capturedInside_; }
  bool Locked() const { return locked_; }
  bool IgnoreNextMouseUp() const { return ignoreNextMouseUp_; }
  void SetIgnoreNextMouseUp(bool value) { ignoreNextMouseUp_ = value; }
  bool DragPending() const { return dragPending_; }
  QPoint DragStartPoint() const { return dragStartPoint_; }
  QPoint LastMousePos() const { return lastMousePos_; }
  bool InvalidateOnRepaint = false;
  bool Recreating = false;

  // Metrics from CalcMetrics.
  int TextSize() const { return textSize_; }
  int EditHeight() const override { return editHeight_; }
  int ArrowSize() const { return arrowSize_; }
  int ComboButtonWidth() const override { return comboButtonWidth_; }
  // Menus only: the drop-down arrow of their button items.
  int MenuArrowWidth() const override { return menuArrowWidth_; }
  void SetMenuArrowWidth(int value) { menuArrowWidth_ = value; }

  TbxBarShadow& Shadow() const { return *shadow_; }

  // Item rectangles and mouse positions are client coordinates: the client area starts at
  // ClientOrigin in the window, after the frame a descendant draws. ClientRect (below) is the
  // client area in window coordinates.
  virtual QPoint ClientOrigin() const { return {ClientRect().Left, ClientRect().Top}; }
  QPoint ToClient(QPoint windowPoint) const { return windowPoint - ClientOrigin(); }

  // Menu mode of a toolbar: entered with a control selected, left with the selection cleared.
  virtual void EnterMenuMode(TbxBarItemControl* control);
  void LeaveMenuMode() override;

  // The control of the first shown link under a client point; nullptr while customizing a
  // window that allows no customizing.
  TbxBarItemControl* ItemAtPoint(QPoint p) const;
  bool IsMouseOver() const;
  void SetSizeAllCursor(bool on);
  // The one-pixel line of the window's edge shared with the attached owner item, in window
  // coordinates (offset by the window's position when `inParent`); empty without one.
  TRect GetOwnerEdgeRect(bool inParent) const;
  void DrawCustomizingFrame(TDC& dc, TbxBarItemControl* control) const;
  TbxBrush GetToolbarsBrush() const;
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
  virtual bool CanAlignControl(const TbxBarItemControl* control) const;
  virtual bool IsDockedOrNotFlat() const { return true; }
  virtual bool AllowCustomizing() const;
  virtual bool AttachesSubMenus() const;
  virtual int GetSeparatorSize() const = 0;
  virtual TRect GetItemRect(const TbxBarItemControl* control) const;
  bool IsCustomizing() const override;
  virtual bool IsShowing() const;
  // Menus widen it by the separator above a link that begins a group.
  virtual TRect GetItemRectEx(const TbxBarItemControl* control, bool withGroup) const;
  virtual QRegion GetItemRegion(const TbxBarItemControl* control) const;
  virtual TCustombxBarControl* GetOwnerBar() const;
  virtual TbxBrush GetBackgroundBrush() const;
  virtual TbxBrush GetCheckedBrush() const;
  virtual TbxBrush GetPressedBrush() const;
  virtual TbxBrush GetSelectedBrush() const;
  virtual bool IsMenuWindow() const { return false; }
  virtual bool IsParentOf(const TCustombxBarControl* bar) const;
  virtual bool HasAttachedOwner() const;
  // For customizing drag and drop: the control at a client point, whether the point is in its
  // separator space, whether the bar is vertical and whether the point is in the first half.
  struct TItemAtPos {
    TbxBarItemControl* Control = nullptr;
    bool InGroupArea = false;
    bool Vertical = false;
    bool Before = false;
  };
  virtual TItemAtPos ItemAtPos(QPoint p) const;
  bool HasHiddenItems() const override { return false; }
  virtual bool IsMouseMoveIgnored(QPoint p) const;
  virtual void RepaintItemControl(TbxBarItemControl* control);
  virtual void RepaintSelection(TbxBarItemControl* oldControl);
  virtual void SetDockingStyle(TbxBarDockingStyle value);
  virtual void UpdateFont() = 0;
  virtual void SetActive(bool value);
  void SelectItemControl(TbxBarItemControl* control) override;
  virtual void UpdateAlphaBlend() {}
  virtual void SetMarkState(int value) = 0;
  virtual void ActivateItemControl(TbxBarItemControl* control);
  virtual void SetSelectedControl(TbxBarItemControl* control);
  // The background under rect (window coordinates); the source moves by the background offset
  // when `withOffset`.
  virtual void DrawBackgroundEx(TDC& dc, const TRect& rect, bool withOffset,
                                const TbxBrush& brush) const;
  virtual void DrawBackgroundInRegion(TDC& dc, const QRegion& region, bool withOffset,
                                      const TbxBrush& brush) const;
  bool IsQuickCustomizingMenu() const override;
  virtual bool HasBackgroundBitmap() const;
  virtual bool HasBackground() const;
  virtual QPoint GetBackgroundOffset() const { return {}; }
  virtual void ClearBackgroundCache();
  virtual void UpdateDoubleBuffered() {}
  virtual void HideAll();
  virtual void RepaintBar() {}
  // A double click on a control: it runs the control's DblClick; the menu window expands an
  // open sub-menu with hidden links.
  virtual void DblClickControl(TbxBarItemControl* control);

  // The painters' view of the window.
  const TbxPaintedManager& Manager() const override;
  bool IsMenu() const override { return IsMenuWindow(); }
  bool IsQuickToolbar() const override { return false; }
  bool IsMainMenu() const override { return false; }
  TbxBarBorderStyle BorderStyle() const override { return bbsNone; }
  TbxBarDockingStyle DockingStyle() const override { return dockingStyle_; }
  bool WholeRow() const override { return false; }
  bool ShowsGrip() const override { return false; }
  TbxBrush BarBrush() const override { return bkBrush_; }
  TbxBrush OwnerBrush() const override;
  TbxBrush BackgroundBrush() const override { return GetBackgroundBrush(); }
  int MarkState() const override { return markState_; }
  int ClientWidth() const override { return ClientRect().Width(); }
  QSize WindowSize() const override { return size(); }
  QFont Font() const override;
  int GlyphColumnWidth() const override { return 0; }
  int DetachBarHeight() const override { return 0; }
  int BandWidth() const override { return 0; }
  bool HasBackgroundPicture() const override { return HasBackgroundBitmap(); }
  TRect OpenedDropDownGap() const override { return {}; }
  std::string Caption() const override { return {}; }
  bool ShowsCloseButton() const override { return false; }
  int CloseButtonState() const override { return 0; }
  bool ShowsCaptionMark() const override { return false; }
  bool DetachBarHot() const override { return false; }
  TRect OwnerArea() const override;
  void DrawBackground(TDC& dc, const TRect& rect, const TbxBrush& brush) const override;
  bool ShowsMark() const override { return false; }
  TRect ClientRect() const override { return {0, 0, width(), height()}; }
  TRect CaptionRect() const override { return {}; }
  const TbxPaintedDock* Dock() const override { return nullptr; }
  QPoint PositionInDock() const override { return pos(); }
  QImage& BackgroundCache() const override { return backgroundCache_; }
  bool MDIButtonEnabled(int) const override { return false; }
  bool AllowsFlatCloseButton() const override { return false; }
  int ItemHeight() const override { return 0; }
  int ExpandHeight() const override { return 0; }
  bool ShowsExpandButton() const override { return false; }
  bool ExpandButtonHot() const override { return false; }
  bool ScrollsUp() const override { return false; }
  bool ScrollsDown() const override { return false; }
  int ShownItemCount() const override { return 0; }
  const TbxPaintedItem* ShownItem(int) const override { return nullptr; }

  // What the item controls need of the window.
  const TbxPaintedBar& PaintedBar() const override { return *this; }
  bool IsToolbar() const override { return !IsMenuWindow(); }
  bool IsQuickCustomizing() const override { return false; }
  bool IsRotated() const override { return false; }
  bool IsDestroying() const override { return destroying_; }
  bool InMenuMode() const override { return active_ && !IsMenuWindow(); }
  bool CanClickControl(const TbxBarItemControl& control) const override;
  bool CanShowPressed() const override { return !IsMenuWindow() && !IsQuickCustomizing(); }
  bool CanAlignControl(const TbxBarItemControl& control) const override {
    return CanAlignControl(&control);
  }
  void ForgetSelection() override;
  void KeyFromEditor(TKeyCode key, TShiftState shift) override;
  void RightButtonDown(QPoint pos) override;
  void RepaintControl(TbxBarItemControl& control) override { RepaintItemControl(&control); }
  void UpdateLayout() override { RepaintBar(); }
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

  // Whether the window is in the chain of windows in menu mode.
  bool InActiveChain() const;

  // Stores the rectangle the layout gave a link (client coordinates); the descendants' layout
  // fills them, GetItemRect reads them.
  void SetLinkRect(const TbxBarItemLink* link, const TRect& rect);
  void ClearLinkRects() { linkRects_.clear(); }

 signals:
  // A customizing press on the link's control was dragged beyond the drag distance: the item
  // drag starts.
  void ItemDragStarted(const TbxBarItemLink* link);

 protected:
  // The double-click style: double clicks reach the window unless the effective style is the
  // standard one outside customizing.
  void ApplyDoubleClickStyle();
  bool AcceptsDoubleClicks() const { return doubleClicks_; }
  void SetMarkStateValue(int value) { markState_ = value; }
  void SetDockingStyleValue(TbxBarDockingStyle value) { dockingStyle_ = value; }
  // Releases the mouse and forgets the captured control and a pending drag.
  void EndCapture();
  // Whether the window is still in the list of bar windows.
  bool StillAlive() const;
  // Set by a descendant's destructor first, so that controls stop repainting.
  void MarkDestroying() { destroying_ = true; }
  // Mouse-leave tracking: while on, the mouse leaving the window calls MouseLeave once; ending
  // it calls MouseLeave at once.
  bool IsMouseLeaveTracked() const { return mouseLeaveTracked_; }
  void BeginMouseLeaveTracking() { mouseLeaveTracked_ = true; }
  void EndMouseLeaveTracking();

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

  // The mouse handlers of the Parts, in client coordinates.
  virtual void LeftButtonDown(QPoint p, TShiftState shift);
  virtual void LeftButtonUp(QPoint p, TShiftState shift);
  virtual void LeftButtonDblClick(QPoint p, TShiftState shift);
  virtual void MouseMove(QPoint p, TShiftState shift);
  virtual void RightButtonDown(QPoint p, TShiftState shift);
  virtual void MouseLeave();
  // The window moved or changed size: shadow, background cache.
  virtual void WindowPosChanged();
  // The mouse capture went elsewhere.
  virtual void CaptureChanged();
  // Draws the background and every shown control; descendants draw their frames around it.
  virtual void PaintWindow(TDC& dc, const QRect& updateRect);

 private:
  // The links keyboard navigation walks: a bar's leading links that lie wholly inside the
  // client area, all shown links of other windows.
  std::vector<TbxBarItemLink*> FullyShownLinks() const;
  // The selectable control `step` places from the selected one (wrapping), or the first or last.
  TbxBarItemControl* NeighbourControl(int step) const;
  TbxBarItemControl* EndControl(bool last) const;
  // The next link after `start` whose accelerator matches the key.
  TbxBarItemLink* FindLinkByAccel(TKeyCode key, TShiftState shift, TbxBarItemLink* start) const;
  void SelectByAccelerator(TKeyCode key, TShiftState shift);
  void MoveToNeighbourBar(bool forward);
  void UpdateShadow();
  void CustomizingPress(TbxBarItemControl* control, QPoint p);
  void ForwardToEditor(TbxBarItemControl* control, QEvent::Type type, QPoint p);

  TbxBarManager& manager_;
  std::unique_ptr<TbxManagerView> managerView_;
  TbxBarItemLinks* itemLinks_ = nullptr;
  TbxDockControl* dockControl_ = nullptr;
  TbxBarDockingStyle dockingStyle_ = dsNone;
  TbxBrush bkBrush_;
  TbxBarSubMenuControl* childSubMenu_ = nullptr;
  QPointer<TbxBarItemControl> capturedControl_;
  const TbxBarItemLink* dragLink_ = nullptr;
  bool destroying_ = false;
  int menuArrowWidth_ = 0;
  bool capturedInside_ = false;
  bool locked_ = false;
  bool dragPending_ = false;
  QPoint dragStartPoint_;
  bool ignoreNextMouseUp_ = false;
  bool active_ = false;
  int markState_ = 0;
  TRect ownerRect_;
  QPointer<TCustombxBarControl> ownerBar_;
  QPointer<TCustombxBarControl> parentBar_;
  QPointer<TCustombxBarControl> prevActive_;
  TbxBarItemControl* selectedControl_ = nullptr;
  std::unique_ptr<TbxBarShadow> shadow_;
  int textSize_ = 0;
  int editHeight_ = 0;
  int arrowSize_ = 4;
  int comboButtonWidth_ = 0;
  QPoint lastMousePos_{-1, -1};
  bool doubleClicks_ = false;
  bool mouseLeaveTracked_ = false;
  std::unordered_map<const TbxBarItemLink*, TRect> linkRects_;
  mutable QImage backgroundCache_;
};
