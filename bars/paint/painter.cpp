/*
 * Supplies the default measurements, colours and drawing steps for bars, menus and their items,
 * much of it taken from system metrics and system colours. The methods keep no state between
 * calls: they read the item, its bar and the bar's manager, and draw on the TDC they are given. A
 * glyph passes from DrawGlyph, which picks and places the image, to DrawGlyphEx, which chooses the
 * brush and orders the frame against the image or the empty cell. DrawClassicMenuButton builds a
 * whole menu row from that path, background fills and DrawCaption. Hooks such as
 * PaintsBackgrounds, IsFlatLook and GlyphImageStyle steer these shared steps, so a changed answer
 * there affects several methods.
 */
#include "bars/paint/painter.h"
#include "bars/paint/flatcolors.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <limits>

#include "bars/items/itemnames.h"
#include "bars/paint/drawing.h"
#include "bars/paint/itemglyph.h"
#include "look/colormix.h"
#include "look/drawtextflags.h"
#include "platform/core/muldiv.h"
#include "platform/shown/shownline.h"
#include "platform/style/edgeflags.h"
#include "platform/style/syscolors.h"
#include "platform/style/sysmetrics.h"
#include "platform/text/utf8chars.h"
#include "platform/text/wintext.h"

// The extra pixel corresponds to the one-pixel column that DrawClassicMenuButton paints between
// glyph and text. Outside menus there is no indent.
int TbxBarItemControlPainter::GetMenuTextIndent(const TbxPaintedItem& item) const {
  return item.Bar().IsMenu() ? item.Bar().GlyphColumnWidth() + 1 : 0;
}

int TbxBarItemControlPainter::GetSubItemGlyphIndent(const TbxPaintedItem& item) const {
  // QFontInfo reports the pixel size in use even for a font set in points, where QFont::pixelSize
  // would give -1.
  return QFontInfo(item.Bar().Font()).pixelSize() / 2;
}

int TbxBarItemControlPainter::GetFloatingFrameWidth() const {
  return sysmetrics::GetSystemMetrics(SM_CXFRAME);
}

int TbxBarItemControlPainter::GetFloatingFrameHeight() const {
  return sysmetrics::GetSystemMetrics(SM_CYFRAME);
}

int TbxBarItemControlPainter::GetButtonArrowWidth(const TbxPaintedManager& manager) const {
  // The width is always made odd so that an arrow can have a middle column: 11 stays 11, while
  // large icons double it to 22 and then get 23.
  const int width = manager.ButtonArrowWidth() * (manager.UsesLargeIcons() ? 2 : 1);
  return width % 2 == 0 ? width + 1 : width;
}

int TbxBarItemControlPainter::GetLargeButtonArrowWidth(const TbxPaintedManager& manager) const {
  return manager.LargeButtonArrowWidth();
}

int TbxBarItemControlPainter::GetSmallCaptionHeight() const {
  return sysmetrics::GetSystemMetrics(SM_CYSMCAPTION);
}

QSize TbxBarItemControlPainter::GetCaptionButtonSize() const {
  const int side = GetSmallCaptionHeight();
  return {side, side};
}

QSize TbxBarItemControlPainter::GetSizeGripSize(const TbxPaintedManager&) const {
  return {sysmetrics::GetSystemMetrics(SM_CXHSCROLL), sysmetrics::GetSystemMetrics(SM_CYHSCROLL)};
}

TbxMenuMetrics TbxBarItemControlPainter::CalcMenuMetrics(const TbxPaintedBar& menu,
                                                         int itemHeight) const {
  TbxMenuMetrics metrics;
  metrics.ItemHeight = itemHeight;
  // The division comes first and truncates, so the result is a multiple of 3 plus 1: a height of
  // 22 gives 5 * 3 + 1 = 16. Multiplying first would give 17.
  metrics.ArrowSize = itemHeight / 4 * 3 + 1;
  const int textHeight = QFontMetrics(menu.Font()).height();
  metrics.ExpandHeight = textHeight + 1;
  const int arrow = GetExpandArrowSize(menu, textHeight + 1);
  // An odd arrow size replaces the text-based height, an even one leaves it. With a text height of
  // 15 the button is 16 high; an arrow of 7 changes that to 2 * 7 + 4 = 18.
  if (arrow % 2 != 0) metrics.ExpandHeight = 2 * arrow + 4;
  metrics.GlyphStretchBase = GlyphStretchBase();
  return metrics;
}

QSize TbxBarItemControlPainter::CalcMenuSize(const TbxPaintedBar& menu, QSize content,
                                             int itemHeight, bool expandButton) const {
  return MenuSize(menu, content, itemHeight, expandButton, 6, 4);
}

QSize TbxBarItemControlPainter::MenuSize(const TbxPaintedBar& menu, QSize content, int itemHeight,
                                         bool expandButton, int widthExtra, int heightExtra) const {
  // A menu without content is 100 wide flat, with neither the side band nor the extra added.
  const int width = content.width() == 0 ? 100 : content.width() + menu.BandWidth() + widthExtra;
  int height = content.height();
  // Room for one item is added once, whether the menu is practically empty, has an expand button,
  // or both. A content of 120 by 60 with items of 20, an expand button and the extras 6 and 4
  // gives 126 by 84, without side band or detach bar.
  if (height < 3 || expandButton) height += itemHeight;
  height += heightExtra;
  if (menu.DetachBarHeight() > 0) height += GetDetachBarHeight(menu);
  return {width, height};
}

TbxMenuItemsArea TbxBarItemControlPainter::GetMenuItemsRect(const TbxPaintedBar& menu,
                                                            int clientHeight, int itemHeight,
                                                            bool expandButton,
                                                            bool unbounded) const {
  // The items keep 2 pixels from the edges, but start at 0 when a detach bar stands above them.
  return MenuItemsArea(menu, clientHeight, itemHeight, expandButton, unbounded, 2,
                       menu.DetachBarHeight() > 0 ? 0 : 2);
}

TbxMenuItemsArea TbxBarItemControlPainter::MenuItemsArea(const TbxPaintedBar& menu,
                                                         int clientHeight, int itemHeight,
                                                         bool expandButton, bool unbounded,
                                                         int edge, int top) const {
  TbxMenuItemsArea area;
  // The rectangle starts with no height, its bottom equal to its top; MaxBottom alone tells how
  // far down the items may reach.
  area.Rect = {menu.BandWidth() + edge, top, menu.ClientWidth() - edge, top};
  // An unbounded menu gets the largest int as its limit, so compare with MaxBottom but don't add
  // to it: the sum would overflow. Otherwise the expand button's row is kept free: a client height
  // of 200, an edge of 2 and items of 20 give 178.
  if (unbounded)
    area.MaxBottom = std::numeric_limits<int>::max();
  else
    area.MaxBottom = clientHeight - edge - (expandButton ? itemHeight : 0);
  return area;
}

TbxBrush TbxBarItemControlPainter::GetToolbarsBrush() const {
  return TbxBrush::Solid(GetFlatToolbarsColor());
}

TbxBrush TbxBarItemControlPainter::GetGlyphBrush(const TbxPaintedItem& item, TbxPaintType,
                                                 const TbxGlyphState&) const {
  return item.Bar().BarBrush();
}

TbxTextColors TbxBarItemControlPainter::GetTextColors(const TbxPaintedItem& item, TbxPaintType,
                                                      bool, bool, bool) const {
  return {item.Bar().BarBrush(), SystemColor(COLOR_BTNTEXT)};
}

TbxCaptionColors TbxBarItemControlPainter::GetCaptionColors(const TbxPaintedItem&, bool enabled,
                                                            bool selected, bool flatText) const {
  // Two different colours make DrawCaption draw the text twice, which gives the embossed look of
  // disabled text. Selected or flat disabled text falls through to plain grey, where both colours
  // are equal and the text is drawn once.
  if (!enabled && !selected && !flatText)
    return {GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW)};
  TColor color = GetSysColor(COLOR_GRAYTEXT);
  if (enabled) color = GetSysColor(selected && !flatText ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
  return {color, color};
}

bool TbxBarItemControlPainter::HighlightsBarButtonCaption(const TbxPaintedItem& item,
                                                          const TbxGlyphState& state) const {
  // Highlighted text is considered only for a button that is both selected and down, in a flat
  // look that asks for it. It must then contrast more with the pressed face than the normal text
  // does; on a tie the normal colour stays. White on a nearly white face loses to black, for
  // example.
  if (!state.Selected || !state.Down || !IsFlatLook() || !HighlightsDownButtonText()) return false;
  const TColor face = ColorToRGB(GetPressedBrush(item.Bar()).Color);
  return ContrastRatio(GetCaptionColors(item, true, true, false).Text, face) >
         ContrastRatio(GetCaptionColors(item, true, false, false).Text, face);
}

// Unlike the pair from GetCaptionColors, this one holds a text colour and the background to go
// with it. A disabled edit takes its background from the colour of the bar's brush.
TbxCaptionColors TbxBarItemControlPainter::GetEditColors(const TbxPaintedItem& item) const {
  if (item.Enabled()) return {GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW)};
  return {GetSysColor(COLOR_GRAYTEXT), ColorToRGB(item.Bar().BarBrush().Color)};
}

TColor TbxBarItemControlPainter::GetFadedShapeColor(const TbxPaintedBar& bar) const {
  // clNone stands for no faded shape; DrawGlyphImage hands the result on as the glyph's
  // ShapeColor.
  return bar.Manager().MakesDisabledImagesFaded() ? BlendColors(clBtnShadow, clWhite, 70) : clNone;
}

TColor TbxBarItemControlPainter::GetCaptionColor(const TbxPaintedBar&, bool active) const {
  return GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
}

TColor TbxBarItemControlPainter::GetCaptionTextColor(const TbxPaintedBar&) const {
  return GetSysColor(COLOR_CAPTIONTEXT);
}

TColor TbxBarItemControlPainter::GetCaptionButtonGlyphColor(const TbxPaintedBar&, int) const {
  return GetSysColor(COLOR_CAPTIONTEXT);
}

TColor TbxBarItemControlPainter::GetProgressBarColor() const {
  return GetSysColor(COLOR_HIGHLIGHT);
}

namespace {

// The byte offset, in the text without its accelerator ampersands, of the character after the
// last single ampersand; npos when there is none.
size_t AcceleratorOffset(std::string_view text) {
  size_t offset = std::string_view::npos;
  // Counts the bytes that remain once the ampersands are removed, so it falls behind i by one for
  // each pair consumed. For "Save &As" the ampersand is met at shown 5, which is the place of the
  // A in "Save As".
  size_t shown = 0;
  for (size_t i = 0; i < text.size(); ++i, ++shown) {
    // An ampersand at the very end has no character to mark and counts as ordinary text.
    if (text[i] != '&' || i + 1 >= text.size()) continue;
    ++i;
    // A doubled ampersand is one shown character and marks nothing. A later single one overrides
    // an earlier one, so "&File &Open" gives 5, the O.
    if (text[i] != '&') offset = shown;
  }
  return offset;
}

}  // namespace

void TbxBarItemControlPainter::DrawCaption(const TbxPaintedItem& item, TDC& dc,
                                           std::string_view text, const TRect& rect, int alignment,
                                           bool enabled, bool selected, bool vertical, bool clip,
                                           bool flatText) const {
  text = ShownLineStart(text);
  // The caller's flatText counts only in a flat look; elsewhere disabled text keeps its embossed
  // pair.
  const TbxCaptionColors colors =
      GetCaptionColors(item, enabled, selected, flatText && IsFlatLook());
  if (!vertical) {
    unsigned flags = DT_SINGLELINE | DT_VCENTER;
    if (!clip) flags |= DT_NOCLIP;
    flags |= alignment == 1 ? DT_CENTER : alignment == 2 ? DT_RIGHT : DT_LEFT;
    // The Text colour goes down first, one pixel down-right, and the Shadow colour on top at the
    // true place. When both are equal the second drawing alone is enough.
    if (colors.Shadow != colors.Text) {
      TRect moved = rect.Offset(1, 1);
      dc.DrawText(text, moved, flags, colors.Text);
    }
    TRect place = rect;
    dc.DrawText(text, place, flags, colors.Shadow);
    return;
  }
  // Vertical: the text runs down, its tops to the right, and the accelerator gets a drawn
  // underline beside its character.
  const size_t accelerator = AcceleratorOffset(text);
  const bool underlined = accelerator != std::string_view::npos;
  const std::string shown = underlined ? RemoveAmpersands(std::string(text)) : std::string(text);
  const QString qtext = wintext::ToQt(shown);
  const QSize extent = dc.TextExtent(qtext);
  int offset = 0;
  // Turned text runs along the height, so its width is set against rect.Height(). In a rect 100
  // high, a text 40 wide starts 30 down when centred and 60 down when right-aligned.
  if (alignment == 1) offset = (rect.Height() - extent.width()) / 2;
  if (alignment == 2) offset = rect.Height() - extent.width();
  // This is the right edge of the text column, because after the quarter turn the text's own
  // height extends to the left. With a rect 20 wide from 0 and text 14 high, x is 17 and the text
  // covers 3 to 17.
  const int x = rect.Left + (rect.Width() + extent.height()) / 2;
  int underlineTop = 0, underlineLength = 0;
  if (underlined) {  // the text before the character and the character, in UTF-16 for Qt
    const std::string_view bytes(shown);
    const QString before = wintext::ToQt(bytes.substr(0, accelerator));
    // The accelerator is a byte offset, so the length of the whole UTF-8 character is needed to
    // keep a multi-byte letter in one piece.
    const QString letter =
        wintext::ToQt(bytes.substr(accelerator, utf8::CharLength(bytes, accelerator)));
    underlineTop = rect.Top + offset + dc.TextExtent(before).width();
    underlineLength = dc.TextExtent(letter).width();
  }
  // The text's bottom faces left, so the first term is the column's left edge and adding the
  // descent reaches the baseline; the 2 sets the line that far to its left. In a rect 20 wide from
  // 0, text 14 high with a descent of 3 gives 3 + 3 - 2 = 4.
  const int underlineX =
      (rect.Left + rect.Right - extent.height()) / 2 + QFontMetrics(dc.Font()).descent() - 2;
  if (clip) {
    dc.SaveClip();
    dc.IntersectClip(rect);
  }
  auto draw = [&](int dx, TColor color) {
    QPainter& painter = dc.Painter();
    painter.save();
    // The shift is applied before the rotation, so the second copy lands down-right on the screen,
    // just as for horizontal text.
    painter.translate(x + dx, rect.Top + offset + dx);
    painter.rotate(90);
    TRect local{0, 0, extent.width(), extent.height()};
    // DT_NOPREFIX keeps DrawText from treating ampersands as accelerator marks, since the
    // underline is drawn separately.
    dc.DrawText(qtext, local, DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX, color);
    painter.restore();
    // The underline's coordinates are unrotated, so it can be drawn only after the painter is
    // restored.
    if (underlineLength > 0)
      dc.Line(underlineX + dx, underlineTop + dx, underlineX + dx,
              underlineTop + underlineLength + dx, color);
  };
  if (colors.Shadow != colors.Text) draw(1, colors.Text);
  draw(0, colors.Shadow);
  if (clip) dc.RestoreClip();
}

void TbxBarItemControlPainter::DrawItemBackground(const TbxPaintedItem& item, TDC& dc,
                                                  const TRect& rect, const TbxBrush& brush,
                                                  bool solid) const {
  // A solid background is just the brush. Otherwise the bar paints that part itself, so the brush
  // is only an input to the bar's own background.
  if (solid)
    FillWithBrush(dc, rect, brush);
  else
    item.Bar().DrawBackground(dc, rect, brush);
}

void TbxBarItemControlPainter::DrawItemFrame(const TbxPaintedItem& item, TDC& dc, const TRect& rect,
                                             const TbxBrush& brush, bool solid) const {
  if (solid) {
    FrameWithBrush(dc, rect, brush);
    return;
  }
  if (rect.IsEmpty()) return;
  dc.SaveClip();
  // The background is painted for the whole rect, but with the inside cut out of the clip only the
  // outer one-pixel ring changes. The clip has to be restored, or later drawing would miss the
  // inside.
  dc.ExcludeClip(rect.Inflated(-1, -1));
  DrawItemBackground(item, dc, rect, brush, false);
  dc.RestoreClip();
}

void TbxBarItemControlPainter::DrawEmptyGlyph(const TbxPaintedItem& item, TDC& dc,
                                              const TRect& glyphRect, const TbxBrush& brush,
                                              bool fits, TbxPaintType type,
                                              const TbxGlyphState& state) const {
  const TRect area = fits ? glyphRect.Inflated(-1, -1) : glyphRect;
  // Looks that paint backgrounds have already drawn the face in DrawGlyphFrame, which DrawGlyphEx
  // calls first; a fill here would cover it.
  if (!PaintsBackgrounds()) {
    DrawItemBackground(item, dc, area, brush, FillsGlyphSolid(item, state));
  }
  if (type != ptMenu || !state.Down) return;
  // The check mark is 9 by 7 pixels, doubled from 16 points up, and centred: in a 20 by 20 cell at
  // 0 it starts at 5, 6, or doubled at 1, 3. A font set in pixels reports a point size of -1 and
  // so gets the single size.
  const int scale = item.Bar().Font().pointSizeF() >= 16 ? 2 : 1;
  DrawCheckMark(item, dc, (glyphRect.Left + glyphRect.Right - 9 * scale) / 2,
                (glyphRect.Top + glyphRect.Bottom - 7 * scale) / 2, scale);
}

void TbxBarItemControlPainter::DrawScrollArrow(TDC& dc, const TbxScrollArrowPlace& place,
                                               bool up) const {
  const int s = place.ItemHeight;
  const int c = s / 3 - 1;
  const int x = (place.ClientWidth - place.BandWidth) / 2;
  const int b = s / 3 - 2;
  // The arrow is b + 1 = c rows high and centred in one item height. For a height of 21, c is 6
  // and b is 5, so the upper arrow has its base at y = 12 and its tip at 7.
  int y = (s - c) / 2 + c - 1;
  // The lower arrow is measured up from the bottom, or from ButtonBottom when there is an expand
  // button. At height 21 its base is 13 above that limit and its tip 8 above.
  if (!up) y = (place.ExpandButton ? place.ButtonBottom : place.ClientHeight) - (s - c) / 2 - c;
  const QPoint o = place.Origin;
  const QPoint points[3] = {o + QPoint(x - b, y), o + QPoint(x + b, y),
                            o + QPoint(x, up ? y - b : y + b)};
  dc.Polygon(points, 3, SystemColor(COLOR_BTNTEXT));
  const TRect box =
      up ? TRect{x - b, y - b, x + b + 1, y + 1} : TRect{x - b, y, x + b + 1, y + b + 1};
  // The arrow and one pixel around it are left out of the clip on return, so whatever is drawn
  // next does not paint over it. No clip is saved here; a caller that needs the old one must save
  // and restore it.
  dc.ExcludeClip(box.Inflated(1, 1).Offset(o.x(), o.y()));
}

TRect TbxBarItemControlPainter::GetGlyphImageRect(const TRect& rect, TbxPaintType type, QSize image,
                                                  const TbxGlyphPlacement& place,
                                                  const TbxGlyphState& state) const {
  int w = rect.Width();
  int h = rect.Height();
  // On a bar the image is centred in the button part only, unless the whole rect belongs to the
  // glyph.
  if (!place.WholeRect && type == ptHorizontal) w = place.ButtonWidth;
  if (!place.WholeRect && type == ptVertical) h = place.ButtonHeight;
  int iw = image.width();
  int ih = image.height();
  // A menu image grows with its row: 16 pixels at a row height of 24 and a base of 20 become 19.
  // For a whole rect the width is scaled by the height too, because such a rect may be much wider
  // than the glyph. A base of 0 turns stretching off.
  if (type == ptMenu && place.StretchBase > 0) {
    iw = MulDiv(iw, place.WholeRect ? h : w, place.StretchBase);
    ih = MulDiv(ih, h, place.StretchBase);
  } else if (type != ptMenu && place.LargeIcons) {
    // Without a large image the small one is doubled, 16 to 32.
    iw = place.LargeImage.isEmpty() ? iw * 2 : place.LargeImage.width();
    ih = place.LargeImage.isEmpty() ? ih * 2 : place.LargeImage.height();
  }
  TRect result = Bounds(rect.Left + (w - iw) / 2, rect.Top + (h - ih) / 2, iw, ih);
  // The two shifts add up: a glyph that is both down and pressed moves by the down shift and then
  // by the pressed shift for a down button.
  if (state.Down) result = result.Offset(GetDownGlyphShift(), GetDownGlyphShift());
  if (state.Pressed) {
    const int shift = GetPressedGlyphShift(state.Down);
    result = result.Offset(shift, shift);
  }
  return result;
}

void TbxBarItemControlPainter::DrawDropDownArrow(TDC& dc, const TRect& rect, bool down,
                                                 bool enabled, bool selected, bool flat) const {
  DrawTriangleArrow(dc, rect, down, enabled, selected, flat);
}

void TbxBarItemControlPainter::DrawArrow(TDC& dc, const TRect& rect, bool down, int size,
                                         bool selected, bool enabled) const {
  DrawSizedTriangleArrow(dc, rect, down, size, selected, enabled, false);
}

void TbxBarItemControlPainter::DrawDownTriangle(TDC& dc, int left, int top, int width,
                                                TColor color) const {
  // An odd width puts the tip in the middle: a width of 7 gives corners at left and left + 6 and a
  // tip at left + 3, three rows lower.
  const QPoint points[3] = {
      {left, top}, {left + width - 1, top}, {left + width / 2, top + width / 2}};
  dc.Polygon(points, 3, color);
}

void TbxBarItemControlPainter::DrawMarkArrowGlyph(const TbxPaintedBar& bar, TDC& dc,
                                                  const TRect& rect) const {
  const int x = (rect.Left + rect.Right - 7) / 2;
  // The triangle is 4 rows high, and an odd remainder is rounded up so that it sits lower rather
  // than higher. With Top 0 and Bottom 15 the sum 11 becomes 12 and y is 6, leaving 6 rows above
  // and 5 below.
  const int sum = rect.Top + rect.Bottom - 4;
  const int y = (sum + (sum % 2 != 0 ? 1 : 0)) / 2;
  const QPoint points[3] = {{x, y}, {x + 6, y}, {x + 3, y + 3}};
  dc.Polygon(points, 3, GetCaptionButtonGlyphColor(bar, bar.MarkState()));
}

void TbxBarItemControlPainter::DrawSeparator(const TbxPaintedBar& bar, TDC& dc, const TRect& rect,
                                             const TbxBrush& brush, bool horizontalLine) const {
  // The offset is a margin on both sides of the line, filled with the bar's background. With an
  // offset of 2, a horizontal separator 6 high leaves rows 2 and 3 to DrawSeparatorLine.
  const int t = GetSeparatorLineOffset();
  TRect line = rect;
  if (horizontalLine) {
    bar.DrawBackground(dc, {rect.Left, rect.Top, rect.Right, rect.Top + t}, brush);
    bar.DrawBackground(dc, {rect.Left, rect.Bottom - t, rect.Right, rect.Bottom}, brush);
    line = {rect.Left, rect.Top + t, rect.Right, rect.Bottom - t};
  } else {
    bar.DrawBackground(dc, {rect.Left, rect.Top, rect.Left + t, rect.Bottom}, brush);
    bar.DrawBackground(dc, {rect.Right - t, rect.Top, rect.Right, rect.Bottom}, brush);
    line = {rect.Left + t, rect.Top, rect.Right - t, rect.Bottom};
  }
  DrawSeparatorLine(dc, line, horizontalLine);
}

void TbxBarItemControlPainter::DrawSeparatorLine(TDC& dc, const TRect& line,
                                                 bool horizontalLine) const {
  // Only one side of the etched edge is requested, which gives a dark and a light line along the
  // top or left of the rect.
  dc.DrawEdge(line, EDGE_ETCHED, horizontalLine ? BF_TOP : BF_LEFT);
}

bool TbxBarItemControlPainter::FillsGlyphSolid(const TbxPaintedItem& item,
                                               const TbxGlyphState& state) const {
  // Rarely used items are always filled solid, so their own shade shows instead of the bar's
  // background. Others are solid only in an active state, and only in looks that don't keep the
  // bar's background.
  return item.RarelyUsed() ||
         (!KeepsBarBackground() && (state.Selected || state.Down || state.Pressed));
}

void TbxBarItemControlPainter::DrawGlyph(const TbxPaintedItem& item, TDC& dc, const TRect& rect,
                                         const TRect* glyphRect, TbxPaintType type,
                                         bool captionOnly, TbxGlyphState state,
                                         bool wholeRect) const {
  const TbxPaintedManager& manager = item.Bar().Manager();
  TRect area = rect;
  // On a bar only the button's part of rect is the glyph's cell; the rest is left for the caller
  // to paint.
  if (!wholeRect && type == ptHorizontal) area.Right = area.Left + manager.ButtonWidth();
  if (!wholeRect && type == ptVertical) area.Bottom = area.Top + manager.ButtonHeight();
  const QImage image = captionOnly ? QImage() : item.Image();
  // Set from the image itself, whatever the caller passed, so a caption-only item and an item
  // without an image take the same path through DrawGlyphEx.
  state.NoGlyph = image.isNull();
  TRect imageRect;
  if (!state.NoGlyph) {
    TbxGlyphPlacement place;
    place.ButtonWidth = manager.ButtonWidth();
    place.ButtonHeight = manager.ButtonHeight();
    place.WholeRect = wholeRect;
    place.StretchBase = manager.StretchesGlyphs() ? GlyphStretchBase() : 0;
    // An image larger than the small size is a large one, drawn at its size; small ones double.
    place.LargeIcons = manager.UsesLargeIcons();
    if (image.width() > manager.ImageSize()) place.LargeImage = image.size();
    imageRect = GetGlyphImageRect(area, type, image.size(), place, state);
  }
  // A given glyphRect changes only the cell that is painted; the image stays centred in area.
  DrawGlyphEx(item, dc, glyphRect ? *glyphRect : area, imageRect, type, image, state);
}

void TbxBarItemControlPainter::DrawGlyphEx(const TbxPaintedItem& item, TDC& dc,
                                           const TRect& glyphRect, const TRect& imageRect,
                                           TbxPaintType type, const QImage& image,
                                           const TbxGlyphState& state) const {
  const TbxBrush brush = GetGlyphBrush(item, type, state);
  const int size = item.Bar().Manager().ImageSize();
  // The glyph fits when a pixel is free on all sides for the frame: an image 16 wide needs a cell
  // at least 18 wide. Without an image the manager's image size is used for the test. Cells that
  // fit are filled 1 pixel in, others to the edge.
  const bool fits = state.NoGlyph ? glyphRect.Width() >= size + 2 && glyphRect.Height() >= size + 2
                                  : glyphRect.Width() >= imageRect.Width() + 2 &&
                                        glyphRect.Height() >= imageRect.Height() + 2;
  // When the look paints backgrounds, DrawGlyphFrame also lays the face and must come before the
  // image. Otherwise the image or the empty cell fills the background first and the frame goes on
  // top.
  const bool first = PaintsBackgrounds();
  if (first) DrawGlyphFrame(item, dc, brush, fits, glyphRect, type, state);
  if (state.NoGlyph)
    DrawEmptyGlyph(item, dc, glyphRect, brush, fits, type, state);
  else
    DrawGlyphImage(item, dc, brush, fits, glyphRect, imageRect, image, state);
  if (!first) DrawGlyphFrame(item, dc, brush, fits, glyphRect, type, state);
}

void TbxBarItemControlPainter::DrawGlyphImage(const TbxPaintedItem& item, TDC& dc,
                                              const TbxBrush& brush, bool fits,
                                              const TRect& glyphRect, const TRect& imageRect,
                                              const QImage& image,
                                              const TbxGlyphState& state) const {
  const TRect area = fits ? glyphRect.Inflated(-1, -1) : glyphRect;
  TbxGlyphImageStyle style = GlyphImageStyle();
  // Over a background picture, a look that doesn't copy the background would hide the picture
  // behind the brush. The item's background is therefore drawn first, and the glyph is told to
  // copy what is already there.
  if (!style.CopyBackground && !item.RarelyUsed() && item.Bar().HasBackgroundPicture()) {
    DrawItemBackground(item, dc, area, brush, FillsGlyphSolid(item, state));
    style.CopyBackground = true;
  }
  TbxItemGlyph glyph;
  glyph.BkBrush = brush;
  glyph.CellRect = area;
  glyph.ImageRect = imageRect;
  glyph.Glyph = image;
  glyph.Enabled = item.CanUseImages();
  glyph.Grayscale = state.GrayScale;
  glyph.FlatLook = style.Fade;
  glyph.RaiseHot = style.RaiseHot;
  glyph.Selected = state.Selected;
  glyph.Down = state.Down;
  glyph.Pressed = state.Pressed;
  glyph.CopyBackground = style.CopyBackground;
  glyph.ShapeColor = GetFadedShapeColor(item.Bar());
  DrawItemGlyph(dc, glyph);
}

void TbxBarItemControlPainter::DrawClassicMenuButton(const TbxPaintedItem& item, TDC& dc,
                                                     const TRect& rect, bool selected,
                                                     bool showGlyph, bool down) const {
  const TbxPaintedBar& bar = item.Bar();
  // The row is split into a square as wide as it is high, a one-pixel column and the text. A row
  // 150 by 20 has the glyph at 0 to 20, the column at 20 and the text from 21, with the caption
  // starting 2 pixels further in.
  const TRect square{rect.Left, rect.Top, rect.Left + rect.Height(), rect.Bottom};
  TbxGlyphState state;
  state.Selected = selected;
  state.Down = down;
  DrawGlyph(item, dc, square, nullptr, ptMenu, !showGlyph, state, false);
  const bool captionOnly = !showGlyph || item.Image().isNull();
  const bool solid = selected || item.RarelyUsed();
  const TbxBrush selectedBrush = GetSelectedBrush(bar);
  // The column joins the selection only when there is neither an image nor a down state beside it.
  // Otherwise it keeps the bar's brush and separates the glyph from the selected text.
  DrawItemBackground(item, dc, {square.Right, rect.Top, square.Right + 1, rect.Bottom},
                     selected && captionOnly && !down ? selectedBrush : bar.BarBrush(), solid);
  const TRect text{square.Right + 1, rect.Top, rect.Right, rect.Bottom};
  DrawItemBackground(item, dc, text, selected ? selectedBrush : bar.BarBrush(), solid);
  DrawCaption(item, dc, item.Caption(), {text.Left + 2, text.Top, text.Right, text.Bottom}, 0,
              item.Enabled(), selected, false, true, false);
}

void TbxBarItemControlPainter::DrawChevrons(const TbxPaintedBar& bar, TDC& dc,
                                            const TRect& rect) const {
  if (!bar.HasHiddenItems()) return;
  if (bar.IsVertical()) {
    // The two chevrons stand 4 pixels apart. On a vertical bar they are placed from the bottom of
    // the mark, on a horizontal one from its left.
    DrawChevronGlyph(bar, dc, rect, rect.Bottom - 9);
    DrawChevronGlyph(bar, dc, rect, rect.Bottom - 5);
  } else {
    DrawChevronGlyph(bar, dc, rect, rect.Left + 2);
    DrawChevronGlyph(bar, dc, rect, rect.Left + 6);
  }
}

TRect TbxBarItemControlPainter::DrawSunkenLoweredFrame(TDC& dc, const TRect& rect) {
  // The sunken outer edge is a single pixel wide, so the returned rect is what is left inside it
  // for the content.
  dc.DrawEdge(rect, BDR_SUNKENOUTER, BF_RECT);
  return rect.Inflated(-1, -1);
}
