/*
 * Places and paints the themed size grip and small close button in a drop-down's band. Both
 * drawing functions take the band and a corner number, clear their area to the button face before
 * the theme part goes on, and return the rectangle they used. ThemedDropDownParts bundles them
 * with a border colour and a band height worked out from the same sizes.
 */
#include "bars/paint/themeddropdown.h"

#include <algorithm>

#include "bars/paint/themeparts.h"

namespace {

// Bit 0 of a corner means right and bit 1 bottom, so 0 is top left and 3 bottom right.
bool AtRight(int corner) { return (corner & 1) != 0; }
bool AtBottom(int corner) { return (corner & 2) != 0; }

}  // namespace

QSize GetThemeSmallCloseButtonSize() {
  return ThemePartSize(tcWindow, WP_SMALLCLOSEBUTTON, 1, TS_TRUE);
}

QSize GetThemeSizeGripSize() {
  return ThemePartSize(tcScrollBar, SBP_SIZEBOX, 1, TS_TRUE) + QSize(2, 2);
}

TRect DrawThemeSmallCloseButton(TDC& dc, const TRect& band, bool hot, bool pressed, bool,
                                int corner) {
  const int state = pressed ? 3 : hot ? 2 : 1;
  const QSize size = GetThemeSmallCloseButtonSize();
  // The spare height is halved and also serves as the side margin: a 13-pixel button in an
  // 18-pixel band gets 2. A button as tall as the band or taller gets 0.
  const int margin = size.height() < band.Height() ? (band.Height() - size.height()) / 2 : 0;
  TRect button = band;
  // The button goes to the end of the band opposite the grip.
  if (AtRight(corner)) {
    button.Left += margin;
    button.Right = button.Left + size.width();
  } else {
    button.Right -= margin;
    button.Left = button.Right - size.width();
  }
  button.Top += margin;
  button.Bottom = button.Top + size.height();
  dc.FillRect(button, clBtnFace);
  DrawThemePart(dc, tcWindow, WP_SMALLCLOSEBUTTON, state, button);
  return button;
}

TRect DrawThemeSizeGrip(TDC& dc, const TRect& band, int corner) {
  const QSize size = GetThemeSizeGripSize();
  TRect grip = band;
  // One pixel wider than the reported size: a 13 by 13 theme part gives a size of 15 by 15, a grip
  // of 16 by 15 and a glyph of 14 by 13.
  if (AtRight(corner))
    grip.Left = grip.Right - size.width() - 1;
  else
    grip.Right = grip.Left + size.width() + 1;
  if (AtBottom(corner))
    grip.Top = grip.Bottom - size.height();
  else
    grip.Bottom = grip.Top + size.height();
  dc.FillRect(grip, clBtnFace);
  TRect glyph = grip;
  if (AtRight(corner))
    glyph.Left += 2;
  else
    glyph.Right -= 2;
  if (AtBottom(corner))
    glyph.Top += 2;
  else
    glyph.Bottom -= 2;
  if (!glyph.IsEmpty()) {
    const QImage box =
        ThemePartImage(tcScrollBar, SBP_SIZEBOX, 1, {glyph.Width(), glyph.Height()}, clBtnFace);
    // The part is drawn for the bottom right corner. Going through an image lets it be flipped
    // across, down or both for the others.
    dc.DrawImage(glyph.Left, glyph.Top, box.mirrored(!AtRight(corner), !AtBottom(corner)));
  }
  return grip;
}

TbxDropDownParts ThemedDropDownParts() {
  // With both theme parts 13 high, this is the larger of 13 + 4 and 15 + 1, so 17.
  const int height =
      std::max(GetThemeSmallCloseButtonSize().height() + 4, GetThemeSizeGripSize().height() + 1);
  return {clBtnShadow, height, DrawThemeSizeGrip, DrawThemeSmallCloseButton};
}
