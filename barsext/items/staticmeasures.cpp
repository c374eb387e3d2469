/*
 * Computes sizes and the bar's rectangle from plain values, without touching a window. Width means
 * the extent along the text and height the extent across it, also on a rotated bar, where the
 * callers swap the results. The caption part and the frame are summed separately, because a fixed
 * Width replaces the first but not the second. ProgressBarLength takes both off again to find the
 * room left for the bar.
 */
#include "barsext/items/staticmeasures.h"

#include <algorithm>

#include "platform/core/muldiv.h"

namespace {

// The natural width as if Width were 0: the caption part with glyph box, indents and borders.
int CaptionPartWidth(const TbxBarStatic& item, const TStaticMeasures& m) {
  // Callers add the indents and borders through Frame. A caption 60 wide beside a glyph box of 23
  // gives 60 + 23 + 4 = 87; without a box and with text size 16 it gives 60 + 8 = 68. With neither
  // caption nor box the part is 0.
  int width = item.ShowCaption() ? m.captionWidth : 0;
  if (StaticHasGlyphBox(item, m))
    width += (m.rotated ? m.buttonHeight : m.buttonWidth) + (item.ShowCaption() ? 4 : 0);
  else if (item.ShowCaption())
    width += m.textSize / 2;
  return width;
}

int Frame(const TbxBarStatic& item) {
  return item.LeftIndent() + item.RightIndent() + 2 * StaticBorderWidth(item.BorderStyle());
}

}  // namespace

bool StaticHasGlyphBox(const TbxBarStatic& item, const TStaticMeasures& m) {
  return m.hasImage || (!item.ShowCaption() && !m.omitsImageSpace);
}

int StaticNaturalWidth(const TbxBarStatic& item, const TStaticMeasures& m) {
  // A Width of 100 with indents 5 and 3 and a border of 2 gives 100 + 8 + 4 = 112.
  return (item.Width() != 0 ? item.Width() : CaptionPartWidth(item, m)) + Frame(item);
}

int StaticNaturalHeight(const TbxBarStatic& item, const TStaticMeasures& m) {
  int height = item.Height();
  // For text size 16 and button height 22, a caption alone gives 13, and a glyph box 22 with or
  // without caption. Rotated bars take the button's width, since the height is measured across the
  // bar.
  if (height == 0) {
    if (m.inMenu)
      height = m.textSize;
    else if (!StaticHasGlyphBox(item, m))
      height = m.textSize - 3;
    else if (item.ShowCaption())
      height = std::max(m.rotated ? m.buttonWidth : m.buttonHeight, m.textSize - 3);
    else
      height = m.rotated ? m.buttonWidth : m.buttonHeight;
  }
  return height + 2 * StaticBorderWidth(item.BorderStyle());
}

int ProgressNaturalWidth(const TbxBarProgressItem& item, const TStaticMeasures& m, int indent) {
  int width = StaticNaturalWidth(item, m);
  if (item.Width() == 0) width += item.ShowCaption() ? 152 : 154;
  return width + indent;
}

int ProgressNaturalHeight(const TbxBarProgressItem& item, const TStaticMeasures& m, int margin) {
  return std::max(StaticNaturalHeight(item, m),
                  margin + 2 * StaticBorderWidth(item.BorderStyle()) + 2);
}

int ProgressBarThickness(int extent, int borderWidth) {
  // For extent 22 and border 1, 20 remain and two thirds are 13. The 7 left over cannot be halved,
  // so the thickness becomes 14, with 3 on either side inside the border.
  const int available = extent - 2 * borderWidth;
  const int thickness = MulDiv(available, 2, 3);
  return (available - thickness) % 2 != 0 ? thickness + 1 : thickness;
}

int ProgressBarLength(const TbxBarProgressItem& item, const TStaticMeasures& m, bool clientAligned,
                      int linkLength) {
  int length = item.Width();
  if (length == 0) length = clientAligned ? linkLength : 150;
  // A client-aligned link 300 long, with caption part 68, right indent 3 and border 1, leaves 300
  // - 68 - 5 - 2 = 225.
  length -= CaptionPartWidth(item, m) + Frame(item) + (item.ShowCaption() ? 2 : 4);
  return std::max(length, 0);
}

TRect ProgressBarRect(const TbxBarProgressItem& item, const TStaticMeasures& m, const TRect& rect,
                      int length, int indent) {
  const int border = StaticBorderWidth(item.BorderStyle());
  const int bar = length - indent;
  // The bar is set from the far end: right, or bottom when rotated. Going on with 300, right
  // indent 3 and border 1, the end gap is 6, so a length of 225 without painter's indent spans 69
  // to 294, starting just where the border and the caption part end.
  const int end = 2 + border + item.RightIndent();
  if (m.rotated) {
    const int thickness = ProgressBarThickness(rect.Width(), border);
    const int left = rect.Left + (rect.Width() - thickness) / 2;
    return {left, rect.Bottom - end - bar, left + thickness, rect.Bottom - end};
  }
  const int thickness = ProgressBarThickness(rect.Height(), border);
  const int top = rect.Top + (rect.Height() - thickness) / 2;
  return {rect.Right - end - bar, top, rect.Right - end, top + thickness};
}
