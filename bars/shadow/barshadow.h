#pragma once
// The drop shadow of a bar window: up to five part windows along its right and bottom edges,
// following the item that opened it when that item is attached. Translucent where the window
// system composites, else an opaque strip two pixels wide. The bar window hands it its
// rectangles whenever it moves or sizes and shows it while the window shows; a hidden shadow
// gives its windows back to the pool of part windows.
#include <memory>
#include <vector>

#include "bars/shadow/shadowlayout.h"
#include "bars/shadow/shadowwindow.h"

class QObject;

class TbxBarShadow {
 public:
  explicit TbxBarShadow(QWidget& owner);
  ~TbxBarShadow();

  // Screen rectangles of the opening item (empty for none) and of the bar window; a visible
  // shadow rebuilds its parts at once, a hidden one when it shows.
  void SetRects(TRect itemRect, TRect windowRect);
  void Refresh();
  void SetVisible(bool visible);
  // The bar came up in the stacking order: its part windows go directly below it again.
  void Restack();
  bool Visible() const { return visible_; }
  // Decided on each rebuild (as the shadow shows or moves).
  bool Transparent() const { return transparent_; }
  int ShadowSize() const { return transparent_ ? 4 : 2; }
  const std::vector<ShadowPart>& Layout() const { return layout_; }
  // The shown part windows; parts that cannot be drawn get none.
  const std::vector<std::unique_ptr<TbxShadowWindow>>& Windows() const { return windows_; }

 private:
  // Shows a part window for each part that can be drawn, reusing those shown.
  void PlaceWindows();
  void StackUnderBar(const std::vector<QWindow*>& windows) const;
  // Restacks the parts each time the bar's window comes on the screen (a window manager may just
  // have put it into a frame of its own), after the active window changed and after the window
  // manager restacked its windows (it raises an owner with its transient windows over the parts
  // as one of them activates or is clicked).
  void WatchBarWindow();
  // Gives the windows past the first `kept` back to the pool.
  void ReleaseWindows(std::size_t kept);

  QWidget& owner_;
  TRect itemRect_;
  TRect windowRect_;
  bool visible_ = false;
  bool transparent_ = false;
  std::vector<ShadowPart> layout_;
  std::vector<std::unique_ptr<TbxShadowWindow>> windows_;
  std::unique_ptr<QObject> exposeWatch_;
};
