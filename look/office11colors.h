#pragma once
// The Office-2003 colour set shared by the Office-2003 painters: fixed tables per colour variant
// of the Luna theme (named by the installed visual-style layer), else mixed from the system
// colours. Use-counted: the first Retain computes it and draws its bitmaps, the last Release
// frees them; Recalc recomputes after a system colour or theme change. Colours are RGB values.
#include <QImage>

#include "platform/style/color.h"

enum TOffice11ButtonState { o11Normal, o11Hot, o11Pressed };

struct TOffice11Colors {
  TColor DockColor1 = 0, DockColor2 = 0;
  TColor BarColor1 = 0, BarColor2 = 0;
  TColor ChevronColor1[3] = {}, ChevronColor2[3] = {};
  TColor ChevronShadeColor1[3] = {}, ChevronShadeColor2[3] = {};
  TColor BarShadowColor = 0, BarCornerColor = 0;
  TColor GripDarkColor = 0, GripLightColor = 0;
  TColor SeparatorDarkColor = 0, SeparatorLightColor = 0;
  TColor ChevronArrowDarkColor = 0, ChevronArrowLightColor = 0;
  TColor FloatingBarBorderColor1 = 0, FloatingBarBorderColor2 = 0;
  TColor FloatingBarColor = 0, FloatingBarCaptionColor = 0, FloatingBarCaptionTextColor = 0;
  TColor FloatingBarButtonColor1 = 0, FloatingBarButtonColor2 = 0;
  TColor MenuColor = 0, MenuBorderColor = 0;
  TColor MenuBandColor1 = 0, MenuBandColor2 = 0;
  TColor MenuRareBandColor1 = 0, MenuRareBandColor2 = 0;
  TColor DroppedButtonColor1 = 0, DroppedButtonColor2 = 0;
  TColor SelectedColor = 0, SelectedFrameColor = 0;
  TColor HotColor1 = 0, HotColor2 = 0;
  TColor DownColor1 = 0, DownColor2 = 0;
  TColor DownColor = 0, CheckedColor = 0, LightColor = 0, MediumColor = 0;
  TColor TextColor = 0, DisabledTextColor = 0;
  TColor PanelColor = 0, EdgeColor = 0, LightTextColor = 0, BorderColor = 0;
  TColor ElementColor1 = 0, ElementColor2 = 0, ElementColor3 = 0, ElementColor4 = 0;
  TColor ExpandButtonCornerColor1 = RGB(158, 174, 191);
  TColor ExpandButtonCornerColor2 = RGB(46, 70, 95);
  int MidpointGradientPercent = 75;
};

// The colours of the last computation.
const TOffice11Colors& Office11Colors();

// The bitmaps, drawn while the set is retained (null images otherwise): the sub-menu expand
// glyph (16 by 16, recoloured to the bar colours) and the expand buttons (11 by 11).
struct TOffice11Bitmaps {
  QImage SubMenuExpand;
  QImage ExpandButtonMinus;
  QImage ExpandButtonPlus;
};
const TOffice11Bitmaps& Office11Bitmaps();

// Recolours a glyph whose pixel (0, 0) is its background: every pixel but the background and
// black takes a blend from color2 (its least red) to color1 (its most red); one shade takes
// color1. Equal colours blend towards black (white when they are black).
void RecolorExpandGlyph(QImage& image, TColor color1, TColor color2);

void RetainOffice11Resources();
void RecalcOffice11Resources();
void ReleaseOffice11Resources();
int Office11ResourceUses();

// 0 none, 1 NormalColor, 2 HomeStead, 3 Metallic: the Luna variant of the last computation.
int GetLunaColorScheme();
bool IsLunaColorSchemeActive();
