// Each look's "Today" and "Clear" buttons of the date navigator's pop-up.
#include "bars/paint/flatpainter.h"
#include "bars/paint/office11painter.h"
#include "bars/paint/painters.h"
#include "bars/paint/themeparts.h"
#include "bars/paint/xppainter.h"
#include "look/drawtextflags.h"
#include "platform/style/edgeflags.h"

// The clip stays on the unshifted rect while the text moves by offset, so pressed text cannot run
// over the button's frame. DT_NOPREFIX shows an ampersand as it is.
void TbxBarItemControlPainter::DrawCenteredText(TDC& dc, const TRect& rect, int offset,
                                                std::string_view text, bool opaque) {
  if (opaque) dc.FillRect(rect, clBtnFace);
  dc.SaveClip();
  dc.IntersectClip(rect);
  TRect place = rect.Offset(offset, offset);
  dc.DrawText(text, place, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, clBtnText);
  dc.RestoreClip();
}

void TbxBarItemControlPainter::DrawCalendarButton(TDC& dc, const TRect& rect, std::string_view text,
                                                  bool pressed, bool) const {
  if (pressed) {
    dc.DrawEdge(rect, EDGE_SUNKEN, BF_RECT);
  } else {
    dc.DrawBorders(rect, clBtnFace, clBtnText, BF_RECT);
    dc.DrawBorders(rect.Inflated(-1, -1), clBtnHighlight, clBtnShadow, BF_RECT);
    // The inner ring's top-right corner goes back to the face colour, after both rings are drawn;
    // for a rect from 0 to 60 this is column 58, row 1.
    dc.SetPixel(rect.Right - 2, rect.Top + 1, clBtnFace);
  }
  // Both the sunken edge and the two raised rings are two pixels thick, so the opaque text area
  // starts just inside them.
  DrawCenteredText(dc, rect.Inflated(-2, -2), pressed ? 1 : 0, text, true);
}

// Flat buttons look the same pressed or not: both flags are ignored and the text never shifts.
void TbxBarItemControlFlatPainter::DrawCalendarButton(TDC& dc, const TRect& rect,
                                                      std::string_view text, bool, bool) const {
  dc.FrameRect(rect, clBtnShadow);
  dc.FrameRect(rect.Inflated(-1, -1), clBtnFace);
  DrawCenteredText(dc, rect.Inflated(-2, -2), 0, text, true);
}

void TbxBarItemControlXPPainter::DrawCalendarButton(TDC& dc, const TRect& rect,
                                                    std::string_view text, bool pressed,
                                                    bool) const {
  dc.FillRect(rect, clWindow);
  // Always drawn hot.
  DrawThemePart(dc, tcToolBar, TP_BUTTON, pressed ? TS_PRESSED : TS_HOT, rect);
  // Not opaque, since filling the rect again would wipe out the theme part just drawn.
  DrawCenteredText(dc, rect, pressed ? 1 : 0, text, false);
}

// Has no drawing of its own: themes choose the XP look, and without them the flat one is used,
// which shows no pressed state.
void TbxBarItemControlOffice11Painter::DrawCalendarButton(TDC& dc, const TRect& rect,
                                                          std::string_view text, bool pressed,
                                                          bool themes) const {
  if (themes)
    BarPainter(TbxPainterKind::XP).DrawCalendarButton(dc, rect, text, pressed, themes);
  else
    TbxBarItemControlFlatPainter::DrawCalendarButton(dc, rect, text, pressed, themes);
}
