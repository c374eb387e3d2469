/*
 * Measures a toolbar for a dock style and a length, and places its links in the client area.
 * GetSizeForWidth and GetSizeForHeight go through SizeForLength, which picks a single line, a
 * wrapping for a length along the lines, or a search for a wrapping that reaches a length across
 * them. They leave behind what CalcLayout reads: shownCount_, which limits the links shown when
 * recent items are in use, and, for wrapping styles, LineBreak on the links. Sizing for the same
 * style and length therefore has to come before CalcLayout.
 */
#include "bars/layout/toolbarlayout.h"

#include <algorithm>
#include <cmath>

namespace {

int RoundedRatio(int value, int numerator, int denominator) {
  // A zero extent leaves the value unscaled. Otherwise halves round away from zero: 30 * 150 / 200
  // is 22.5 and gives 23.
  if (denominator == 0) return value;
  return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

}  // namespace

bool TToolbarLayout::IsShown(int index) const {
  // A negative shownCount_ shows everything; 3 shows the links ranked 0, 1 and 2, provided recent
  // items are in use.
  return shownCount_ < 0 || !UseRecentItems || links_[index].RecentRank < shownCount_;
}

bool TToolbarLayout::ShowsSeparator(int index) const {
  if (!IsShown(index)) return false;
  int previous = index - 1;
  while (previous >= 0 && !IsShown(previous)) --previous;
  if (previous < 0) return false;
  // A hidden link's BeginGroup passes to the next shown link, so hiding the first link of a group
  // does not merge it with the group before.
  for (int i = previous + 1; i <= index; ++i)
    if (links_[i].BeginGroup) return true;
  return false;
}

void TToolbarLayout::CentreLine(int first, int last, int thickness, bool vertical) {
  for (int i = first; i <= last; ++i) {
    TToolbarLink& link = links_[i];
    if (link.Rect.IsEmpty()) continue;
    const int size = vertical ? link.Rect.Width() : link.Rect.Height();
    // Wrapped vertical lines are filled from their right edge, so their links move left to the
    // middle, while horizontal ones move down: a 20-pixel link in a 30-pixel line moves by 5.
    const int shift = (thickness - size) / 2;
    if (vertical)
      link.Rect = link.Rect.Offset(-shift, 0);
    else
      link.Rect = link.Rect.Offset(0, shift);
    link.LineThickness = thickness;
  }
}

void TToolbarLayout::CalcLayout() {
  for (auto& link : links_) link.Rect = {};
  Truncated = false;
  const bool wrap = Wraps(Style);
  const bool vertical = IsVerticalStyle(Style);
  const int along = ClientSize.Along(vertical);
  int limit = along - (MarkShown(Style) ? kMarkWidth : 0);
  int thickness = 0;
  if (!wrap) {
    // A single line gives up the close area's room in advance; a wrapped bar may have it on a line
    // of its own, as CalcWrappedSize decides.
    if (HasCloseArea()) limit -= CloseArea.Along(vertical);
    thickness = ClientSize.Across(vertical);
  }
  const int last = static_cast<int>(links_.size()) - 1;
  int pos = 0;
  int lineOffset = 0;
  int lineFirst = 0;
  int previous = -1;
  for (int i = 0; i <= last; ++i) {
    if (!IsShown(i)) continue;
    TToolbarLink& link = links_[i];
    link.LineEnd = false;
    const TBarSize size = metrics_.ItemSize(i, Style);
    int itemAlong = size.Along(vertical);
    const int itemAcross = size.Across(vertical);
    int sep = ShowsSeparator(i) && pos > 0 ? metrics_.SeparatorSize() : 0;
    // The first link is placed even when it is too long, as pos is still 0. A single line ends at
    // the first link that does not fit; a wrapped one also breaks where CalcWrappedSize set
    // LineBreak.
    if ((pos > 0 && pos + sep + itemAlong > limit) || (wrap && link.LineBreak)) {
      if (!wrap) break;
      if (previous >= 0) links_[previous].LineEnd = true;
      CentreLine(lineFirst, i - 1, thickness, vertical);
      // The separator becomes the gap between the lines, the same sum that CalcWrappedSize makes
      // in totalAcross.
      lineOffset += thickness + sep;
      pos = sep = thickness = 0;
      lineFirst = i;
    }
    int start = pos + sep;
    int across = 0;
    if (wrap)
      across = vertical ? ClientSize.Width - lineOffset - itemAcross : lineOffset;
    else
      across = (thickness - itemAcross) / 2;
    pos = start + itemAlong;
    if (i == last && link.Align != iaLeft) {
      int alignLimit = limit;
      if (wrap && HasCloseArea() && pos <= limit - CloseArea.Along(vertical))
        alignLimit -= CloseArea.Along(vertical);
      // With a start of 100, a length of 40 and a limit of 200, centring gives a start of 130,
      // right alignment 160, and the remaining choice stretches the link to 100.
      if (link.Align == iaCenter)
        start += (alignLimit - pos) / 2;
      else if (link.Align == iaRight)
        start += alignLimit - pos;
      else
        itemAlong = std::max(alignLimit - start, metrics_.ItemMinWidth(i));
      pos = alignLimit;
    }
    const TBarSize placed = TBarSize::Oriented(itemAlong, itemAcross, vertical);
    link.Rect = vertical ? Bounds(across, start, placed.Width, placed.Height)
                         : Bounds(start, across, placed.Width, placed.Height);
    link.LineThickness = wrap ? std::max(thickness, itemAcross) : thickness;
    if (wrap) thickness = std::max(thickness, itemAcross);
    previous = i;
  }
  if (previous >= 0) {
    links_[previous].LineEnd = true;
    if (wrap) CentreLine(lineFirst, previous, thickness, vertical);
  }
  // Only a single line can stop early, so a shown link after the last placed one means that the
  // line was cut.
  for (int i = previous + 1; i <= last; ++i)
    if (IsShown(i)) Truncated = true;
}

TRect TToolbarLayout::GetItemRect(int index) const {
  const TToolbarLink& link = links_[index];
  TRect r = link.Rect;
  if (IsVerticalStyle(Style)) {
    r.Left -= (link.LineThickness - r.Width()) / 2;
    r.Right = r.Left + link.LineThickness;
  } else {
    // Undoes the centring so that the rectangle covers the line's full thickness: a 20-pixel link
    // at 5 in a 30-pixel line becomes 0 to 30.
    r.Top -= (link.LineThickness - r.Height()) / 2;
    r.Bottom = r.Top + link.LineThickness;
  }
  return r;
}

int TToolbarLayout::WidestVisible(TbxBarDockingStyle style, bool vertical) const {
  if (links_.empty()) return DefaultSize.Along(vertical);
  int widest = 0;
  for (int i = 0; i < static_cast<int>(links_.size()); ++i)
    widest = std::max(widest, metrics_.ItemSize(i, style).Along(vertical));
  return widest;
}

// `vertical` picks the dimension: heights when set, widths otherwise.
int TToolbarLayout::MinLength(TbxBarDockingStyle style, bool vertical) const {
  int result = 0;
  const int close = HasCloseArea() ? CloseArea.Along(vertical) : 0;
  // Along a single line one link is enough, since CalcLayout places at least one: the first, or
  // the one ranked 0 when recent items are in use. Across the line, or for a wrapping bar, the
  // widest link has to fit.
  if (IsVerticalStyle(style) == vertical && !Wraps(style)) {
    int first = -1;
    for (int i = 0; i < static_cast<int>(links_.size()) && first < 0; ++i)
      if (UseRecentItems ? links_[i].RecentRank == 0 : true) first = i;
    result = (first < 0 ? DefaultSize.Along(vertical)
                        : metrics_.ItemSize(first, style).Along(vertical)) +
             close;
  } else {
    result = std::max(WidestVisible(style, vertical), close);
  }
  if (MarkShown(Style) && IsVerticalStyle(Style) == vertical) result += kMarkWidth;
  return result;
}

int TToolbarLayout::FullLength(TbxBarDockingStyle style, bool vertical) const {
  int result = 0;
  if (IsVerticalStyle(style) == vertical || Wraps(style)) {
    for (int i = 0; i < static_cast<int>(links_.size()); ++i) {
      result += metrics_.ItemSize(i, style).Along(vertical);
      if (i > 0 && links_[i].BeginGroup) result += metrics_.SeparatorSize();
    }
    if (HasCloseArea()) result += CloseArea.Along(vertical);
    if (MarkShown(Style) && IsVerticalStyle(Style) == vertical) result += kMarkWidth;
  } else {
    result =
        std::max(WidestVisible(style, vertical), HasCloseArea() ? CloseArea.Along(vertical) : 0);
  }
  return std::max(result, MinLength(style, vertical));
}

int TToolbarLayout::GetMinWidth(TbxBarDockingStyle style) const { return MinLength(style, false); }
int TToolbarLayout::GetMinHeight(TbxBarDockingStyle style) const { return MinLength(style, true); }
int TToolbarLayout::GetFullWidth(TbxBarDockingStyle style) const {
  return FullLength(style, false);
}
int TToolbarLayout::GetFullHeight(TbxBarDockingStyle style) const {
  return FullLength(style, true);
}

// Breaks the links into lines that fit the length, moving a whole group to the next line before
// splitting it. On entry size holds the minimum, on return the result; LineBreak ends up on the
// first link of each later line, where CalcLayout breaks again.
void TToolbarLayout::CalcWrappedSize(TbxBarDockingStyle style, int length, TBarSize& size,
                                     int* sameFrom) {
  const bool vertical = IsVerticalStyle(style);
  const int least = size.Along(vertical);
  length = std::max(length, least);
  const int mark = MarkShown(style) ? kMarkWidth : 0;
  length -= mark;
  // The longest line or close area that fitted: any shorter length breaks differently.
  int fitted = 0;
  int lineLength = 0, lineThickness = 0, totalAcross = 0, longest = 0;
  bool allowRestart = true, retry = false;
  int groupStart = -1, groupLength = 0, groupThickness = 0;
  const int count = static_cast<int>(links_.size());
  int i = 0;
  while (i < count) {
    if (!IsShown(i)) {
      ++i;
      continue;
    }
    TToolbarLink& link = links_[i];
    const TBarSize itemSize = ItemSize(i, style);
    const int along = itemSize.Along(vertical);
    const int across = itemSize.Across(vertical);
    const bool group = ShowsSeparator(i);
    const int sep = group && lineLength > 0 ? metrics_.SeparatorSize() : 0;
    // Remembers the line as it stood before this group, so that an overflow further on can return
    // here.
    if (sep > 0 && !retry) {
      groupStart = i;
      groupLength = lineLength;
      groupThickness = lineThickness;
    }
    // retry forces the break at the group's start. A cleared allowRestart means that a run of
    // links was split to make this line, so the next group starts a line of its own.
    const bool lineBreak =
        lineLength > 0 && (lineLength + sep + along > length || retry || (group && !allowRestart));
    if (lineLength > 0 && lineLength + sep + along <= length)
      fitted = std::max(fitted, lineLength + sep + along);
    if (!lineBreak) {
      link.LineBreak = false;
      lineLength += sep + along;
      lineThickness = std::max(lineThickness, across);
      ++i;
      continue;
    }
    link.LineBreak = true;
    allowRestart = false;
    // Goes back to break before the group. With length 100, separator 6 and four 30-pixel links,
    // the third beginning a group, the fourth would end at 126; the line returns to 60, the third
    // link starts the next line, and two lines of 60 result.
    if (groupStart >= 0 && !retry) {
      i = groupStart;
      lineLength = groupLength;
      lineThickness = groupThickness;
      retry = allowRestart = true;
      groupStart = -1;
      continue;
    }
    if (retry) {
      retry = false;
      allowRestart = true;
    }
    totalAcross += lineThickness + sep;
    longest = std::max(longest, lineLength);
    lineLength = along;
    lineThickness = across;
    groupStart = -1;
    ++i;
  }
  int acrossTotal = size.Across(vertical);
  if (lineLength > 0) acrossTotal = totalAcross + lineThickness;
  // The close area sits at the end of the last line if it fits there, otherwise it adds a line of
  // its own.
  if (HasCloseArea()) {
    if (lineLength + CloseArea.Along(vertical) <= length) {
      fitted = std::max(fitted, lineLength + CloseArea.Along(vertical));
      lineLength += CloseArea.Along(vertical);
      acrossTotal = std::max(acrossTotal, totalAcross + CloseArea.Across(vertical));
    } else {
      acrossTotal += CloseArea.Across(vertical);
      longest = std::max(longest, CloseArea.Along(vertical));
    }
  }
  longest = std::max(longest, lineLength);
  size = TBarSize::Oriented(std::max(size.Along(vertical), longest), acrossTotal, vertical);
  // 0 tells TToolbarBreaks::Add that nothing narrower is left to find. With 96 fitted, no mark and
  // a smaller least, the next extent tried is 95.
  if (sameFrom) *sameFrom = fitted + mark > least ? fitted + mark : 0;
}

int TToolbarLayout::MeasureShown(TbxBarDockingStyle style, bool vertical, int& across) const {
  int length = 0;
  across = 0;
  for (int i = 0; i < static_cast<int>(links_.size()); ++i) {
    if (!IsShown(i)) continue;
    const TBarSize s = metrics_.ItemSize(i, style);
    length += s.Along(vertical) + (ShowsSeparator(i) ? metrics_.SeparatorSize() : 0);
    across = std::max(across, s.Across(vertical));
  }
  return length;
}

TBarSize TToolbarLayout::SingleLineSize(TbxBarDockingStyle style, int length, bool vertical) {
  TBarSize size{GetMinWidth(style), GetMinHeight(style)};
  const int close = HasCloseArea() ? CloseArea.Along(vertical) : 0;
  int room = std::max(length, size.Along(vertical)) - close;
  shownCount_ = -1;
  if (links_.empty()) return size;
  if (MarkShown(style)) room -= kMarkWidth;
  int measured = 0, across = 0;
  if (!UseRecentItems) {
    for (int i = 0; i < static_cast<int>(links_.size()); ++i) {
      const TBarSize s = metrics_.ItemSize(i, style);
      const int step =
          s.Along(vertical) + (i > 0 && links_[i].BeginGroup ? metrics_.SeparatorSize() : 0);
      if (i > 0 && measured + step > room) break;
      measured += step;
      across = std::max(across, s.Across(vertical));
    }
  } else {
    const int count = static_cast<int>(links_.size());
    int fitting = 1;
    for (int n = 1; n <= count; ++n) {
      // Set before measuring, because MeasureShown reads it through IsShown. Each count is
      // measured afresh, as one more link can also change which separators show. Three 40-pixel
      // links without separators in a room of 100 stop at two.
      shownCount_ = n;
      int a = 0;
      if (n > 1 && MeasureShown(style, vertical, a) > room) break;
      fitting = n;
    }
    shownCount_ = fitting == count ? -1 : fitting;
    measured = MeasureShown(style, vertical, across);
  }
  if (MarkShown(style)) measured += kMarkWidth;
  int along = std::max(size.Along(vertical), measured);
  if (HasCloseArea()) {
    along += close;
    across = std::max(across, CloseArea.Across(vertical));
  }
  return TBarSize::Oriented(along, across, vertical);
}

TBarSize TToolbarLayout::SizeForLength(TbxBarDockingStyle style, int length, bool byHeight) {
  // Starts with all links shown, so that a count left by an earlier call does not affect the
  // measuring; SingleLineSize may lower it again.
  shownCount_ = -1;
  const bool vertical = IsVerticalStyle(style);
  if (Wraps(style) && vertical != byHeight) return SizeAcrossLines(style, length, byHeight);
  if (Wraps(style)) {
    TBarSize size{GetMinWidth(style), GetMinHeight(style)};
    CalcWrappedSize(style, length, size);
    return size;
  }
  if (vertical == byHeight) return SingleLineSize(style, length, byHeight);
  return byHeight ? TBarSize{GetFullWidth(style), GetMinHeight(style)}
                  : TBarSize{GetMinWidth(style), GetFullHeight(style)};
}

TToolbarBreaksKey TToolbarLayout::BreaksKey(TbxBarDockingStyle style, bool byHeight) const {
  const bool along = !byHeight;
  TToolbarBreaksKey key;
  key.Style = style;
  key.ByHeight = byHeight;
  key.ShowMark = MarkShown(style);
  key.SeparatorSize = metrics_.SeparatorSize();
  key.Least = MinLength(style, along);
  key.Full = FullLength(style, along);
  key.Minimum = {GetMinWidth(style), GetMinHeight(style)};
  key.CloseArea = CloseArea;
  for (int i = 0; i < static_cast<int>(links_.size()); ++i) {
    key.Sizes.push_back(metrics_.ItemSize(i, style));
    key.Separators.push_back(ShowsSeparator(i));
  }
  return key;
}

TBarSize TToolbarLayout::SizeAcrossLines(TbxBarDockingStyle style, int length, bool byHeight) {
  // The first wrapping, narrowing from the full extent along the lines, that reaches the length.
  // The lines break alike down to the next break point, so a wrapping is made once for each; the
  // wrappings found stay in `Breaks` for the next length.
  TToolbarBreaks own;
  TToolbarBreaks& breaks = Breaks ? *Breaks : own;
  breaks.Use(BreaksKey(style, byHeight));
  sizes_ = breaks.Key().Sizes;
  std::optional<TToolbarBreaks::TStep> step = breaks.Reaching(length);
  bool made = false;
  // If extents 200, 150 and 90 reach 20, 40 and 60 across, a length of 50 takes the third; a
  // length of 70 runs out of extents and ends with the narrowest.
  while (!step && breaks.NextExtent()) {
    TBarSize size = breaks.Key().Minimum;
    int sameFrom = 0;
    CalcWrappedSize(style, *breaks.NextExtent(), size, &sameFrom);
    breaks.Add(size, sameFrom);
    made = true;
    step = breaks.Reaching(length);
  }
  if (!step) step = breaks.Last();
  // The links take the line breaks of that wrapping; the last one made is that wrapping.
  if (!made) {
    TBarSize size = breaks.Key().Minimum;
    CalcWrappedSize(style, step->Extent, size);
  }
  sizes_.clear();
  return step->Size;
}

TBarSize TToolbarLayout::GetSizeForWidth(TbxBarDockingStyle style, int width) {
  return SizeForLength(style, width, false);
}

TBarSize TToolbarLayout::GetSizeForHeight(TbxBarDockingStyle style, int height) {
  return SizeForLength(style, height, true);
}

TBarSize TToolbarLayout::GetSizeForStyle(TbxBarDockingStyle style) {
  // Measuring another style must not change which links the bar shows now.
  const int saved = shownCount_;
  const TBarSize frame = metrics_.FrameSize(style);
  TBarSize size;
  if (style == dsNone) {
    size = GetSizeForWidth(dsNone, FloatClientWidth);
    size.Width += frame.Width;
    size.Height += frame.Height;
  } else if (IsVerticalStyle(style)) {
    const TBarSize dock = metrics_.DockClientSize(style);
    // A whole-row bar is measured at the dock's length less its frame, and then takes the dock's
    // length as its outer size.
    size = GetSizeForHeight(style, WholeRow ? dock.Height - frame.Height : GetFullHeight(style));
    size.Width += frame.Width;
    size.Height = WholeRow ? dock.Height : size.Height + frame.Height;
  } else {
    const TBarSize dock = metrics_.DockClientSize(style);
    size = GetSizeForWidth(style, WholeRow ? dock.Width - frame.Width : GetFullWidth(style));
    size.Width = WholeRow ? dock.Width : size.Width + frame.Width;
    size.Height += frame.Height;
  }
  shownCount_ = saved;
  return size;
}

TBarPoint TToolbarLayout::GetGrabPoint(TbxBarDockingStyle style, const TToolbarDrag& drag) {
  // Back in the starting style, the grab offset along the dock is used as it was. Elsewhere it is
  // scaled to the new size, so that the cursor holds the same relative place on the bar.
  if (style != dsNone && drag.Active && style == drag.StartStyle) {
    if (IsVerticalStyle(Style)) return {-drag.DockOffsetX, drag.GrabY};
    return {drag.GrabX, -drag.DockOffsetY};
  }
  const TBarSize size = GetSizeForStyle(style);
  return {RoundedRatio(drag.GrabX, size.Width, drag.GrabWidth),
          RoundedRatio(drag.GrabY, size.Height, drag.GrabHeight)};
}
