#pragma once
// The themed look's access to the visual-style layer: part sizes, margins, colours and parts
// drawn through the cached theme handles. Each answers an empty size, no margins or the
// fallback colour, and draws nothing, while themes cannot be used.
#include <QImage>

#include "look/dc.h"
#include "look/thememanager.h"

// Theme parts and states the themed look uses.
enum : int {
  RP_GRIPPER = 1,
  RP_GRIPPERVERT = 2,
  CP_DROPDOWNBUTTON = 1,
  EP_EDITTEXT = 1,
  PP_BAR = 1,
  PP_BARVERT = 2,
  PP_CHUNK = 3,
  PP_CHUNKVERT = 4,
  SPNP_UP = 1,
  SPNP_DOWN = 2,
  SBP_SIZEBOX = 10,
  SP_GRIPPER = 3,
  TP_BUTTON = 1,
  TP_SPLITBUTTON = 3,
  TP_SPLITBUTTONDROPDOWN = 4,
  TP_SEPARATOR = 5,
  TP_SEPARATORVERT = 6,
  WP_MDIMINBUTTON = 16,
  WP_SMALLCLOSEBUTTON = 19,
  WP_MDICLOSEBUTTON = 20,
  WP_MDIRESTOREBUTTON = 22,
  TS_NORMAL = 1,
  TS_HOT = 2,
  TS_PRESSED = 3,
  TS_DISABLED = 4,
  TS_CHECKED = 5,
};

QSize ThemePartSize(TThemeClassId cls, int part, int state, TThemeSize kind);
// What a 100 by 100 rectangle loses to the part's content margins, across (x) and down (y).
QSize ThemeContentMargins(TThemeClassId cls, int part, int state);
// The part's content rectangle within rect; rect itself while themes cannot be used.
TRect ThemeContentRect(TThemeClassId cls, int part, int state, const TRect& rect);
TColor ThemeFillColor(TThemeClassId cls, int part, int state, TColor fallback);
void DrawThemePart(TDC& dc, TThemeClassId cls, int part, int state, const TRect& rect);
// The part drawn alone into an image of `size` over `background`.
QImage ThemePartImage(TThemeClassId cls, int part, int state, QSize size, TColor background);
