/*
 * Works out how big a large button wants to be on a toolbar and where its glyph and caption go
 * inside it. All three functions share the rules for the glyph's four sides and for the rotated
 * case, so a change to one usually needs a matching change in the others. LargeButtonNaturalSize
 * works from measures alone; the other two place things in a given rectangle, and the caption's
 * rectangle is cut from the glyph's, so the glyph has to be placed first.
 */
#include "barsext/items/largebuttonmeasures.h"

#include <algorithm>

namespace {

bool Beside(TbxBarGlyphLayout layout) { return layout == glLeft || layout == glRight; }

}  // namespace

QSize LargeButtonNaturalSize(const TbxBarLargeButton& button, const TLargeButtonMeasures& m) {
  // The sums below are done as for a horizontal bar. A rotated 32 by 16 glyph counts as 16 by 32,
  // so its 32 goes into the size across the bar.
  const QSize glyph = m.rotated ? m.glyph.transposed() : m.glyph;
  const bool none = glyph.isEmpty();
  const bool caption = button.ShowCaption();
  int height = button.Height();
  if (!height) {
    // A 32 by 32 glyph above a caption 60 wide and 13 high gives a height of 38 + 13 + 1 = 52 and
    // a width of max(42, 76) = 76. A non-zero Height or Width on the button replaces its own sum
    // only.
    height = none ? 26 : glyph.height() + 6;
    if (caption)
      height = Beside(button.GlyphLayout()) ? std::max(height, m.textHeight + 6)
                                            : height + m.textHeight + 1;
  }
  int width = button.Width();
  if (!width) {
    width = none ? 30 : glyph.width() + 10;
    if (caption)
      width = Beside(button.GlyphLayout()) ? width + m.captionWidth + 6
                                           : std::max(width, m.captionWidth + 16);
  }
  return m.rotated ? QSize(height, width) : QSize(width, height);
}

QPoint LargeButtonGlyphPos(TbxBarGlyphLayout layout, bool caption, bool rotated, const TRect& r,
                           QSize glyph) {
  const int w = glyph.width(), h = glyph.height();
  const int centreX = r.Left + (r.Width() - w) / 2;
  const int centreY = r.Top + (r.Height() - h) / 2;
  // Without a caption the layout plays no part.
  if (!caption) return {r.Left + 4, r.Top + 2};
  if (!rotated) switch (layout) {
      case glTop:
        return {centreX, r.Top + 2};
      case glBottom:
        return {centreX, r.Bottom - 2 - h};
      case glLeft:
        return {r.Left + 4, centreY};
      case glRight:
        return {r.Right - 4 - w, centreY};
    }
  // Rotation turns the sides clockwise: a top glyph goes right, a right one goes to the bottom.
  switch (layout) {
    case glTop:
      return {r.Right - 2 - w, centreY};
    case glBottom:
      return {r.Left + 2, centreY};
    case glLeft:
      return {centreX, r.Top + 4};
    case glRight:
      return {centreX, r.Bottom - 4 - h};
  }
  return {r.Left, r.Top};
}

TRect LargeButtonCaptionRect(TbxBarGlyphLayout layout, bool rotated, const TRect& r,
                             const TRect& glyph, int& alignment) {
  // Per layout (left, right, top, bottom): the side of the text cut at a side of the glyph.
  struct Cut {
    int TRect::*side;
    int TRect::*at;
    int gap;
    int alignment;
  };
  static constexpr Cut kHorizontal[] = {{&TRect::Left, &TRect::Right, 3, 0},
                                        {&TRect::Right, &TRect::Left, -3, 2},
                                        {&TRect::Top, &TRect::Bottom, 0, 1},
                                        {&TRect::Bottom, &TRect::Top, 0, 1}};
  static constexpr Cut kRotated[] = {{&TRect::Top, &TRect::Bottom, 3, 0},
                                     {&TRect::Bottom, &TRect::Top, -3, 2},
                                     {&TRect::Right, &TRect::Left, 0, 1},
                                     {&TRect::Left, &TRect::Right, 0, 1}};
  const Cut& cut = (rotated ? kRotated : kHorizontal)[layout];
  TRect text = r;
  // Only one side moves; the other three stay those of r. With a left glyph ending at 36 the text
  // starts at 39. The tables are indexed by the layout's value, so their rows must keep the enum's
  // order.
  text.*cut.side = glyph.*cut.at + cut.gap;
  alignment = cut.alignment;
  return text;
}
