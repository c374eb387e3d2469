#pragma once
// Where a press on a toolbar window lands: the hit codes a toolbar answers for a point, from its
// frame geometry and what lies under the point. Floating bars are sized by their edges only,
// never diagonally; empty space and the grip drag the bar. Pure; the window supplies the facts.
#include <QPoint>

#include "look/rect.h"

enum TbxHitCode : int {
  htNowhere = 0,
  htClient = 1,
  htCaption = 2,
  htLeft = 10,
  htRight = 11,
  htTop = 12,
  htTopLeft = 13,
  htTopRight = 14,
  htBottom = 15,
  htBottomLeft = 16,
  htBottomRight = 17,
  // The frame of a window that is neither moved nor sized by it.
  htBorder = 18,
  htClose = 20
};

// What the window knows about a point; rectangles in window coordinates.
struct TToolbarHitFacts {
  bool Floating = false;
  TRect Window;  // at the origin
  TRect Client;
  // Floating: the sizing frame on each side, and how far a corner reaches along its edges.
  int FrameWidth = 0;
  int FrameHeight = 0;
  int CornerReach = 0;
  // An enabled item control lies under the point (any control while customizing).
  bool OnClickableControl = false;
  bool Customizing = false;
  bool OnMark = false;
  // A button of the maximized MDI child on the main menu bar.
  bool OnMDIButton = false;
  bool HasCloseButton = false;
  TRect CloseButton;
  bool SizeGripShown = false;
  TRect SizeGrip;
};

// The point's place before the toolbar's rules: client, frame edges and corners, or nowhere.
TbxHitCode FrameHitCode(const TToolbarHitFacts& facts, QPoint p);
// What a press at p does on the toolbar.
TbxHitCode ToolbarHitCode(const TToolbarHitFacts& facts, QPoint p);
