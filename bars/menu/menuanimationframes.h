#pragma once
// The frames of a menu's unfold or slide: pure functions of the finished menu's rectangle and
// the edges it grows from. Unfold grows the rectangle diagonally, the longer side ahead, 8
// pixels a frame; slide keeps the width and grows the height 17 pixels a frame.
#include <QPoint>
#include <QRect>
#include <vector>

#include "bars/model/types.h"

struct MenuAnchors {
  bool right = false;   // grows leftward from its right edge
  bool bottom = false;  // grows upward from its bottom edge
};

struct MenuFrame {
  QRect window;       // the menu's rectangle in this frame
  QPoint imageStart;  // where in the finished menu's image the visible part starts
  bool operator==(const MenuFrame&) const = default;
};

inline constexpr int kMenuFrameMs = 15;

// The frames before the finished menu shows; none for other kinds or a menu too small to grow.
std::vector<MenuFrame> MenuAnimationFrames(TbxBarMenuAnimations kind, const QRect& finalRect,
                                           MenuAnchors anchors);
