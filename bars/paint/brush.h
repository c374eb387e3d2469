#pragma once
// A brush as the bar painters pass it around: one colour (RGB or a system colour) or the dither
// of button-highlight and button-face pixels that checked buttons sit on. Values compare equal
// when they paint the same.
#include <cstdint>

#include "look/dc.h"
#include "platform/style/color.h"

struct TbxBrush {
  enum TKind : std::uint8_t { bkColor, bkDither };
  TKind Kind = bkColor;
  TColor Color = clNone;

  static constexpr TbxBrush Solid(TColor color) { return {bkColor, color}; }
  static constexpr TbxBrush System(int index) { return {bkColor, SystemColor(index)}; }
  static constexpr TbxBrush Dither() { return {bkDither, clNone}; }
  constexpr bool operator==(const TbxBrush&) const = default;
};

void FillWithBrush(TDC& dc, const TRect& rect, const TbxBrush& brush);
void FrameWithBrush(TDC& dc, const TRect& rect, const TbxBrush& brush);
