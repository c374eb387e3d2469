#pragma once
// A control that shows a GIF picture and plays its frames: each shown frame is composed from the
// picture's frames by their disposal methods into a cached image of the part of the picture that
// shows, at the size it shows, and a GUI-thread timer steps the frames with their own delays.
#include <QImage>
#include <QWidget>
#include <functional>

#include "controls/auxtimer.h"
#include "images/gif/gifimage.h"

namespace gifctrl {

class TAuxGIFAnimator : public QWidget {
 public:
  explicit TAuxGIFAnimator(QWidget* parent = nullptr);
  ~TAuxGIFAnimator() override;

  gif::TGIFImage& Image() { return image_; }
  // Copies the picture in.
  void SetImage(const gif::TGIFImage& image);

  bool Animate() const { return animate_; }
  void SetAnimate(bool value);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  bool Center() const { return center_; }
  void SetCenter(bool value);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  // Kept for callers that set it; ticks and painting always run on the GUI thread.
  bool AsyncDrawing() const { return asyncDrawing_; }
  void SetAsyncDrawing(bool value) { asyncDrawing_ = value; }
  bool loop = true;

  int FrameIndex() const { return frameIndex_; }
  // Values outside the frames are ignored.
  void SetFrameIndex(int value);
  // The frame's delay clamped to 50..10000 ms; 0 outside the frames or with fewer than 2.
  int FrameDelay(int index) const;

  // The shown picture of frame `index` (the last one when past it) over the whole logical
  // screen at its own size, composed on the cached one when it follows it; its see-through
  // pixels have alpha 0, and its transparent colour is given back when there is one.
  const QImage& ComposeFrame(int index, gif::OptionalColor& transparentColor);
  // One step of the animation.
  void TimerTick();
  auxctrls::TAuxTimer& Timer() { return timer_; }

  std::function<void()> onChange;
  std::function<void()> onFrameChanged;
  std::function<void()> onStart;
  std::function<void()> onStop;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void PictureChanged();
  // Size, repaint.
  void ApplyPictureChange();
  void AdjustSize();
  // A part of the logical screen and the size it is composed at: painting composes only what
  // shows, at the size it shows, whatever the screen's size.
  struct TView {
    QRect part;
    QSize size;
    bool operator==(const TView&) const = default;
  };
  // The view painting shows, and where in the control it stands.
  TView ShownView(QRect& at) const;
  const QImage& ComposeView(int index, const TView& view, gif::OptionalColor& transparentColor);
  void StartComposition(int index);
  int StartingFrame(int index);
  // The cache's pixels that show a rectangle of the logical screen.
  QRect CacheRect(const QRect& logical) const;
  void DrawFrame(int index);
  void FillFrameRect(int index);

  gif::TGIFImage image_;
  auxctrls::TAuxTimer timer_;
  int frameIndex_ = 0;
  bool animate_ = false;
  bool autoSize_ = true;
  bool stretch_ = false;
  bool center_ = false;
  bool transparent_ = true;
  bool asyncDrawing_ = false;
  QImage cache_;
  TView cacheView_;
  int cacheIndex_ = -1;
  gif::OptionalColor cacheTransparent_;
  QRgb brush_ = 0;
};

}  // namespace gifctrl
