#include "images/animator/gifanimator.h"

#include <QPainter>
#include <algorithm>
#include <exception>

#include "images/picture/graphicerrors.h"
#include "images/png/imagebuffer.h"

namespace gifctrl {

TAuxGIFAnimator::TAuxGIFAnimator(QWidget* parent) : QWidget(parent) {
  resize(105, 105);
  image_.onChange = [this] { PictureChanged(); };
}

TAuxGIFAnimator::~TAuxGIFAnimator() {
  onChange = onFrameChanged = onStart = onStop = nullptr;
  SetAnimate(false);
  image_.onChange = nullptr;
}

void TAuxGIFAnimator::SetImage(const gif::TGIFImage& image) { image_.Assign(image); }

void TAuxGIFAnimator::PictureChanged() {
  cache_ = {};
  cacheIndex_ = -1;
  cacheTransparent_.reset();
  frameIndex_ = image_.FrameIndex();
  if (frameIndex_ >= 0 && image_.FrameCount() > 0)
    timer_.SetInterval(unsigned(FrameDelay(frameIndex_)));
  ApplyPictureChange();
  if (onChange) onChange();
}

void TAuxGIFAnimator::ApplyPictureChange() {
  AdjustSize();
  update();
}

void TAuxGIFAnimator::AdjustSize() {
  if (autoSize_ && !image_.Empty()) resize(image_.LogicalWidth(), image_.LogicalHeight());
}

void TAuxGIFAnimator::SetAutoSize(bool value) {
  autoSize_ = value;
  AdjustSize();
}

void TAuxGIFAnimator::SetCenter(bool value) {
  if (value == center_) return;
  center_ = value;
  ApplyPictureChange();
}

void TAuxGIFAnimator::SetStretch(bool value) {
  if (value == stretch_) return;
  stretch_ = value;
  ApplyPictureChange();
}

void TAuxGIFAnimator::SetTransparent(bool value) {
  if (value == transparent_) return;
  transparent_ = value;
  cache_ = {};
  cacheIndex_ = -1;
  ApplyPictureChange();
}

void TAuxGIFAnimator::SetFrameIndex(int value) {
  if (value == frameIndex_ || value < 0 || value >= image_.FrameCount()) return;
  frameIndex_ = value;
  timer_.SetInterval(unsigned(FrameDelay(value)));
  if (onFrameChanged) onFrameChanged();
  ApplyPictureChange();
}

void TAuxGIFAnimator::SetAnimate(bool value) {
  if (value) {
    timer_.SetOnTimer([this] { TimerTick(); });
    timer_.SetEnabled(true);
    animate_ = timer_.Enabled();
    if (onStart) onStart();
    return;
  }
  const bool was = animate_;
  timer_.SetEnabled(false);
  timer_.SetOnTimer(nullptr);
  animate_ = false;
  if (was && onStop) onStop();
  ApplyPictureChange();
}

int TAuxGIFAnimator::FrameDelay(int index) const {
  if (index < 0 || index >= image_.FrameCount() || image_.FrameCount() < 2) return 0;
  return int(std::clamp<std::uint32_t>(image_.FrameAt(index).delayMs, 50, 10000));
}

void TAuxGIFAnimator::TimerTick() {
  if (!isVisible() || image_.FrameCount() < 2 || !parentWidget()) return;
  frameIndex_ = frameIndex_ + 1 >= image_.FrameCount() ? 0 : frameIndex_ + 1;
  if (onFrameChanged) onFrameChanged();
  repaint();
  timer_.SetInterval(unsigned(FrameDelay(frameIndex_)));
  if (!loop && frameIndex_ == 0) SetAnimate(false);
}

int TAuxGIFAnimator::StartingFrame(int index) {
  const QRect screen(0, 0, image_.LogicalWidth(), image_.LogicalHeight());
  for (int i = index; i >= 1; --i) {
    gif::TGIFFrame& frame = image_.FrameAt(i);
    // A frame restored to what came before it cannot start a composition.
    if (frame.disposal == 3 || !frame.Rect().contains(screen)) continue;
    if (!frame.HasKey() || (frame.disposal == 2 && i < index)) return i;
  }
  return 0;
}

void TAuxGIFAnimator::DrawFrame(int index) {
  gif::TGIFFrame& frame = image_.FrameAt(index);
  QPainter painter(&cache_);
  frame.DrawFrame(painter, frame.Rect(), true);
}

void TAuxGIFAnimator::FillFrameRect(int index) {
  QPainter painter(&cache_);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(image_.FrameAt(index).Rect(), QColor::fromRgba(brush_));
}

void TAuxGIFAnimator::StartComposition(int index) {
  if (std::uint64_t(image_.LogicalWidth()) * std::uint64_t(image_.LogicalHeight()) * 4 >
      png::ImageBufferLimit())
    throw pictures::EOutOfMemory();
  cache_ = QImage(image_.LogicalWidth(), image_.LogicalHeight(), QImage::Format_ARGB32);
  if (cache_.isNull()) throw pictures::EOutOfMemory();
  cacheTransparent_.reset();
  const int current = image_.FrameIndex();
  if (current >= 0 && current < image_.FrameCount() && image_.FrameAt(current).HasKey()) {
    // See-through when the control is transparent, else the key colour.
    const QRgb key = image_.FrameAt(current).KeyColour().value_or(0) | 0xFF000000u;
    if (transparent_) cacheTransparent_ = key;
    brush_ = transparent_ ? 0u : key;
  } else if (image_.backColor && image_.Transparent()) {
    brush_ = *image_.backColor | 0xFF000000u;
  } else {
    brush_ = palette().color(QPalette::Base).rgba();
  }
  cache_.fill(brush_);
  const int start = StartingFrame(index);
  for (int i = start; i < index; ++i) {
    switch (image_.FrameAt(i).disposal) {
      case 0:
      case 1:
        DrawFrame(i);
        break;
      case 2:
        if (i != start) FillFrameRect(i);
        break;
      default:
        break;
    }
  }
}

const QImage& TAuxGIFAnimator::ComposeFrame(int index, gif::OptionalColor& transparentColor) {
  if (image_.LogicalWidth() < 1 || image_.LogicalHeight() < 1) {
    transparentColor.reset();
    cache_ = {};
    cacheIndex_ = -1;
    return cache_;
  }
  index = std::clamp(index, 0, image_.FrameCount() - 1);
  const bool reuse = !cache_.isNull() && cacheIndex_ >= 0 && index == cacheIndex_ + 1 &&
                     image_.FrameAt(cacheIndex_).disposal != 3;
  try {
    if (reuse) {
      if (image_.FrameAt(cacheIndex_).disposal == 2) FillFrameRect(cacheIndex_);
    } else {
      StartComposition(index);
    }
    DrawFrame(index);
  } catch (...) {
    cache_ = {};
    cacheIndex_ = -1;
    throw;
  }
  cacheIndex_ = index;
  transparentColor = cacheTransparent_;
  return cache_;
}

void TAuxGIFAnimator::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const bool see = image_.Transparent() || image_.Empty();
  if (!see) painter.fillRect(rect(), palette().window());
  if (image_.Empty() || image_.LogicalWidth() < 1 || image_.LogicalHeight() < 1) return;
  gif::OptionalColor transparent;
  QImage shown;
  try {
    shown = cacheIndex_ == frameIndex_ && !cache_.isNull() ? cache_
                                                           : ComposeFrame(frameIndex_, transparent);
  } catch (const std::exception&) {
    return;  // a picture too large to show, or damaged beyond decoding, shows nothing
  }
  if (stretch_)
    painter.drawImage(rect(), shown);
  else if (center_)
    painter.drawImage((width() - shown.width()) / 2, (height() - shown.height()) / 2, shown);
  else
    painter.drawImage(0, 0, shown);
}

}  // namespace gifctrl
