#pragma once
// The frame of a sizable drop-down window: a band inside its border, at the top or bottom
// (the side away from the edit that opened it), holding the size grip at the drop-down's outer
// corner and a small close button at the band's other end. Everything is drawn and given back
// in window coordinates.
#include "look/dc.h"

// Where the size grip sits: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
enum TbxDropDownCorner : int { dcTopLeft = 0, dcTopRight = 1, dcBottomLeft = 2, dcBottomRight = 3 };

// The window's hit-test code for a size grip at `corner` (HTTOPLEFT 13 ... HTBOTTOMRIGHT 17).
int HitTestCodeOfCorner(int corner);
int GetDropDownBandHeight();
// Bottom when the drop-down reaches below the edit, right when it reaches right of the edit's
// left edge.
int GetDropDownCorner(const TRect& edit, const TRect& dropDown);

// The grip square at `corner` of band, drawn and returned.
TRect DrawDropDownSizeGrip(TDC& dc, const TRect& band, int corner);
// The close button at the end of band away from the grip, drawn and returned.
TRect DrawDropDownCloseButton(TDC& dc, const TRect& band, bool hot, bool pressed, bool flat,
                              int corner);

struct TbxDropDownFrame {
  // The window rectangle, from (0, 0), and the width of its border.
  TRect Window;
  int Border = 1;
  bool Sizable = true;
  bool Flat = false;
  bool CloseHot = false;
  bool CloseDown = false;
  int Corner = dcBottomRight;
  // The list shows both scroll bars: the square between them is part of the frame.
  bool BothScrollBars = false;
};

// Where the frame's buttons answer the mouse; empty when the frame is not sizable.
struct TbxDropDownFrameHits {
  TRect Close;
  TRect Grip;
};

TbxDropDownFrameHits DrawDropDownFrame(TDC& dc, const TbxDropDownFrame& frame);

// What a look draws of the frame: the border colour, the band's height, and its size grip and
// close button, each drawn into the band and returned.
struct TbxDropDownParts {
  TColor Border = clWindowFrame;
  int BandHeight = 0;
  TRect (*Grip)(TDC& dc, const TRect& band, int corner) = nullptr;
  TRect (*Close)(TDC& dc, const TRect& band, bool hot, bool pressed, bool flat,
                 int corner) = nullptr;
};
// The classic parts, with the flat border when `flat`.
TbxDropDownParts ClassicDropDownParts(bool flat);
TbxDropDownFrameHits DrawDropDownFrameWith(TDC& dc, const TbxDropDownFrame& frame,
                                           const TbxDropDownParts& parts);
