#pragma once
// The window of one toolbar or of the main menu bar. Docked it is a child widget of its dock
// with a border and a grip; floating it is a frameless tool window, transient for the owner form,
// that draws its own frame, caption, close button and mark, answers the hit codes of its parts
// in its own mouse handlers and is sized by its edges, snapped to the widths at which its items
// wrap. Its items are laid out by the toolbar layout engine; its mark opens when items are hidden
// for lack of room. The main menu bar of an MDI parent ends with the minimize, restore and close
// buttons of its maximized child. It never takes the focus.
#include <QPointer>
#include <memory>
#include <optional>

#include "bars/dock/dockablebar.h"
#include "bars/layout/toolbarlayout.h"
#include "bars/window/barcontrol.h"
#include "bars/window/toolbarframe.h"
#include "bars/window/toolbarhittest.h"

class PlatformTimer;
class TbxBar;

class TbxBarControl : public TCustombxBarControl, public TbxDockableBar, private TToolbarMetrics {
  Q_OBJECT

 public:
  // Hidden, floating and unsized; the bar docks or floats it.
  TbxBarControl(TbxBarManager& manager, TbxBar& bar);
  ~TbxBarControl() override;

  TbxBar& Bar() const override { return bar_; }
  // The dock's form when docked, else the manager's owner form: the floating window's owner.
  QWidget* GetParentForm() const;
  bool Truncated() const { return truncated_; }
  // What a press at a point (window coordinates) does.
  virtual TbxHitCode HitTest(QPoint p) const { return ToolbarHitCode(HitFacts(p), p); }

  void CaptionChanged();
  // The bar is hidden: the window stores its place, leaves its dock and lets go of the bar's
  // links at once, before it goes itself.
  void Detach();

  // TbxDockableBar.
  QWidget& Window() override { return *this; }
  TbxBarDockingStyle DockingStyle() const override { return TCustombxBarControl::DockingStyle(); }
  TbxDockControl* DockControl() const override { return TCustombxBarControl::DockControl(); }
  void SetDockingState(TbxBarDockingStyle style, TbxDockControl* dock) override;
  bool IsRecreating() const override { return recreateLock_ > 0; }
  void SetDragging(bool value) override;
  bool IsDragging() const override { return dragging_; }
  void BeginUpdate() override;
  void EndUpdate() override;
  TBarPoint GetGrabPoint(TbxBarDockingStyle style) override;
  // The window size, frame included, in a docking style.
  TBarSize GetSizeForStyle(TbxBarDockingStyle style) override;
  void ResetTruncation() override;
  void SetDockedBounds(const TRect& bounds, bool truncated) override;
  // The frame is computed anew and the items laid out for it.
  void RecalcFrame() override;
  // Stores the window's place in the bar; nothing while hidden, dragged or the manager goes.
  void UpdateBarPosition() override;
  // TDockedBar: the sizes the dock's row layout asks for.
  int MinLength() const override;
  int FullLength() const override;
  int AcrossFor(int length) const override;
  int FullAcross() const override;
  TBarSize Frame() const override { return NonClientSize(DockingStyle()); }
  bool ShowsMark() const override { return MarkShown(); }
  bool Wraps() const override;
  bool WholeRow() const override;
  bool UseRestSpace() const override;

  // The frame's parts in window coordinates.
  TToolbarFrame FrameParts() const;
  TRect GetCaptionRect() const { return FrameParts().Caption(); }
  TRect GetCloseButtonRect() const { return FrameParts().CloseButton(); }
  TRect GetGripRect() const { return FrameParts().Grip(); }
  // The mark button: the painter's place for it, in window coordinates; empty when not shown.
  TRect GetMarkRect() const;
  TRect MarkScreenRect() const;
  bool HasCloseButton() const;
  bool MarkShown() const;
  // The main menu bar of an MDI parent shows the minimize, restore and close buttons of its
  // maximized active child; without them, with the manager's ShowCloseButton, its own close
  // button. Each button's place (client coordinates; empty while not shown).
  bool HasMDIButtons() const;
  bool HasLoneCloseButton() const;
  TRect GetMDIButtonRect(int index) const;

  // Layout (client coordinates).
  void CalcLayout();
  TBarSize GetSizeForWidth(TbxBarDockingStyle style, int width) {
    return SizeFor(style, width, false);
  }
  TBarSize GetSizeForHeight(TbxBarDockingStyle style, int height) {
    return SizeFor(style, height, true);
  }
  // The window's size beyond its client area in a docking style.
  TBarSize NonClientSize(TbxBarDockingStyle style) const;
  // Floating: the window takes the size its items need for its client width.
  void FitFloatingSize();

  // TCustombxBarControl.
  // The client area and the caption in window coordinates.
  TRect ClientRect() const override;
  void EnterMenuMode(TbxBarItemControl* control) override;
  void LeaveMenuMode() override;
  bool CanAlignControl(const TbxBarItemControl& control) const override;
  bool IsDockedOrNotFlat() const;
  bool AllowCustomizing() const override;
  int GetSeparatorSize() const override;
  TRect GetItemRect(const TbxBarItemControl* control) const override;
  TbxBrush GetBackgroundBrush() const override;
  void SetDockingStyle(TbxBarDockingStyle value) override;
  void UpdateFont() override;
  // The bar's font.
  QFont Font() const override;
  void CalcMetrics() override;
  void SetActive(bool value) override;
  // Sub items open their menus when selected only after menu mode was entered by a click (or
  // by Enter, Up or Down), not while keys move across the bar.
  bool InMenuMode() const override { return Active() && clickedIntoMenu_; }
  // The bar stays active, but its sub items no longer open as they are selected.
  void LeaveClickedIntoMenu() { clickedIntoMenu_ = false; }
  void SelectItemControl(TbxBarItemControl* control) override;
  void UpdateAlphaBlend() override;
  void SetMarkState(int value) override;
  void HideAll() override;
  void UpdateLayout() override;
  // Creates the controls of new links and lays the bar out again, once for the changes made
  // before the events are next handled.
  void LinksChanged() override;
  void KeyDown(TKeyCode& key, TShiftState shift) override;

  // Items on a bar docked left or right are turned when the bar rotates.
  bool IsRotated() const override;

  // What the painters see of the bar (TbxToolbarPainterView).
  bool IsMainMenu() const;
  TbxBarBorderStyle BorderStyle() const;
  bool ShowsGrip() const;
  std::string Caption() const;
  int CloseButtonState() const { return closeButtonState_; }
  bool ShowsCaptionMark() const;
  bool MDIButtonEnabled(int kind) const;

 protected:
  // The painter's values the frame is made of in a docking style.
  virtual TToolbarFrameMetrics FrameMetrics(TbxBarDockingStyle style) const;
  // A click on a control enters menu mode with it (or moves the selection in menu mode); a
  // click beside the controls ends menu mode.
  void LeftButtonDown(QPoint p, TShiftState shift) override;
  // A right click ends menu mode first.
  void RightButtonDown(QPoint p, TShiftState shift) override;
  // In menu mode the selection stays when the mouse leaves.
  void MouseLeave() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void PaintWindow(TDC& dc, const QRect& updateRect) override;
  void WindowPosChanged() override;

 private:
  static constexpr Qt::WindowFlags kFloatingFlags =
      Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus;

  // TToolbarMetrics: what the layout engine reads of the controls and the frame.
  TBarSize ItemSize(int index, TbxBarDockingStyle style) const override;
  int ItemMinWidth(int index) const override;
  int SeparatorSize() const override { return GetSeparatorSize(); }
  TBarSize FrameSize(TbxBarDockingStyle style) const override { return NonClientSize(style); }
  TBarSize DockClientSize(TbxBarDockingStyle style) const override;

  TbxBarItemControl* VisibleControl(int index) const;
  TToolbarLayout MakeLayout() const;
  // Writes the layout's rectangles and line flags into the window and the controls.
  void ApplyLayout(const TToolbarLayout& layout);
  // Sizing works on all visible links and then shows as many as the layout found room for.
  void ShowAllLinks();
  // The client size for a width, or a height when `byHeight`.
  TBarSize SizeFor(TbxBarDockingStyle style, int length, bool byHeight);
  void ApplyShownCount(const TToolbarLayout& layout);
  bool SizeGripShown() const;
  TToolbarHitFacts HitFacts(QPoint windowPoint) const;
  // Takes the bar's place in the dock (its stored row and position) or leaves the dock.
  void EnterDock();
  void LeaveDock();
  // The press on the grip or caption that starts a drag.
  void StartDrag(QPoint windowPoint, QPoint globalPoint);

  // Painting.
  void PaintFrame(TDC& dc);
  void PaintItems(TDC& dc, QRegion& background);
  void PaintMDIButtons(TDC& dc, QRegion& background);

  // What a click at a client point does to menu mode; false when the click ends there.
  bool ClickInMenuMode(QPoint p);
  // The mouse on the frame.
  bool FramePress(QMouseEvent* event);
  bool FrameMove(QMouseEvent* event);
  bool FrameRelease(QMouseEvent* event);
  void SetCloseButtonState(int state);
  // The MDI buttons: the one at a window point (-1 for none), pressing, tracking and releasing.
  int MDIButtonAt(QPoint windowPoint) const;
  bool MDIPress(QPoint windowPoint);
  bool MDIMove(QPoint windowPoint);
  bool MDIRelease(QPoint windowPoint);
  void SetMDIButtonState(int hot, int pressed);
  TBarSize MDIButtonsCloseArea() const;
  void CloseByButton();
  void ResizeTo(QPoint globalPos);
  void ToggleDocking();
  void MarkTimerTick();

  TbxBar& bar_;
  // The wrappings found while resizing the floating bar across its lines.
  TToolbarBreaks breaks_;
  int closeButtonState_ = 0;
  bool closePressed_ = false;
  // One MDI button, from CalcMetrics; the hot and the pressed one (-1 for none).
  TBarSize mdiButtonSize_;
  int mdiHot_ = -1;
  int mdiPressed_ = -1;
  // The hit code of the last press.
  TbxHitCode hitCode_ = htNowhere;
  int recreateLock_ = 0;
  int updateLock_ = 0;
  // Where the cursor held the window when a drag began, and the window's size then.
  int grabX_ = 0, grabY_ = 0, grabWidth_ = 1, grabHeight_ = 1;
  // Menu mode was entered here, and by a click.
  bool menuModeEntered_ = false;
  bool clickedIntoMenu_ = false;
  bool mousePressing_ = false;
  bool dragging_ = false;
  bool truncated_ = false;
  bool linksChangePosted_ = false;
  QPointer<QWidget> prevFocus_;
  std::unique_ptr<PlatformTimer> markTimer_;
  // The frame while a paint runs.
  std::optional<TToolbarFrame> paintFrame_;
  // The link rectangles stretched across their lines, for GetItemRect.
  std::unordered_map<const TbxBarItemLink*, TRect> itemRects_;
  // A floating resize by hand: the edge, where it began and the window then.
  TbxHitCode resizeEdge_ = htNowhere;
  QPoint resizeStart_;
  TRect resizeBounds_;
};
