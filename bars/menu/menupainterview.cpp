/*
 * Answers the painters' questions about a menu by asking the menu control at each call. It keeps
 * no copies, so a changed picture, hot state or scroll position counts from the next paint on.
 */
#include "bars/menu/menupainterview.h"

#include "bars/menu/submenucontrol.h"
#include "bars/paint/backgroundfill.h"

// The menu builds this view while its own base class is still being constructed, so the
// constructor may bind the reference but must not call the menu.
TbxMenuPainterView::TbxMenuPainterView(const TbxBarSubMenuControl& menu,
                                       const TbxBarManager& manager)
    : TbxBarPainterView(menu, manager), menu_(menu) {}

void TbxMenuPainterView::DrawBackgroundEx(TDC& dc, const TRect& rect, bool,
                                          const TbxBrush& brush) const {
  const QImage picture = menu_.BackgroundBitmap();
  if (picture.isNull())
    FillWithBrush(dc, rect, brush);
  else
    TileBitmap(dc, rect, rect, picture);
}

bool TbxMenuPainterView::HasBackgroundBitmap() const { return !menu_.BackgroundBitmap().isNull(); }

TbxBrush TbxMenuPainterView::BarBrush() const { return menu_.ItemBrush(); }

bool TbxMenuPainterView::HasHiddenItems() const { return menu_.HasHiddenItems(); }

// The band at the left counts as part of the column: a band of 20 and a text size of 22 give 20 +
// 22 + 2 = 44.
int TbxMenuPainterView::GlyphColumnWidth() const { return BandWidth() + menu_.TextSize() + 2; }

int TbxMenuPainterView::DetachBarHeight() const { return menu_.DetachBarHeight(); }

int TbxMenuPainterView::BandWidth() const { return menu_.BandWidth(); }

bool TbxMenuPainterView::DetachBarHot() const { return menu_.DetachBarHot(); }

int TbxMenuPainterView::ItemHeight() const { return menu_.ItemHeight(); }

int TbxMenuPainterView::ExpandHeight() const { return menu_.ExpandHeight(); }

bool TbxMenuPainterView::ScrollsUp() const { return menu_.CanScrollUp(); }

bool TbxMenuPainterView::ScrollsDown() const { return menu_.CanScrollDown(); }

int TbxMenuPainterView::ShownItemCount() const { return menu_.GetVisibleCount(); }

// The index counts from the first row in the window, not from the first link; the menu adds its
// scroll position.
const TbxPaintedItem* TbxMenuPainterView::ShownItem(int index) const {
  return menu_.ShownItem(index);
}
