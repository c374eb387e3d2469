/*
 * Lets painters ask about a toolbar without dealing with its window class. Questions are passed on
 * to the window, which is held by reference: the answers are its state at the moment of the call,
 * and it must outlive the view. Only the background has logic of its own here, where a bitmap or
 * colour set on the bar replaces what the base view would draw.
 */
#include "bars/window/toolbarpainterview.h"

#include "bars/model/bar.h"
#include "bars/paint/backgroundfill.h"
#include "bars/window/toolbarcontrol.h"

TbxToolbarPainterView::TbxToolbarPainterView(const TbxBarControl& window,
                                             const TbxBarManager& manager)
    : TbxBarPainterView(window, manager), toolbar_(window) {}

QPoint TbxToolbarPainterView::GetBackgroundOffset() const { return toolbar_.ClientOrigin(); }

void TbxToolbarPainterView::DrawBackgroundEx(TDC& dc, const TRect& rect, bool withOffset,
                                             const TbxBrush& brush) const {
  const TbxBar& bar = toolbar_.Bar();
  // With neither a bitmap nor a colour of its own, the bar leaves the background to the base view;
  // with both, the bitmap wins.
  if (bar.BackgroundBitmap().isNull() && bar.Color() == clDefault) {
    TbxBarPainterView::DrawBackgroundEx(dc, rect, withOffset, brush);
    return;
  }
  // The offset shifts the tiling pattern, not the painted area: with an offset of (4, 2), a
  // rectangle at (10, 0) is tiled as if it lay at (14, 2).
  const QPoint offset = withOffset ? GetBackgroundOffset() : QPoint();
  if (bar.BackgroundBitmap().isNull())
    dc.FillRect(rect, bar.Color());
  else
    TileBitmap(dc, rect, rect.Offset(offset.x(), offset.y()), bar.BackgroundBitmap());
}

bool TbxToolbarPainterView::HasBackgroundBitmap() const {
  return !toolbar_.Bar().BackgroundBitmap().isNull();
}

bool TbxToolbarPainterView::IsMainMenu() const { return toolbar_.IsMainMenu(); }

TbxBarBorderStyle TbxToolbarPainterView::BorderStyle() const { return toolbar_.BorderStyle(); }

bool TbxToolbarPainterView::WholeRow() const { return toolbar_.WholeRow(); }

bool TbxToolbarPainterView::ShowsGrip() const { return toolbar_.ShowsGrip(); }

bool TbxToolbarPainterView::ShowsMark() const { return toolbar_.ShowsMark(); }

bool TbxToolbarPainterView::HasHiddenItems() const { return toolbar_.Truncated(); }

std::string TbxToolbarPainterView::Caption() const { return toolbar_.Caption(); }

bool TbxToolbarPainterView::ShowsCloseButton() const { return toolbar_.HasCloseButton(); }

int TbxToolbarPainterView::CloseButtonState() const { return toolbar_.CloseButtonState(); }

bool TbxToolbarPainterView::ShowsCaptionMark() const { return toolbar_.ShowsCaptionMark(); }

TRect TbxToolbarPainterView::CaptionRect() const { return toolbar_.GetCaptionRect(); }

bool TbxToolbarPainterView::MDIButtonEnabled(int kind) const {
  return toolbar_.MDIButtonEnabled(kind);
}

bool TbxToolbarPainterView::AllowsFlatCloseButton() const { return toolbar_.HasLoneCloseButton(); }
