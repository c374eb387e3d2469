#pragma once
// Colours of the editor's settings: 0x00BBGGRR an RGB colour, 0xFF0000nn the system colour nn,
// clNone no colour.
#include <QColor>
#include <cstdint>

class QPainter;
class QRect;

using TColor = std::uint32_t;

inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clWindow = 0xFF000005;
inline constexpr TColor clWindowText = 0xFF000008;
inline constexpr TColor clHighlight = 0xFF00000D;
inline constexpr TColor clHighlightText = 0xFF00000E;
inline constexpr TColor clBtnFace = 0xFF00000F;
inline constexpr TColor clBtnShadow = 0xFF000010;
inline constexpr TColor clGrayText = 0xFF000011;
inline constexpr TColor clBtnText = 0xFF000012;
inline constexpr TColor clBtnHighlight = 0xFF000014;
inline constexpr TColor clInfoText = 0xFF000017;
inline constexpr TColor clInfoBk = 0xFF000018;

// The RGB colour a value stands for; system colours come from the application palette.
QColor ColorToQColor(TColor color);

// Fills rect with a stepped gradient from start to end (steps clamped to 2..256), in bands along
// x when horizontal, else along y; the last band has exactly the end colour.
void PaintGradientSteps(QPainter& painter, TColor start, TColor end, bool horizontal,
                        const QRect& rect, int steps);
