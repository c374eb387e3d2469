/*
 * Shows a picture on a canvas inside a scroll area. The view holds the picture and the mode, and
 * the canvas reads both when painting and emits the view's drag signals. The view doesn't scroll
 * by itself on a drag: whoever receives the signals calls ScrollBy.
 */
#include "authoring/imageopt/pictureview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

class TPictureCanvas : public QWidget {
 public:
  explicit TPictureCanvas(TPictureView* view) : FView(view) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    const QImage& image = FView->FImage;
    if (image.isNull()) return;
    QPainter painter(this);
    if (!FView->FFitted) {
      painter.drawImage(0, 0, image);
      return;
    }
    QSize size = image.size();
    // Fitting only shrinks: 800 x 600 in a 400 x 400 canvas becomes 400 x 300, drawn at (0, 50),
    // while a smaller picture keeps its size.
    if (size.width() > width() || size.height() > height()) size.scale(this->size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
  }
  void mousePressEvent(QMouseEvent* event) override {
    // Positions are global because the canvas itself moves under the mouse while being scrolled.
    emit FView->DragStarted(event->globalPosition().toPoint());
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    emit FView->DragMoved(event->globalPosition().toPoint());
  }
  void mouseReleaseEvent(QMouseEvent*) override { emit FView->DragEnded(); }

 private:
  TPictureView* FView;
};

TPictureView::TPictureView(QWidget* parent) : QScrollArea(parent), FCanvas(new TPictureCanvas(this)) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setAlignment(Qt::AlignCenter);
  setWidget(FCanvas);
  SetFitted(true);
}

void TPictureView::SetPicture(const QImage& image) {
  FImage = image;
  SetFitted(FFitted);
}

void TPictureView::SetFitted(bool fitted) {
  FFitted = fitted;
  // While resizable, the scroll area sizes the canvas to its viewport; this must be off before the
  // canvas can take the picture's size.
  setWidgetResizable(fitted);
  if (!fitted) FCanvas->resize(FImage.size());
  FCanvas->setCursor(fitted ? Qt::ArrowCursor : Qt::OpenHandCursor);
  FCanvas->update();
}

void TPictureView::ScrollBy(int dx, int dy) {
  // Subtracting makes the picture follow the hand, and the scroll bar clamps the value at its
  // ends.
  horizontalScrollBar()->setValue(horizontalScrollBar()->value() - dx);
  verticalScrollBar()->setValue(verticalScrollBar()->value() - dy);
}
