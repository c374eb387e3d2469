#pragma once
// The selection window: a frameless, stay-on-top, full-screen window over a frozen picture of the
// screen, where the user drags out a rectangle with a marching band. Escape cancels.
#include <QDialog>
#include <QImage>
#include <QTimer>

namespace capture {

class TCaptureRectForm : public QDialog {
  Q_OBJECT
 public:
  // `frozen` is the screen as it was when the window opened; it covers `geometry`.
  TCaptureRectForm(QImage frozen, const QRect& geometry);

  // After OK: the frozen picture's pixels in the selection; empty after a click.
  const QImage& Result() const { return result_; }
  // The band's pixels in walking order from the drag's corners (for painting and tests).
  static std::vector<std::pair<QPoint, QColor>> BandPixels(QPoint from, QPoint to, uint8_t start);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void March();

  QImage frozen_;
  QImage result_;
  QPoint from_;
  QPoint to_;
  bool dragging_ = false;
  uint8_t bandStart_ = 128;
  QTimer timer_;
};

}  // namespace capture
