/*
 * Measures, places and paints one hint text. ActivateHint stores the text and font, sizes the
 * window around the wrapped text and lets PlaceHint fit it into the monitor's work area. Measuring
 * and painting must use the same font and flags, or the text would not fit the window made for it.
 */
#include "bars/hints/hintwindow.h"

#include <QImage>
#include <QPainter>
#include <QWindow>

#include "bars/model/manager.h"
#include "look/dc.h"
#include "look/drawtextflags.h"
#include "platform/style/color.h"
#include "platform/style/sysmetrics.h"

namespace {

constexpr unsigned kTextFlags = DT_WORDBREAK | DT_NOPREFIX | DT_NOCLIP;
// Must equal the distance the caller adds below the cursor, because PlaceHint subtracts it to get
// back to the cursor.
constexpr int kCursorGap = 20;

QFont HintFont(const TbxBarManager& manager) {
  return manager.Fonts().UseSystemFont() ? sysmetrics::SystemFont(TSystemFont::Status)
                                         : manager.Fonts().Font();
}

// The text's rectangle when wrapped within `width`.
TRect MeasureText(const std::string& text, const QFont& font, int width) {
  // Measuring needs a painter on some device; nothing is drawn, so one pixel is enough.
  QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&scratch);
  TDC dc(painter);
  dc.SetFont(font);
  TRect rect{0, 0, width, 0};
  dc.DrawText(text, rect, kTextFlags | DT_CALCRECT, clInfoText);
  return rect;
}

}  // namespace

TbxBarHintWindow::TbxBarHintWindow()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::WindowTransparentForInput) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

QRect TbxBarHintWindow::PlaceHint(QPoint point, QSize size, const QRect& workArea) {
  QPoint pos = point;
  // QRect::right() is the last pixel inside, so the edge lies one further.
  if (pos.x() + size.width() > workArea.right() + 1) pos.rx() = workArea.right() + 1 - size.width();
  // With the cursor at y 1000 the point is 1020; a hint 30 high in a work area ending at 1040
  // moves to 970 and ends at the cursor.
  if (pos.y() + size.height() > workArea.bottom() + 1)
    pos.ry() = point.y() - size.height() - kCursorGap;
  // Applied last, so that a hint larger than the work area keeps its left and top in view.
  pos.rx() = std::max(pos.x(), workArea.left());
  pos.ry() = std::max(pos.y(), workArea.top());
  return {pos, size};
}

void TbxBarHintWindow::ActivateHint(QPoint point, const std::string& text,
                                    const TbxBarManager& manager) {
  text_ = text;
  setFont(HintFont(manager));
  const QRect workArea = sysmetrics::MonitorWorkArea(point);
  const TRect textRect = MeasureText(text, font(), workArea.width());
  const QSize size(textRect.Width() + 6, textRect.Height() + 6);
  setGeometry(PlaceHint(point, size, workArea));
  // Native Wayland places a tool tip relative to its parent window only.
  if (QWidget* form = manager.OwnerForm()) {
    // Makes the native window now; before that windowHandle() may be null.
    create();
    if (QWindow* owner = form->window()->windowHandle()) windowHandle()->setTransientParent(owner);
  }
  update();
  show();
}

void TbxBarHintWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  TDC dc(painter);
  dc.SetFont(font());
  const TRect client{0, 0, width(), height()};
  dc.FillRect(client, clInfoBk);
  dc.DrawEdge(client, BDR_RAISEDOUTER, BF_RECT);
  // Text measured 100 wide gets a window of 106 and is drawn from 3 to 105, which leaves two spare
  // pixels against an extra line break.
  TRect text{client.Left + 3, client.Top + 3, client.Right - 1, client.Bottom - 1};
  dc.DrawText(text_, text, kTextFlags, clInfoText);
}
