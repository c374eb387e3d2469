/*
 * Works out the buttons' places as if the bar were horizontal, back from the end of the line, and
 * turns the finished rectangle at the last step for a vertical bar.
 */
#include "bars/window/toolbarmdibuttons.h"

namespace {

constexpr int kCloseGap = 2;

}  // namespace

TBarSize MDIButtonsArea(TBarSize button, bool vertical, bool loneClose) {
  if (loneClose) return button;
  if (vertical) return {button.Width, 3 * button.Height + kCloseGap};
  return {3 * button.Width + kCloseGap, button.Height};
}

TRect MDIButtonRect(const TMDIButtonsFrame& f, int index) {
  if (f.LoneClose && index != 2) return {};
  const bool vertical = f.Vertical;
  const int along = f.Client.Along(vertical) - f.MarkWidth;
  const int across = f.Client.Across(vertical);
  const int buttonAlong = f.Button.Along(vertical), buttonAcross = f.Button.Across(vertical);
  const int areaAlong = MDIButtonsArea(f.Button, vertical, f.LoneClose).Along(vertical);
  int top = (across - buttonAcross) / 2;
  if (f.Wraps) {
    // The buttons join the last line of links only if they fit after its end; otherwise they sit
    // at the far side of the client.
    const bool shareLastLine = f.HasLastLine && f.LastLineEnd + areaAlong <= along;
    top = shareLastLine ? f.LastLineStart + (f.LastLineThickness - buttonAcross) / 2
                        : across - buttonAcross;
  }
  // With buttons 16 wide the area is 50; on a line of 200 without a mark, close starts at 200 - 50
  // + 32 + 2 = 184 and ends flush at 200.
  const int left =
      along - areaAlong + (f.LoneClose ? 0 : index * buttonAlong + (index == 2 ? kCloseGap : 0));
  const TRect r{left, top, left + buttonAlong, top + buttonAcross};
  if (!vertical) return r;
  return {across - r.Bottom, r.Left, across - r.Top, r.Right};
}
