#pragma once
// Resizing an edit item on a toolbar while customizing: on the left or right 7-pixel edge of
// the selected edit control the cursor becomes the sizing cursor; a drag from there shows the
// new width as an inverted frame two pixels thick over the control, and the release stores it
// as the link's user width (never below 20). A lost grab or a hidden window ends it unchanged.
#include <QObject>
#include <QPointer>

#include "look/rect.h"

class TCustombxBarControl;
class TbxBarEditControl;
class TDC;

class TEditWidthResize : public QObject {
 public:
  // Watches the mouse of a toolbar window; the watcher goes with the window.
  static void Watch(TCustombxBarControl& window);
  // Paints the frame of a resize running in the window.
  static void PaintFrame(const TCustombxBarControl& window, TDC& dc);

  ~TEditWidthResize() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit TEditWidthResize(TCustombxBarControl& window);
  // The window's selected edit control when the point (window coordinates) lies on one of its
  // edges; `right` tells which.
  TbxBarEditControl* EdgeControl(QPoint p, bool& right) const;
  void Begin(TbxBarEditControl& control, bool right, int x);
  void Track(int x);
  void End(bool store);
  // The control with the new width, in window coordinates.
  TRect FrameRect() const;
  void ShowCursor(bool sizing);

  TCustombxBarControl& window_;
  QPointer<TbxBarEditControl> control_;
  bool right_ = false;
  // The edge that stays, in window coordinates.
  int fixedEdge_ = 0;
  // Where the press was from the moving edge: the edge keeps that distance to the cursor.
  int grabOffset_ = 0;
  int newWidth_ = 0;
  bool sizingCursor_ = false;
};
