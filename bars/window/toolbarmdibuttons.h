#pragma once
// Where the buttons of a maximized MDI child sit on the main menu bar: minimize and restore side
// by side, a 2-pixel gap, then close, at the end of the line; without a child the main menu's
// own close button alone ends the line. The places are worked out for a horizontal bar and
// turned for bars docked left or right. Pure; the window supplies the facts.
#include "bars/layout/geometry.h"

struct TMDIButtonsFrame {
  // The close button only (index 2).
  bool LoneClose = false;
  bool Vertical = false;
  bool Wraps = false;
  TBarSize Client;
  // Taken from the end of the line: the mark of a docked bar.
  int MarkWidth = 0;
  // One button, as on a horizontal bar.
  TBarSize Button;
  // Wrapping bars: the last line of links, across from the client's top (from its right on
  // vertical bars) with its thickness, and where it ends along; no line without links.
  bool HasLastLine = false;
  int LastLineStart = 0;
  int LastLineThickness = 0;
  int LastLineEnd = 0;
};

// The room the buttons take on the bar (the close area of the toolbar layout).
TBarSize MDIButtonsArea(TBarSize button, bool vertical, bool loneClose);
// Button `index` (0 minimize, 1 restore, 2 close) in client coordinates; empty for a button not
// shown.
TRect MDIButtonRect(const TMDIButtonsFrame& frame, int index);
