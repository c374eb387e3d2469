#pragma once
// The popup window that shows a menu: a sub item's links, a popup menu's or a button's drop-down
// menu. A Qt::Popup window transient for the window it opens from, so that the window system
// places it as it places a QMenu; the editor keeps its focus widget and caret. It places itself
// in the monitor's work area (flipping to the other side of its item, else shortened to scroll),
// lays its links out in one column with scroll buttons, shows only the recent links of a
// recent-first menu until expanded (by the expand button, Ctrl+Down or a delay) and opens with
// the manager's animation. One child menu at a time hangs from it (ChildSubMenu).
//
// While a chain of menus is open Qt hands every mouse event to the newest menu; it passes those
// over another window of the chain on to that window, and a press outside the chain closes the
// chain and then reaches the widget under the mouse.
//
// Container and list items show their entries in place while the menu shows (TMenuContainers).
//
// Closing (CloseAndFree, or the chain closing) hides the window, tells the control that opened
// it, emits ClosedUp and frees the window once its own events are done; a window the maker made
// goes to its manager's pool instead (TMenuWindowPool), to show the next menu.
#include <QPointer>
#include <memory>
#include <vector>

#include "bars/layout/menulayout.h"
#include "bars/menu/menucontainers.h"
#include "bars/menu/submenuwindow.h"
#include "bars/window/barcontrol.h"

class PlatformTimer;
class TbxBarPopupMenu;
class TbxBarItemLinks;

class TbxBarSubMenuControl : public TCustombxBarControl, public TbxSubMenuWindow {
  Q_OBJECT

 public:
  TbxBarSubMenuControl(TbxBarManager& manager, TbxBarItemLinks& links);
  ~TbxBarSubMenuControl() override;

  // Installs the maker of menu windows on the links (TbxBarItemLinks::CreateBarControl).
  static void InstallMaker();
  // Closes the menu window showing the links, if one does; their owner calls it before it frees
  // them.
  static void CloseMenuOf(const TbxBarItemLinks& links);

  // What an opener sets before ShowMenuWindow: the requested screen position, the size of the
  // item it opens from (0 for a point), the window it is transient for (else the opener's
  // window, else the manager's owner form) and whether it opens animated.
  void SetRequestedPos(QPoint pos);
  QPoint RequestedPos() const { return requested_; }
  void SetFlipSize(int width, int height);
  void SetOwnerWindow(QWidget* window) { ownerWindow_ = window; }
  void SetAnimate(bool value) { animate_ = value; }

  // Places, lays out and shows the window, joining the active chain.
  void ShowMenuWindow();
  // Closes the window and its child menus; nothing when already closing.
  void CloseAndFree();
  bool IsClosing() const { return closing_; }

  // A menu opened at a point, or a sub-menu of one; the right button clicks items only there.
  bool IsPopupChain() const;

  // Shows all links of a recent-first menu; the chain counts as expanded from then on.
  void Expand();
  int TopIndex() const { return topIndex_; }
  void SetTopIndex(int value);
  bool CanScrollUp() const { return MenuCanScrollUp(topIndex_); }
  bool CanScrollDown() const { return MenuCanScrollDown(layout_, topIndex_); }
  // The number of shown links from the top index that have a place in the window.
  int GetVisibleCount() const { return MenuVisibleCount(layout_, topIndex_); }
  // In client coordinates; empty when not shown.
  TRect GetExpandButtonRect() const;
  // Detachable menus: the bar above the items that tears the menu off, in window coordinates;
  // empty for other menus.
  bool Detachable() const;
  TRect GetDetachBarRect() const;
  void SetDetachHot(bool value);
  TRect GetScrollButtonRect(bool up) const;

  // The sub-menu window interface of the item controls.
  QWidget* Widget() override { return this; }
  void SetOpener(TbxBarItemControl* control, TbxItemControlParent* parent) override;
  void Popup(const TbxSubMenuPlace& place) override;
  void SelectFirstLink() override;
  void Close() override { CloseAndFree(); }

  // Overrides of the bar window. The controls come with the entries of the container links,
  // which go with the controls.
  void CreateControls() override;
  void DestroyControls() override;
  void CalcMetrics() override;
  bool AllowCustomizing() const override { return true; }
  int GetSeparatorSize() const override;
  bool IsShowing() const override;
  TRect GetItemRectEx(const TbxBarItemControl* control, bool withGroup) const override;
  bool IsMenuWindow() const override { return true; }
  TItemAtPos ItemAtPos(QPoint p) const override;
  bool HasHiddenItems() const;
  TbxBrush GetBackgroundBrush() const override;
  void UpdateFont() override;
  // The parent bar's, else a popup menu's own, else the manager's.
  QFont Font() const override;
  // A popup menu's own picture when it has one, else the manager's menu picture.
  QImage BackgroundBitmap() const;
  void SetActive(bool value) override;
  void SetMarkState(int value) override;
  void SetSelectedControl(TbxBarItemControl* control) override;
  void HideAll() override;
  void UpdateLayout() override;
  void KeyDown(TKeyCode& key, TShiftState shift) override;
  // A double click on a sub item whose open menu hides links expands that menu.
  void DblClickControl(TbxBarItemControl* control) override;

  // What the painters see of the menu (TbxMenuPainterView).
  TRect ClientRect() const override;
  // Half the height of "Qq", odd; 0 without a detach bar.
  int DetachBarHeight() const;
  bool DetachBarHot() const { return detachHot_; }
  TbxBrush ItemBrush() const { return itemBrush_; }
  int BandWidth() const;
  int ItemHeight() const { return itemHeight_; }
  int ExpandHeight() const { return expandHeight_; }
  const TbxPaintedItem* ShownItem(int index) const;

  // What the item controls need of a menu: its rows are TextSize high before the look adjusts
  // them.
  int TextHeight() const override { return TextSize(); }
  TbxBarItemControl* OpenerControl() const override { return opener_.data(); }
  int MenuTopOffset() const override;
  // Item controls divide by it when they stretch glyphs in a menu.
  int GlyphStretchBase() const { return glyphStretchBase_; }

 signals:
  // Before the window shows, and once it has closed.
  void Shown();
  void ClosedUp();

 protected:
  void LeftButtonDown(QPoint p, TShiftState shift) override;
  void MouseMove(QPoint p, TShiftState shift) override;
  void MouseLeave() override;
  void PaintWindow(TDC& dc, const QRect& updateRect) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // A pooled window takes up the links as a new window would.
  void Reopen(TbxBarItemLinks& links);
  // Once the events of the closing are done: frees the window, or keeps it in the pool.
  void FreeLater();
  // The mouse event goes to the window of the chain under the pointer, when that is another.
  bool PassToChainWindow(QMouseEvent* event);
  void CalcPosition();
  // Takes the measures of the shown links' controls.
  void MeasureLinks();
  // Lays the measured links out from the top index into the window's client height; `bounded`
  // false lays out all of them to size the menu.
  void CalcLayout(bool bounded, int& maxWidth, int& contentHeight);
  void ApplyLayout();
  // Whether the shown link at `index` lies at or below the scroll-down button.
  bool HiddenBelow(int index) const;
  // The least top index that shows that link above the scroll-down button.
  int TopIndexShowing(int index);
  void PaintLinks(TDC& dc);
  // The owner's band at the left of the inner rectangle.
  void PaintBand(TDC& dc, const TRect& inner);
  TbxBarPopupMenu* PopupMenu() const;
  // The container links show fresh entries; the other links keep their controls.
  void RefreshContainers();
  void UpdateRecentFilter();
  bool RecentFirst() const;
  int ShownIndexOf(const TbxBarItemControl* control) const;
  // Starts or stops scrolling by the scroll button under the point; whether one is.
  bool TrackScrollButtons(QPoint p);
  void ScrollTick();
  enum class TExpandTimer { MakeHot, Expand };
  void StartExpandTimer(TExpandTimer kind, int ms);
  void ExpandTimerTick();

  QPointer<TbxBarItemControl> opener_;
  QPointer<QWidget> ownerWindow_;
  QPointer<QWidget> passedTo_;
  QPoint requested_;
  int flipWidth_ = 0, flipHeight_ = 0;
  bool flippedX_ = false, flippedY_ = false;
  bool animate_ = false;
  bool detachHot_ = false;
  bool closing_ = false;
  bool reusable_ = false;
  int topIndex_ = 0;
  int itemHeight_ = 0;
  int expandHeight_ = 0;
  int glyphStretchBase_ = 0;
  TbxBrush itemBrush_;
  std::vector<TMenuLink> layout_;
  TMenuContainers containers_;
  std::unique_ptr<PlatformTimer> expandTimer_;
  TExpandTimer expandTimerKind_ = TExpandTimer::Expand;
  std::unique_ptr<PlatformTimer> scrollTimer_;
  int scrollStep_ = 0;
};
