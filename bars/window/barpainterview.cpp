/*
 * Answers the painters from the window at the moment of the call, so apart from the brush and the
 * background cache nothing here can grow stale. Both background calls end in DrawBackgroundEx,
 * which has the painter fill the rectangle in one of two ways, depending on whether the window has
 * a dock control. The region variant only adds a clip before it.
 */
#include "bars/window/barpainterview.h"

#include <QPainter>
#include <QRegion>

#include "bars/paint/painter.h"
#include "bars/window/barcontrol.h"

bool TbxBarPainterView::IsMenu() const { return window_.IsMenuWindow(); }

// Only the quick-customizing window is both.
bool TbxBarPainterView::IsQuickCustomizingMenu() const { return window_.IsQuickCustomizing(); }

bool TbxBarPainterView::IsQuickToolbar() const { return window_.IsQuickCustomizing(); }

TbxBarDockingStyle TbxBarPainterView::DockingStyle() const { return window_.DockingStyle(); }

TbxBrush TbxBarPainterView::OwnerBrush() const { return window_.Painter().GetToolbarsBrush(); }

TbxBrush TbxBarPainterView::BackgroundBrush() const { return window_.GetBackgroundBrush(); }

int TbxBarPainterView::MarkState() const { return window_.MarkState(); }

QSize TbxBarPainterView::WindowSize() const { return window_.size(); }

QFont TbxBarPainterView::Font() const { return window_.Font(); }

TRect TbxBarPainterView::OwnerArea() const { return window_.MenuMode().GetOwnerEdgeRect(false); }

TRect TbxBarPainterView::ClientRect() const { return window_.ClientRect(); }

QPoint TbxBarPainterView::PositionInDock() const { return window_.pos(); }

void TbxBarPainterView::DrawBackgroundEx(TDC& dc, const TRect& rect, bool withOffset,
                                         const TbxBrush& brush) const {
  const QPoint offset = withOffset ? GetBackgroundOffset() : QPoint();
  // Only the source moves; the target stays at rect. An offset of (5, 3) and a rect of 0, 0, 10,
  // 10 give a source of 5, 3, 15, 13.
  const TRect source = rect.Offset(offset.x(), offset.y());
  if (window_.DockControl())
    window_.Painter().DrawDockedBarBackground(*this, dc, rect, source, brush);
  else
    window_.Painter().DrawUndockedBarBackground(*this, dc, rect, source, brush);
}

void TbxBarPainterView::DrawBackgroundInRegion(TDC& dc, const QRegion& region, bool withOffset,
                                               const TbxBrush& brush) const {
  QPainter& painter = dc.Painter();
  painter.save();
  const auto restore = qScopeGuard([&] { painter.restore(); });
  // Intersecting keeps a clip the caller has already set; the guard above puts it back on leaving.
  painter.setClipRegion(region, Qt::IntersectClip);
  DrawBackgroundEx(dc, {0, 0, window_.width(), window_.height()}, withOffset, brush);
}

void TbxBarPainterView::DrawCustomizingFrame(TDC& dc, TbxBarItemControl* control) const {
  if (!control || !window_.IsCustomizing() || control != window_.SelectedControl()) return;
  const TRect rect = window_.ControlRect(*control);
  if (!window_.IsMenuWindow() || !control->IsSubMenuControl()) {
    dc.FrameRect(rect, clWindowText, 2);
    return;
  }
  // Inverted outlines one pixel short at the right and bottom.
  for (const TRect& r : {rect, rect.Inflated(-1, -1)}) {
    const TRect outline{r.Left, r.Top, r.Right - 1, r.Bottom - 1};
    dc.InvertRect({outline.Left, outline.Top, outline.Right, outline.Top + 1});
    dc.InvertRect({outline.Left, outline.Bottom - 1, outline.Right, outline.Bottom});
    // The side strips leave out the top and bottom rows: a corner inverted twice would return to
    // its old colour. For a 10 by 10 rect at 0, 0 the sides run from 1 to 8.
    dc.InvertRect({outline.Left, outline.Top + 1, outline.Left + 1, outline.Bottom - 1});
    dc.InvertRect({outline.Right - 1, outline.Top + 1, outline.Right, outline.Bottom - 1});
  }
}
