// The base painter's menu extras: scroll buttons, the space below the last item and the expand
// button; and the mark's place on a toolbar.
#include "bars/paint/painter.h"

// Supplies the painter's own bottom indent; DrawMenuExtrasWith takes it as a parameter and ends
// its background fills that far above the client's bottom.
void TbxBarItemControlPainter::DrawMenuExtras(const TbxPaintedBar& menu, TDC& dc,
                                              int visibleCount) const {
  DrawMenuExtrasWith(menu, dc, visibleCount, GetMenuBottomIndent());
}

void TbxBarItemControlPainter::DrawMenuExtrasWith(const TbxPaintedBar& menu, TDC& dc,
                                                  int visibleCount, int bottomIndent) const {
  const TRect client = menu.ClientRect();
  const int itemHeight = menu.ItemHeight();
  const bool expand = menu.ShowsExpandButton();
  const TbxBrush brush = GetMenuBrush(menu);
  const int indent = GetExpandButtonIndent(menu);
  // The button lies right of the band, inset by `indent`. With a client of {0, 0, 200, 300}, a
  // band of 24, an indent of 2 and a height of 16 it is {26, 282, 198, 298}.
  const TRect expandButton{client.Left + menu.BandWidth() + indent,
                           client.Bottom - indent - menu.ExpandHeight(), client.Right - indent,
                           client.Bottom - indent};
  TbxScrollArrowPlace place;
  place.ItemHeight = itemHeight;
  place.ClientWidth = client.Width();
  place.ClientHeight = client.Height();
  place.BandWidth = menu.BandWidth();
  place.ExpandButton = expand;
  // Measured from the client's top, like the other sizes in `place`; Origin carries the client's
  // position.
  place.ButtonBottom = expandButton.Top - client.Top;
  place.Origin = {client.Left, client.Top};
  // Where the space below the items ends. With a client bottom of 300, an indent of 2 and an item
  // height of 20, it is 278 with an expand button, whose strip then takes 278 to 298.
  const int bottom = client.Bottom - bottomIndent - (expand ? itemHeight : 0);

  const TbxPaintedItem* first = menu.ShownItem(0);
  const TbxPaintedItem* last = menu.ShownItem(visibleCount - 1);
  // Leaves before SaveClip, so there is no clip to restore.
  if (!first || !last) return;
  // The scroll buttons: their faces, then the arrows, which keep out of what is filled later.
  dc.SaveClip();
  if (menu.ScrollsUp()) {
    DrawItemBackground(*first, dc, first->ItemRect(), brush, false);
    DrawScrollArrow(dc, place, true);
  }
  // Takes in the separator above the last item, so the scroll button's face covers it too.
  TRect area = last->ItemRect();
  if (!last->SeparatorRect().IsEmpty()) area.Top = last->SeparatorRect().Top;
  int below = last->ItemRect().Bottom;
  if (menu.ScrollsDown()) {
    DrawItemBackground(*last, dc, area, brush, false);
    DrawScrollArrow(dc, place, false);
    // The face has just painted over the separator, so the group's line is drawn again along the
    // top.
    if (last->BeginsGroup())
      dc.FillRect({area.Left, area.Top, area.Right, area.Top + 1},
                  SystemColor(last->RarelyUsed() ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT));
    below = area.Bottom;
  }
  DrawItemBackground(*last, dc, {area.Left, below, area.Right, bottom}, brush, false);
  // Ends the arrows' hold on the clip before the expand strip is painted.
  dc.RestoreClip();
  if (!expand) return;
  // The strip comes first, since the button's face and glyph lie on top of it.
  DrawItemBackground(*last, dc, {area.Left, bottom, area.Right, client.Bottom - bottomIndent},
                     brush, false);
  DrawExpandButton(menu, dc, expandButton, brush);
  DrawExpandGlyph(menu, dc, expandButton, menu.ExpandHeight(), menu.ExpandButtonHot());
}

// Draws nothing unless the button is hot, which leaves the strip's background as its face. When
// hot, the fill takes the rectangle that DrawEdge returns, so the edge stays visible.
void TbxBarItemControlPainter::DrawExpandButton(const TbxPaintedBar& menu, TDC& dc,
                                                const TRect& rect, const TbxBrush& brush) const {
  if (menu.ExpandButtonHot()) FillWithBrush(dc, dc.DrawEdge(rect, BDR_RAISEDINNER, BF_RECT), brush);
}

// On a docked bar the mark takes the last 11 pixels: a client of {0, 0, 200, 26} docked at the top
// gives {189, 0, 200, 26}. In other states it sits in the caption.
TRect TbxBarItemControlPainter::TrailingMarkRect(const TbxPaintedBar& bar) const {
  const TRect client = bar.ClientRect();
  switch (bar.DockingStyle()) {
    case dsLeft:
    case dsRight:
      return {client.Left, client.Bottom - 11, client.Right, client.Bottom};
    case dsTop:
    case dsBottom:
      return {client.Right - 11, client.Top, client.Right, client.Bottom};
    default:
      return GetCaptionMarkRect(bar, bar.CaptionRect());
  }
}
