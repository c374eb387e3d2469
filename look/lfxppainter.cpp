/*
 * Draws controls through the installed visual style, with the standard painter as fallback. A
 * method typically asks GetThemeHandle for its class's handle; a null handle sends the call to the
 * inherited version, otherwise a part and a state number go to the style layer. Sizes and colours
 * take the same path through ContentRect, PartSize and ThemeColor, which also report a failed
 * query. Methods that measure and methods that draw one control must use the same theme class and
 * part, or layout and picture drift apart.
 */
#include "look/lfxppainter.h"

#include "look/drawtextflags.h"
#include "look/painterresources.h"
#include "look/rotatebitmap.h"
#include "look/thememanager.h"

namespace {

// Needs an installed style; the functions below reach it only after GetThemeHandle has returned a
// handle.
TVisualStyle& Layer() { return *InstalledVisualStyle(); }

void DrawPart(TlkPaintCanvas& c, HTHEME theme, int part, int state, const TRect& r) {
  Layer().DrawThemeBackground(theme, c.DC().Painter(), part, state, r.ToQRect(), nullptr);
}

// Normal, hot, pressed, disabled as states 1 to 4 (default counts as normal).
int PlainState(TlkPaintButtonState state) { return state == cxbsDefault ? 1 : state; }

// A square probe from which border widths are read. QRect's right() is the last pixel inside, so a
// content rectangle QRect(3, 3, 94, 94) has left 3 and right 96, and 100 - 96 - 1 gives 3 for the
// right border.
QRect Hundred() { return QRect(0, 0, 100, 100); }

// The layer's answers about a class's part: false without a handle or when the layer fails.
bool ContentRect(TbxThemeClass cls, int part, int state, const QRect& bounds, QRect& content) {
  HTHEME theme = GetThemeHandle(cls);
  return theme &&
         Layer().GetThemeBackgroundContentRect(theme, part, state, bounds, content) == S_OK;
}

// Asks for the part's true size, with no target rectangle. size has a meaning only when the result
// is true.
bool PartSize(TbxThemeClass cls, int part, int state, QSize& size) {
  HTHEME theme = GetThemeHandle(cls);
  return theme && Layer().GetThemePartSize(theme, part, state, nullptr, TS_TRUE, size) == S_OK;
}

bool ThemeColor(TbxThemeClass cls, int part, int state, int property, TColor& color) {
  HTHEME theme = GetThemeHandle(cls);
  return theme && Layer().GetThemeColor(theme, part, state, property, color) == S_OK;
}

}  // namespace

// Push buttons take 5 for default, where PlainState gives 1. The other enum values pass through as
// state numbers, so reordering the enum would change what is drawn.
int ThemedButtonState(TlkPaintButtonState state) { return state == cxbsDefault ? 5 : state; }

TColor TlkWinXPLookAndFeelPainter::DefaultColor(int slot) const {
  if (slot == 11) return RGB(0, 0, 128);
  if (slot == 44) return RGB(255, 255, 213);
  TColor color = 0;
  // The theme is asked only for slot 42; if it has no answer, the slot goes on to the standard
  // painter.
  if (slot == 42 && ThemeColor(tcComboBox, 1, 1, 3801, color)) return color;
  return TlkStandardLookAndFeelPainter::DefaultColor(slot);
}

void TlkWinXPLookAndFeelPainter::PaintArrowButton(TlkPaintCanvas& c, const TRect& r, bool asButton,
                                                  TlkArrowDirection direction,
                                                  TlkPaintButtonState state) const {
  HTHEME theme = GetThemeHandle(tcScrollBar);
  if (!theme)
    return TlkStandardLookAndFeelPainter::PaintArrowButton(c, r, asButton, direction, state);
  // States run in groups of four per direction, so the direction's numeric value counts: direction
  // 2 pressed gives 4 * 2 + 3 = 11.
  DrawPart(c, theme, 1, 4 * direction + PlainState(state), r);
}

void TlkWinXPLookAndFeelPainter::PaintButton(TlkPaintCanvas& c, const TRect& r,
                                             TlkPaintButtonState state) const {
  HTHEME theme = GetThemeHandle(tcButton);
  if (!theme) return TlkStandardLookAndFeelPainter::PaintButton(c, r, state);
  DrawPart(c, theme, 1, ThemedButtonState(state), r);
}

// One pixel matches the ring that PaintFrame lets through; 2 matches the standard painter's two
// rings.
int TlkWinXPLookAndFeelPainter::FrameWidth() const { return GetThemeHandle(tcListView) ? 1 : 2; }

void TlkWinXPLookAndFeelPainter::PaintFrame(TlkPaintCanvas& c, const TRect& r) const {
  HTHEME theme = GetThemeHandle(tcListView);
  if (!theme) return TlkStandardLookAndFeelPainter::PaintFrame(c, r);
  c.DC().SaveClip();
  // Cuts out the interior so that the part paints just a one-pixel ring. The clip is saved before
  // and restored after, or later painting inside the frame would be lost.
  c.ExcludeClipRect(r.Inflated(-1, -1));
  DrawPart(c, theme, 5, 0, r);
  DrawPart(c, theme, 5, 0, r);
  c.DC().RestoreClip();
}

int TlkWinXPLookAndFeelPainter::ButtonFrameWidth(TlkPaintButtonState state) const {
  QRect content;
  // The content's left offset in the probe is the border width, and it stands for all four sides.
  if (ContentRect(tcButton, 1, ThemedButtonState(state), Hundred(), content)) return content.left();
  return 2;
}

TColor TlkWinXPLookAndFeelPainter::ButtonFaceColor(TlkPaintButtonState state) const {
  TColor color = 0;
  if (ThemeColor(tcButton, 1, ThemedButtonState(state), 204, color)) return color;
  return TlkStandardLookAndFeelPainter::ButtonFaceColor(state);
}

TRect TlkWinXPLookAndFeelPainter::ButtonFocusBounds(const TRect& r) const {
  QRect content;
  // The real rectangle is passed here, not the probe, so the content comes back in r's own
  // coordinates.
  if (ContentRect(tcButton, 1, 1, r.ToQRect(), content)) return TRect::FromQRect(content);
  return TlkStandardLookAndFeelPainter::ButtonFocusBounds(r);
}

// With a theme, all buttons of a group get the same widths; count and index matter only in the
// fallback. Borders of 3 and a partly transparent part give {4, 4, 4, 4}.
TRect TlkWinXPLookAndFeelPainter::GroupButtonFrameWidths(int count, int index) const {
  QRect content;
  if (!ContentRect(tcButton, 1, 1, Hundred(), content))
    return TlkStandardLookAndFeelPainter::GroupButtonFrameWidths(count, index);
  // One more on each side where the part's background lets what lies under it show.
  const int more = Layer().IsThemeBackgroundPartiallyTransparent(GetThemeHandle(tcButton), 1, 1);
  return {content.left() + more, content.top() + more, 100 - content.right() - 1 + more,
          100 - content.bottom() - 1 + more};
}

TColor TlkWinXPLookAndFeelPainter::ButtonGlyphColor(TlkPaintButtonState state) const {
  TColor color = 0;
  if (ThemeColor(tcButton, 1, ThemedButtonState(state), 3803, color)) return color;
  return TlkStandardLookAndFeelPainter::ButtonGlyphColor(state);
}

// textColor, color and withFrame count only in the fallback; with a theme, the style works from
// part and state.
void TlkWinXPLookAndFeelPainter::PaintCaptionButton(TlkPaintCanvas& c, TRect r, TColor textColor,
                                                    TColor color, bool withFrame,
                                                    TlkPaintButtonState state,
                                                    const QString& caption) const {
  HTHEME theme = GetThemeHandle(tcButton);
  if (!theme)
    return TlkStandardLookAndFeelPainter::PaintCaptionButton(c, r, textColor, color, withFrame,
                                                             state, caption);
  DrawPart(c, theme, 1, ThemedButtonState(state), r);
  if (!caption.isEmpty())
    Layer().DrawThemeText(theme, c.DC().Painter(), 1, ThemedButtonState(state), caption,
                          DT_CENTER | DT_VCENTER | DT_SINGLELINE, r.ToQRect());
}

void TlkWinXPLookAndFeelPainter::PaintTreeExpandButton(TlkPaintCanvas& c, const TRect& r,
                                                       TColor color, bool expanded) const {
  HTHEME theme = GetThemeHandle(tcTreeView);
  if (!theme) return TlkStandardLookAndFeelPainter::PaintTreeExpandButton(c, r, color, expanded);
  DrawPart(c, theme, 2, expanded ? 2 : 1, r);
  // As in the standard painter, the button leaves the clip region so that background painted later
  // doesn't cover it.
  c.ExcludeClipRect(r);
}

void TlkWinXPLookAndFeelPainter::PaintSmallExpandButton(TlkPaintCanvas& c, const TRect& r,
                                                        TColor color, TColor frameColor,
                                                        bool expanded) const {
  if (GetThemeHandle(tcTreeView)) return PaintTreeExpandButton(c, r, clNone, expanded);
  TlkStandardLookAndFeelPainter::PaintSmallExpandButton(c, r, clNone, frameColor, expanded);
}

int TlkWinXPLookAndFeelPainter::TreeExpandButtonSize() const {
  QSize size;
  if (PartSize(tcTreeView, 2, 1, size)) return size.width();
  return TlkStandardLookAndFeelPainter::TreeExpandButtonSize();
}

// The three check box methods here belong together: with a theme handle the frame width is 0,
// PaintCheckBoxFrame draws nothing and PaintCheckBoxFace draws the whole box, border included.
int TlkWinXPLookAndFeelPainter::CheckBoxFrameWidth() const {
  return GetThemeHandle(tcButton) ? 0 : TlkStandardLookAndFeelPainter::CheckBoxFrameWidth();
}

void TlkWinXPLookAndFeelPainter::PaintCheckBoxFace(TlkPaintCanvas& c, const TRect& r,
                                                   TColor markColor, bool checked,
                                                   TlkPaintButtonState state) const {
  HTHEME theme = GetThemeHandle(tcButton);
  if (!theme)
    return TlkStandardLookAndFeelPainter::PaintCheckBoxFace(c, r, markColor, checked, state);
  // States 1 to 4 are unchecked and 5 to 8 checked, so a hot checked box is 2 + 4 = 6.
  DrawPart(c, theme, 3, PlainState(state) + (checked ? 4 : 0), r);
}

void TlkWinXPLookAndFeelPainter::PaintCheckBoxFrame(TlkPaintCanvas& c, const TRect& r,
                                                    TlkPaintButtonState state) const {
  if (!GetThemeHandle(tcButton)) TlkStandardLookAndFeelPainter::PaintCheckBoxFrame(c, r, state);
}

void TlkWinXPLookAndFeelPainter::PaintRadioButton(TlkPaintCanvas& c, int x, int y,
                                                  TlkPaintButtonState state, bool checked,
                                                  bool focused, TColor backColor,
                                                  bool selected) const {
  HTHEME theme = GetThemeHandle(tcButton);
  if (!theme)
    return TlkStandardLookAndFeelPainter::PaintRadioButton(c, x, y, state, checked, focused,
                                                           backColor, selected);
  const int themed = PlainState(state) + (checked ? 4 : 0);
  QSize size;
  // x and y give only a position, so the size has to come from the theme; if that fails, nothing
  // is drawn.
  if (Layer().GetThemePartSize(theme, 2, themed, nullptr, TS_TRUE, size) != S_OK) return;
  DrawPart(c, theme, 2, themed, Bounds(x, y, size.width(), size.height()));
}

void TlkWinXPLookAndFeelPainter::PaintHeaderCell(TlkPaintCanvas& c, const TRect& bounds,
                                                 bool isRightmost, unsigned neighbours,
                                                 unsigned sides, TlkPaintButtonState state,
                                                 const TlkCellContent& content) const {
  HTHEME theme = GetThemeHandle(tcHeader);
  if (!theme)
    return TlkStandardLookAndFeelPainter::PaintHeaderCell(c, bounds, isRightmost, neighbours, sides,
                                                          state, content);
  // Indexed by the state enum, so it needs an entry for each value. A disabled header, index 4,
  // uses 1, the same as a normal one.
  static constexpr int kHeaderStates[] = {1, 1, 2, 3, 1};
  const int themed = kHeaderStates[state];
  QString file, color, size;
  Layer().GetCurrentThemeName(file, color, size);
  const bool luna = color.compare("NormalColor", Qt::CaseInsensitive) == 0 ||
                    color.compare("HomeStead", Qt::CaseInsensitive) == 0;
  // Part 3 is used only for the rightmost cell in state 1 under one of the two colour schemes
  // named above; otherwise that cell looks like the rest, with part 1.
  DrawPart(c, theme, isRightmost && themed == 1 && luna ? 3 : 1, themed, bounds);
  TRect text = content.TextBounds;
  if (state == cxbsPressed) text = text.Offset(1, 1);
  PaintThemedText(c, theme, 1, themed, content, text);
}

int TlkWinXPLookAndFeelPainter::HeaderFrameWidth() const {
  QRect content;
  // Averages the left and top borders in whole numbers: 3 and 2 give 2.
  if (ContentRect(tcHeader, 1, 1, Hundred(), content)) return (content.left() + content.top()) / 2;
  return 1;
}

void TlkWinXPLookAndFeelPainter::PaintCloseButton(TlkPaintCanvas& c, const TRect& r,
                                                  TlkPaintButtonState state) const {
  HTHEME theme = GetThemeHandle(tcWindow);
  if (!theme) return TlkStandardLookAndFeelPainter::PaintCloseButton(c, r, state);
  DrawPart(c, theme, 19, PlainState(state), r);
}

QSize TlkWinXPLookAndFeelPainter::CloseButtonSize() const {
  QSize size;
  // Adds 4 to the part's size each way, so a 13 by 13 part reports 17 by 17.
  if (PartSize(tcWindow, 19, 1, size)) return size + QSize(4, 4);
  return TlkStandardLookAndFeelPainter::CloseButtonSize();
}

void TlkWinXPLookAndFeelPainter::PaintScrollBarPart(TlkPaintCanvas& c, const TRect& r,
                                                    bool horizontal, TlkPaintButtonState state,
                                                    TlkScrollBarPart part) const {
  HTHEME theme = GetThemeHandle(tcScrollBar);
  if (!theme)
    return TlkStandardLookAndFeelPainter::PaintScrollBarPart(c, r, horizontal, state, part);
  if (r.IsEmpty() || (part == sbpThumb && state == cxbsDisabled)) return;
  // Thumb and page areas show no hot look. The arrows below get the unchanged state, so they do
  // react to the pointer.
  const int themed = PlainState(state == cxbsHot ? cxbsNormal : state);
  switch (part) {
    case sbpLineUp:
    case sbpLineDown:
      return PaintArrowButton(c, r, true, ScrollArrowDirection(horizontal, part), state);
    case sbpThumb:
      // The thumb takes two parts: the body first, then the one laid over it, which the body would
      // cover if drawn second.
      DrawPart(c, theme, horizontal ? 2 : 3, themed, r);
      return DrawPart(c, theme, horizontal ? 8 : 9, 0, r);
    case sbpPageUp:
      return DrawPart(c, theme, horizontal ? 4 : 6, themed, r);
    case sbpPageDown:
      return DrawPart(c, theme, horizontal ? 5 : 7, themed, r);
    default:
      return;
  }
}

void TlkWinXPLookAndFeelPainter::PaintSplitter(TlkPaintCanvas& c, const TRect& r, bool horizontal,
                                               const TlkDrawParams& params) const {
  TColor border = 0;
  if (!GetThemeHandle(tcListView) || !ThemeColor(tcComboBox, 1, 1, 3801, border))
    return TlkStandardLookAndFeelPainter::PaintSplitter(c, r, horizontal, params);
  SplitterStep(c, r, horizontal, border, border);
  LookAndFeelPainter(lfFlat).PaintSplitter(c, r, horizontal, params);
}

void TlkWinXPLookAndFeelPainter::PaintFilterDropDownButton(TlkPaintCanvas& c, const TRect& r,
                                                           TlkPaintButtonState state,
                                                           bool active) const {
  HTHEME theme = GetThemeHandle(tcComboBox);
  if (!theme) return TlkStandardLookAndFeelPainter::PaintFilterDropDownButton(c, r, state, active);
  DrawPart(c, theme, 1, PlainState(state), r);
}

QSize TlkWinXPLookAndFeelPainter::FilterCheckBoxSize() const {
  QSize size;
  // State 5 is checked and normal, 1 + 4 in the numbering of PaintCheckBoxFace, so the size fits
  // the box drawn there.
  if (PartSize(tcButton, 3, 5, size)) return size;
  return TlkStandardLookAndFeelPainter::FilterCheckBoxSize();
}

QSize TlkWinXPLookAndFeelPainter::PinButtonSize() const {
  QSize size;
  if (PartSize(tcExplorerBar, 3, 1, size)) return size;
  return TlkStandardLookAndFeelPainter::PinButtonSize();
}

void TlkWinXPLookAndFeelPainter::PaintMoveButton(TlkPaintCanvas& c, const TRect& r,
                                                 TlkPaintButtonState state) const {
  HTHEME theme = GetThemeHandle(tcButton);
  if (!theme) return TlkStandardLookAndFeelPainter::PaintMoveButton(c, r, state);
  DrawPart(c, theme, 1, ThemedButtonState(state), r);
  TRect glyph = r.Inflated(-2, -2);
  if (state == cxbsDisabled) glyph = glyph.Offset(1, 1);
  PaintMoveGlyph(c, glyph, state);
}

void TlkWinXPLookAndFeelPainter::PaintGroupToggleButton(TlkPaintCanvas& c, const TRect& r,
                                                        TlkPaintButtonState state,
                                                        bool expanded) const {
  HTHEME theme = GetThemeHandle(tcExplorerBar);
  if (!theme) return TlkStandardLookAndFeelPainter::PaintGroupToggleButton(c, r, state, expanded);
  // Disabled and default both show as normal, 1. Part 6 is for an expanded group, 7 for a
  // collapsed one.
  const int themed = state == cxbsHot ? 2 : state == cxbsPressed ? 3 : 1;
  DrawPart(c, theme, expanded ? 6 : 7, themed, r);
}

int TlkWinXPLookAndFeelPainter::GroupToggleButtonSize() const {
  QSize size;
  if (PartSize(tcExplorerBar, 7, 1, size)) return size.width();
  return TlkStandardLookAndFeelPainter::GroupToggleButtonSize();
}

// With a theme the button's outline counts, so a point in a transparent corner is a miss. p and r
// must share one coordinate system. Part 7 is tested whether or not the group is expanded.
bool TlkWinXPLookAndFeelPainter::PointInGroupToggleButton(const TRect& r, QPoint p) const {
  HTHEME theme = GetThemeHandle(tcExplorerBar);
  QRegion region;
  if (theme && Layer().GetThemeBackgroundRegion(theme, 7, 1, r.ToQRect(), region) == S_OK)
    return region.contains(p);
  return TlkStandardLookAndFeelPainter::PointInGroupToggleButton(r, p);
}

void TlkWinXPLookAndFeelPainter::PaintTabFrame(TlkPaintCanvas& c, const TRect& r, bool vertical,
                                               unsigned sides, int edge, bool selected) const {
  // With a tab theme this draws nothing, as PaintTab paints the tab from the theme.
  if (!GetThemeHandle(tcTab))
    TlkStandardLookAndFeelPainter::PaintTabFrame(c, r, vertical, sides, edge, selected);
}

void TlkWinXPLookAndFeelPainter::PaintThemedText(TlkPaintCanvas& c, HTHEME theme, int part,
                                                 int state, const TlkCellContent& content,
                                                 const TRect& bounds) const {
  if (content.Text.isEmpty()) return;
  // DT_NOPREFIX shows an ampersand as it is instead of underlining the next letter. Left and top
  // alignment add no flag. In the Windows text functions, vertical centring and bottom alignment
  // work only with DT_SINGLELINE, which a MultiLine cell replaces with DT_WORDBREAK.
  unsigned flags = DT_EDITCONTROL | DT_NOPREFIX;
  const unsigned right = DT_RIGHT, center = DT_CENTER, bottom = DT_BOTTOM, vcenter = DT_VCENTER;
  flags |= content.HAlign == haRight ? right : content.HAlign == haCenter ? center : 0;
  flags |= content.VAlign == vaBottom ? bottom : content.VAlign == vaCenter ? vcenter : 0;
  flags |= content.MultiLine ? DT_WORDBREAK : DT_SINGLELINE;
  if (content.EndEllipsis) flags |= DT_END_ELLIPSIS;
  QPainter& painter = c.DC().Painter();
  // The font change is undone afterwards, since the canvas goes on using this painter.
  // content.TextColor isn't read here; the theme's part and state decide the look.
  painter.save();
  painter.setFont(content.Font);
  Layer().DrawThemeText(theme, painter, part, state, content.Text, flags, bounds.ToQRect());
  painter.restore();
}

void TlkWinXPLookAndFeelPainter::PaintPinButton(TlkPaintCanvas& c, const TRect& r, TColor color,
                                                bool pinned, TlkPaintButtonState state) const {
  HTHEME theme = GetThemeHandle(tcExplorerBar);
  if (!theme) return TlkStandardLookAndFeelPainter::PaintPinButton(c, r, color, pinned, state);
  // An empty rectangle would give a null QImage, on which no painter can work.
  if (r.IsEmpty()) return;
  QImage image(r.Width(), r.Height(), QImage::Format_RGB32);
  image.fill(ColorToQColor(color == clDefault ? clBtnFace : color));
  {
    // The inner block ends the painter before the image is turned; a QPainter must not be active
    // on an image that is being replaced.
    QPainter painter(&image);
    Layer().DrawThemeBackground(theme, painter, 3, PlainState(state),
                                QRect(0, 0, r.Width(), r.Height()), nullptr);
  }
  if (pinned) RotateBitmap(image, 1, false);
  c.Draw(r.Left, r.Top, image);
}

void TlkWinXPLookAndFeelPainter::PaintTab(TlkPaintCanvas& c, const TRect& r, const QString& caption,
                                          bool vertical, unsigned sides,
                                          TlkPaintButtonState state) const {
  HTHEME theme = GetThemeHandle(tcTab);
  if (!theme || r.IsEmpty()) return;
  const int themed = PlainState(state);
  // Drawn horizontally at the origin; vertical tabs are turned into place afterwards.
  const int w = vertical ? r.Height() : r.Width(), h = vertical ? r.Width() : r.Height();
  // A vertical tab 24 wide and 80 high is drawn as an 80 by 24 image, in which its top becomes the
  // left, or start, side.
  const unsigned startSide = vertical ? BF_TOP : BF_LEFT, endSide = vertical ? BF_BOTTOM : BF_RIGHT;
  QRect part(0, 0, w, h);
  // A side missing from sides is pushed two pixels out of the image, so its border is cut off: at
  // width 80 without the start side, part begins at x = -2 and is 82 wide.
  if (!(sides & startSide)) part.adjust(-2, 0, 0, 0);
  if (!(sides & endSide)) part.adjust(0, 0, 2, 0);
  const bool pressed = state == cxbsPressed;
  // A pressed tab is drawn one row taller than the image, so its last row falls outside. Other
  // tabs are clipped to h - 1 rows: with h = 24, rows 0 to 22 are painted and row 23 keeps the
  // face colour.
  if (pressed) part.adjust(0, 0, 0, 1);
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(ColorToQColor(clBtnFace));
  {
    QPainter painter(&image);
    painter.setClipRect(QRect(0, 0, w, pressed ? h : h - 1));
    Layer().DrawThemeBackground(theme, painter, 1, themed, part, nullptr);
  }
  if (vertical) RotateBitmap(image, 1, true);
  c.Draw(r.Left, r.Top, image);
  TlkCellContent text;
  text.Text = caption;
  text.Font = c.Font();
  text.HAlign = haCenter;
  // The caption goes straight onto the canvas after the image, so it isn't turned with a vertical
  // tab.
  PaintThemedText(c, theme, 1, themed, text, r);
}

void TlkWinXPLookAndFeelPainter::PaintTabsArea(TlkPaintCanvas& c, const TRect& r, bool vertical,
                                               unsigned sides) const {
  HTHEME theme = GetThemeHandle(tcTab);
  if (!theme) return TlkStandardLookAndFeelPainter::PaintTabsArea(c, r, vertical, sides);
  QRect content;
  if (Layer().GetThemeBackgroundContentRect(theme, 9, 0, r.ToQRect(), content) != S_OK) return;
  const TRect inner = TRect::FromQRect(content);
  const int left = inner.Left - r.Left, top = inner.Top - r.Top, right = r.Right - inner.Right,
            bottom = r.Bottom - inner.Bottom;
  // Enlarges the drawn rectangle and clips it to r, which hides some of the border. For a
  // horizontal row, 10 extra rows push the bottom border out of view as long as it is thinner than
  // that. With side borders of left 2 and right 4, Right grows by 2, so 2 of the 4 stay visible
  // and both sides match.
  TRect drawn = r;
  if (vertical) {
    drawn.Right += 10;
    drawn.Bottom += bottom - top;
  } else {
    drawn.Bottom += 10;
    drawn.Right += right - left;
  }
  const QRect clip = r.ToQRect();
  Layer().DrawThemeBackground(theme, c.DC().Painter(), 9, 0, drawn.ToQRect(), &clip);
}

void TlkWinXPLookAndFeelPainter::PaintFooterFrame(TlkPaintCanvas& c, const TRect& r) const {
  HTHEME theme = GetThemeHandle(tcEdit);
  if (!theme) return TlkStandardLookAndFeelPainter::PaintFooterFrame(c, r);
  Layer().DrawThemeEdge(theme, c.DC().Painter(), 0, 0, r.ToQRect(), BDR_RAISEDINNER, BF_RECT,
                        nullptr);
}

void TlkWinXPLookAndFeelPainter::PaintFooterCell(TlkPaintCanvas& c, const TRect& r,
                                                 const TlkCellContent& content) const {
  HTHEME theme = GetThemeHandle(tcTrackBar);
  if (!theme) return TlkStandardLookAndFeelPainter::PaintFooterCell(c, r, content);
  // The cell uses track bar part 1, so FooterCellFrameWidth has to measure the same class and
  // part.
  DrawPart(c, theme, 1, 1, r);
  PaintThemedText(c, theme, 1, 1, content, FooterCellTextBounds(r));
}

int TlkWinXPLookAndFeelPainter::FooterCellFrameWidth() const {
  QRect content;
  if (ContentRect(tcTrackBar, 1, 1, Hundred(), content)) return content.left();
  return TlkStandardLookAndFeelPainter::FooterCellFrameWidth();
}
