#pragma once
// What an item control holds of the menu window it opens for a sub item's links: it places and
// shows it, lets it select its first link and closes it. The menu windows implement it and
// install its maker on the links (TbxBarItemLinks::CreateBarControl); without a maker sub items
// open nothing.
#include <QPoint>

#include "look/rect.h"

class QWidget;
class TbxBarItemControl;
class TbxItemControlParent;

// Where a menu window opens: at Pos (screen), beside a control OwnerWidth wide or below one
// OwnerHeight high; with AttachedTo set it is drawn attached to that control's screen rectangle.
struct TbxSubMenuPlace {
  QPoint Pos;
  int OwnerWidth = 0;
  int OwnerHeight = 0;
  TRect AttachedTo;
  bool Animate = false;
};

class TbxSubMenuWindow {
 public:
  virtual ~TbxSubMenuWindow() = default;
  // The window, while it exists; what the control reports as its opened sub-menu.
  virtual QWidget* Widget() = 0;
  // The control that opened it and the window of that control.
  virtual void SetOpener(TbxBarItemControl* control, TbxItemControlParent* parent) = 0;
  virtual void Popup(const TbxSubMenuPlace& place) = 0;
  virtual void SelectFirstLink() = 0;
  // Hides it; it frees itself once its own events are done. The opener forgets it first.
  virtual void Close() = 0;
};
