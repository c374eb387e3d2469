// Painting of the toolbar window: its frame (floating frame and caption, docked border and grip,
// a status bar's size grip), its items with their group separators, the mark, and the
// background under what is left.
#include <QRegion>
#include <QScopeGuard>

#include "bars/controls/itemcontrol.h"
#include "bars/model/bar.h"
#include "bars/model/link.h"
#include "bars/model/links.h"
#include "bars/model/manager.h"
#include "bars/paint/painter.h"
#include "bars/window/toolbarcontrol.h"
#include "bars/window/toolbarseparator.h"

namespace {

QRegion RegionOf(const TRect& r) { return QRegion(r.ToQRect()); }

}  // namespace

// Paints nothing while the owner form is hidden or the bar is locked. Otherwise the layout comes
// first, since the items are placed by it. The background region starts as the whole client;
// items, separators, MDI buttons and a docked mark take their places out of it, and the rest is
// filled last, so the fill does not cover them.
void TbxBarControl::PaintWindow(TDC& dc, const QRect&) {
  const QWidget* form = BarManager().OwnerForm();
  if ((form && !form->isVisible()) || Locked()) return;
  // Nothing a paint does changes the frame: it is computed once for the whole paint.
  paintFrame_ = FrameParts();
  // Drops the kept frame on every way out, an exception included, so that later calls do not work
  // with the geometry of an earlier paint.
  const auto done = qScopeGuard([this] { paintFrame_.reset(); });
  CalcLayout();
  PaintFrame(dc);
  QRegion background = RegionOf(ClientRect());
  PaintItems(dc, background);
  PaintMDIButtons(dc, background);
  PainterView().DrawBackgroundInRegion(dc, background, true, GetBackgroundBrush());
}

// Draws the one kind of frame that fits: floating, docked with a single border, or the size grip
// area; other docked bars get none. The clip is saved and restored so that clipping done for the
// frame does not carry over to the items.
void TbxBarControl::PaintFrame(TDC& dc) {
  const TToolbarFrame frame = FrameParts();
  const TRect window = frame.Window(), client = frame.Client();
  const TbxBrush brush = GetBackgroundBrush();
  const TbxBarItemControlPainter& painter = Painter();
  dc.SaveClip();
  if (DockingStyle() == dsNone) {
    painter.DrawFloatingFrame(PaintedBar(), dc, window, client.Left, brush);
    // The client is cut out of the ring because its background is filled separately, after the
    // items.
    const QRegion ring = RegionOf(frame.FloatingFrameArea()) - RegionOf(client);
    PainterView().DrawBackgroundInRegion(dc, ring, false, brush);
    painter.DrawFloatingCaption(PaintedBar(), dc, frame.Caption(), brush);
  } else if (bar_.BorderStyle == bbsSingle) {
    const QMargins b = painter.GetBorderWidths(PaintedBar());
    const TRect area{window.Left + b.left(), window.Top + b.top(), window.Right - b.right(),
                     window.Bottom - b.bottom()};
    PainterView().DrawBackgroundInRegion(dc, RegionOf(area) - RegionOf(client), false, brush);
    painter.DrawGrip(PaintedBar(), dc, window, brush);
  } else if (bar_.InGripPosition(DockingStyle())) {
    // The indent is both the bottom of the strip along the top edge and the top of the grip band,
    // so the two meet without overlapping.
    const int indent = painter.GetSizeGripIndent();
    painter.DrawSizeGripArea(PaintedBar(), dc, {window.Left, window.Top, window.Right, indent},
                             brush);
    const TRect grip = frame.SizeGrip();
    if (!grip.IsEmpty())
      painter.DrawSizeGripBand(PaintedBar(), dc, {grip.Left, indent, grip.Right, window.Bottom},
                               brush);
  }
  dc.RestoreClip();
}

void TbxBarControl::PaintItems(TDC& dc, QRegion& background) {
  TbxBarItemLinks* links = ItemLinks();
  if (!links) return;
  const QPoint origin = ClientOrigin();
  const TRect client = ClientRect();
  const bool vertical = IsVertical();
  const bool dockedMark = MarkShown() && DockingStyle() != dsNone;
  const int markWidth = dockedMark ? TToolbarLayout::kMarkWidth : 0;
  const TbxBrush brush = GetBackgroundBrush();
  // Holds LineEnd of the last control painted; links without a control or with an empty rectangle
  // do not change it. On a wrapping bar, a group that follows a control ending its line thus gets
  // its separator placed as one between lines.
  bool previousEndsLine = false;
  for (int i = 0; i < links->VisibleItemCount(); ++i) {
    TbxBarItemLink* link = links->VisibleItems(i);
    TbxBarItemControl* control = link->Control();
    const TRect item = GetItemRect(control);
    if (!control || item.IsEmpty()) continue;
    PaintItemControl(dc, control, brush);
    background -= RegionOf(item).translated(origin);
    if (link->BeginGroup()) {
      const TToolbarSeparator separator =
          ToolbarSeparator(item, Wraps() && previousEndsLine, vertical, GetSeparatorSize(),
                           {client.Width(), client.Height()}, markWidth);
      const TRect rect = separator.Rect.Offset(origin.x(), origin.y());
      Painter().DrawSeparator(PaintedBar(), dc, rect, brush, separator.HorizontalLine);
      background -= RegionOf(rect);
    }
    previousEndsLine = control->LineEnd;
  }
  if (dockedMark) {
    // This rectangle is already in window coordinates, so unlike the items' it is not shifted by
    // the origin.
    const TRect mark = Painter().GetMarkRectBase(PaintedBar());
    Painter().DrawMark(PaintedBar(), dc, mark, brush);
    background -= RegionOf(mark);
  }
}
