/*
 * Shows a frozen screen picture and lets the user drag out a rectangle, whose pixels become the
 * result. The mouse handlers keep the drag's corners, paintEvent draws the band between them over
 * the picture, and a 100 ms timer shifts the band's start value so that the dashes move. Releasing
 * the left button ends the dialog with accept, Escape with reject.
 */
#include "images/capture/capturerectform.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "images/capture/bandpattern.h"
#include "platform/desktop/contexthelp.h"

namespace capture {

namespace {

constexpr int kCaptureHelpContext = 30;

QRect Ordered(QPoint a, QPoint b) {
  return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
               QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

}  // namespace

TCaptureRectForm::TCaptureRectForm(QImage frozen, const QRect& geometry)
    : QDialog(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      frozen_(std::move(frozen)) {
  contexthelp::SetContext(this, kCaptureHelpContext);
  contexthelp::AddHelpKey(this);
  setCursor(Qt::CrossCursor);
  // paintEvent draws the frozen picture over the window, so Qt need not clear the background
  // first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setGeometry(geometry);
  timer_.setInterval(100);
  connect(&timer_, &QTimer::timeout, this, &TCaptureRectForm::March);
  timer_.start();
}

// Each edge leaves its end point to the next edge, so no corner is doubled. From (0,0) to (3,2)
// gives 3+2+3+2 = 10 pixels; a click gives none.
std::vector<std::pair<QPoint, QColor>> TCaptureRectForm::BandPixels(QPoint from, QPoint to,
                                                                    uint8_t start) {
  const QPoint corners[] = {from, {to.x(), from.y()}, to, {from.x(), to.y()}, from};
  std::vector<std::pair<QPoint, QColor>> pixels;
  uint8_t value = start;
  for (int edge = 0; edge < 4; ++edge) {
    const QPoint a = corners[edge];
    const QPoint b = corners[edge + 1];
    // Neighbouring corners share x or y, so the step goes along one axis and the walk meets b
    // exactly.
    const QPoint step((b.x() > a.x()) - (b.x() < a.x()), (b.y() > a.y()) - (b.y() < a.y()));
    for (QPoint p = a; p != b; p += step) {
      value = NextBandValue(value);
      pixels.emplace_back(p, BandColour(value));
    }
  }
  return pixels;
}

void TCaptureRectForm::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, frozen_);
  if (!dragging_) return;
  for (const auto& [point, colour] : BandPixels(from_, to_, bandStart_)) {
    painter.setPen(colour);
    painter.drawPoint(point);
  }
}

void TCaptureRectForm::mousePressEvent(QMouseEvent* event) {
  from_ = to_ = event->position().toPoint();
  dragging_ = true;
  update();
}

void TCaptureRectForm::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  to_ = event->position().toPoint();
  update();
}

void TCaptureRectForm::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = false;
  const QRect selection = Ordered(from_, event->position().toPoint());
  // The band's corners are its edges: the selection spans from one corner up to the other.
  const QRect area(selection.topLeft(), QSize(selection.width() - 1, selection.height() - 1));
  // Ordered's corners are inclusive: a drag from (10,10) to (14,12) is 5 by 3, so 4 by 2 pixels
  // are copied; a click leaves 0 by 0.
  result_ = area.isEmpty() ? QImage() : frozen_.copy(area);
  accept();
}

void TCaptureRectForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) reject();
}

void TCaptureRectForm::March() {
  bandStart_ = MarchBandStart(bandStart_);
  if (dragging_) update();
}

}  // namespace capture
