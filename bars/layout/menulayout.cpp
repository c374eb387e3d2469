/*
 * Places a menu window inside the work area, first across and then down, and stacks its links into
 * rectangles. CalcMenuLayout leaves an empty Rect on links that are scrolled off or do not fit,
 * and the scroll helpers count by that, so their answers belong to the last layout.
 */
#include "bars/layout/menulayout.h"

#include <algorithm>

void CalcMenuPosition(TMenuPlacement& m, const TRect& work) {
  if (m.Left + m.Width > work.Right) {
    if (m.FlipWidth == 0) {
      m.Left = work.Right - m.Width;
    } else if (work.Right - m.Left < m.Left - m.FlipWidth - work.Left) {
      // In a work area from 0 to 1000, a 200-wide menu at 900 beside a 150-wide item has 100 to
      // the right and 750 to the left, so it moves to 550.
      m.Left = m.Left - m.FlipWidth - m.Width;
      m.FlippedX = true;
    }
  }
  if (m.Left < work.Left) {
    if (m.FlipWidth == 0) {
      m.Left = work.Left;
    } else if (!m.OpenRight &&
               work.Right - (m.Left + m.Width + m.FlipWidth) > m.Left + m.Width - work.Left) {
      m.Left = m.Left + m.Width + m.FlipWidth;
      m.FlippedX = true;
    }
  }
  // The left edge wins when the menu is wider than the work area.
  m.Left = std::max(work.Left, std::min(m.Left, work.Right - m.Width));

  if (m.Top + m.Height > work.Bottom) {
    if (m.FlipHeight > 0) {
      if (work.Bottom - m.Top < m.Top - m.FlipHeight - work.Top) {
        m.Top = m.Top - m.FlipHeight - m.Height;
        m.FlippedY = true;
      } else {
        m.Height = work.Bottom - m.Top;
      }
    } else if (m.FlipWidth > 0 || m.Top - m.Height < work.Top) {
      m.Top = work.Bottom - m.Height;
    } else {
      m.Top = m.Top - m.Height;
      m.FlippedY = true;
    }
  }
  if (m.Top < work.Top) {
    if (m.OpenDown) {
      // A menu flipped above its item keeps its bottom there: with the work area starting at 0,
      // top -80 and height 500 become 0 and 420.
      if (m.FlippedY) m.Height -= work.Top - m.Top;
      m.Top = work.Top;
      m.Height = std::min(m.Height, work.Height());
    } else {
      const int below = m.Top + m.Height + m.FlipHeight;
      if (work.Bottom - below > m.Top + m.Height - work.Top) {
        m.Top = below;
        m.Height = std::min(m.Height, work.Bottom - m.Top);
        m.FlippedY = true;
      }
    }
  }
}

int CalcMenuLayout(std::vector<TMenuLink>& links, const TMenuColumn& column, int& contentHeight) {
  for (auto& link : links) {
    link.Rect = {};
    link.NonRecent = link.RecentBandStart = false;
  }
  const int recent = column.RecentCount < 0 ? static_cast<int>(links.size()) : column.RecentCount;
  int y = column.Items.Top;
  int bottom = y;
  int maxWidth = 0;
  bool previousRare = false;
  for (int i = std::max(column.TopIndex, 0); i < static_cast<int>(links.size()); ++i) {
    TMenuLink& link = links[i];
    const bool first = i == column.TopIndex;
    link.NonRecent = column.MarkRare && link.RecentIndex >= recent;
    link.RecentBandStart = column.MarkRare && (first ? link.NonRecent && column.Detachable
                                                     : link.NonRecent != previousRare);
    previousRare = link.NonRecent;
    if (link.RecentBandStart && column.SeparatesRareItems) ++y;
    const bool afterScrollUp = column.ScrollUpShown && i == column.TopIndex + 1;
    if (link.BeginGroup && !first && !afterScrollUp) y += column.SeparatorHeight;
    // A link is not placed in part. With items from 2 to 62, 20-pixel links and a 5-pixel
    // separator before the third, that one would end at 67 and is left out, so the content height
    // is 40.
    if (y + link.Height > column.Items.Bottom) break;
    maxWidth = std::max(maxWidth, link.Width);
    link.Rect = {column.Items.Left, y, column.Items.Right, y + link.Height};
    y = bottom = link.Rect.Bottom;
  }
  contentHeight = bottom - column.Items.Top;
  return maxWidth;
}

int MenuVisibleCount(const std::vector<TMenuLink>& links, int topIndex) {
  int count = 0;
  for (int i = std::max(topIndex, 0); i < static_cast<int>(links.size()); ++i)
    if (!links[i].Rect.IsEmpty()) ++count;
  return count;
}

bool MenuCanScrollDown(const std::vector<TMenuLink>& links, int topIndex) {
  // Ten links from index 4 leave six; with five placed, one is still below.
  return MenuVisibleCount(links, topIndex) < static_cast<int>(links.size()) - topIndex;
}
