#pragma once
// A picture in a scroll box without scroll bars: fitted into the box (proportional, centred) or
// at its own size, moved by dragging.
#include <QImage>
#include <QScrollArea>

class TPictureCanvas;

class TPictureView : public QScrollArea {
  Q_OBJECT
 public:
  explicit TPictureView(QWidget* parent = nullptr);

  void SetPicture(const QImage& image);
  const QImage& Picture() const { return FImage; }
  // Fitted (true) or at its own size with the hand cursor (false).
  void SetFitted(bool fitted);
  bool Fitted() const { return FFitted; }
  // Scrolls the picture by (dx, dy) pixels within its limits.
  void ScrollBy(int dx, int dy);

 signals:
  void DragStarted(QPoint globalPos);
  void DragMoved(QPoint globalPos);
  void DragEnded();

 private:
  friend class TPictureCanvas;
  QImage FImage;
  bool FFitted = true;
  TPictureCanvas* FCanvas;
};
