#pragma once
// The borderless window that carries a container item's widget over one link's rectangle of a
// bar window. It fills its background as the bar draws the item's background.
#include <QWidget>

#include "bars/paint/brush.h"

class TbxBarItemControl;

class TPlaceForm : public QWidget {
  Q_OBJECT

 public:
  TPlaceForm();

  // The link control it serves; nullptr at first.
  TbxBarItemControl* ItemControl = nullptr;
  // Its background: the bar window's.
  TbxBrush Brush = TbxBrush::System(COLOR_BTNFACE);
  // Leaves its bar window: hidden and without a parent.
  void Detach();

 protected:
  void paintEvent(QPaintEvent* event) override;
};
