/*
 * Plays a GIF in a widget. The timer advances frameIndex_ and repaints; paintEvent asks ShownView
 * which part of the picture is visible and at what size, and ComposeView builds the frame at just
 * that size in cache_. The cached image, its index and its view describe one composed frame and
 * have to change together. Moving to the next frame in the same view draws that frame over the
 * cache, while other changes replay earlier frames from StartingFrame on.
 */
#include "images/animator/gifanimator.h"

#include <QPainter>
#include <algorithm>
#include <exception>
#include <vector>

#include "images/picture/graphicerrors.h"
#include "images/png/imagebuffer.h"

namespace gifctrl {

namespace {

// Frames up to this size are decoded whole once and kept; larger ones with coded data are decoded
// a row at a time at the pixels that show, each time they are drawn.
constexpr std::uint64_t kKeptFramePixels = std::uint64_t(1) << 22;

// The first of `size` pixels that shows `at` or a later one of `length` pixels from `start`,
// pixel t showing start + t * length / size.
int FirstShowing(int at, int start, int length, int size) {
  const std::int64_t offset = std::int64_t(at) - start;
  if (offset <= 0) return 0;
  if (offset >= length) return size;
  // Division rounded up: for 10 pixels shown in 5, position 3 gives (15 + 9) / 10 = 2, and pixel 2
  // shows position 4, the first not before 3.
  return int((offset * size + length - 1) / length);
}

// What pixels `from` .. `from + count - 1` of `size` pixels show of `length` pixels from `start`,
// less `origin`.
std::vector<int> Shown(int from, int count, int start, int length, int size, int origin) {
  // Showing 10 pixels in 5 samples 0, 2, 4, 6 and 8, before the origin is taken off.
  std::vector<int> samples(std::size_t(std::max(count, 0)));
  for (int t = 0; t < count; ++t)
    samples[std::size_t(t)] = start + int(std::int64_t(from + t) * length / size) - origin;
  return samples;
}

}  // namespace

TAuxGIFAnimator::TAuxGIFAnimator(QWidget* parent) : QWidget(parent) {
  resize(105, 105);
  image_.onChange = [this] { PictureChanged(); };
}

TAuxGIFAnimator::~TAuxGIFAnimator() {
  // The handlers go first, so stopping the animation below calls nobody while the object is being
  // destroyed.
  onChange = onFrameChanged = onStart = onStop = nullptr;
  SetAnimate(false);
  image_.onChange = nullptr;
}

void TAuxGIFAnimator::SetImage(const gif::TGIFImage& image) { image_.Assign(image); }

void TAuxGIFAnimator::PictureChanged() {
  // The composed pixels belong to the picture as it was before the change.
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
  // The background brush depends on this setting, so the composed frame can no longer be used.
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
    // The handler is in place before the timer starts, and animate_ then takes the timer's own
    // state rather than the request.
    timer_.SetOnTimer([this] { TimerTick(); });
    timer_.SetEnabled(true);
    animate_ = timer_.Enabled();
    if (onStart) onStart();
    return;
  }
  // Remembered before the flag is cleared, so onStop is called only if the animation was running.
  const bool was = animate_;
  timer_.SetEnabled(false);
  timer_.SetOnTimer(nullptr);
  animate_ = false;
  if (was && onStop) onStop();
  ApplyPictureChange();
}

int TAuxGIFAnimator::FrameDelay(int index) const {
  if (index < 0 || index >= image_.FrameCount() || image_.FrameCount() < 2) return 0;
  // A frame with a delay of 0 shows for 50 ms, and none stays longer than 10 seconds.
  return int(std::clamp<std::uint32_t>(image_.FrameAt(index).delayMs, 50, 10000));
}

void TAuxGIFAnimator::TimerTick() {
  // The frame does not advance while the widget is hidden, so playing goes on later from the same
  // frame.
  if (!isVisible() || image_.FrameCount() < 2 || !parentWidget()) return;
  frameIndex_ = frameIndex_ + 1 >= image_.FrameCount() ? 0 : frameIndex_ + 1;
  if (onFrameChanged) onFrameChanged();
  repaint();
  timer_.SetInterval(unsigned(FrameDelay(frameIndex_)));
  // Without looping the animation stops once it has wrapped round, leaving the first frame on
  // show.
  if (!loop && frameIndex_ == 0) SetAnimate(false);
}

// Walks back to the latest frame that needs nothing before it: one covering the whole screen that
// either has no key colour or, if earlier than index, is cleared to the background afterwards
// (disposal 2). Frame 0 is the fallback.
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

QRect TAuxGIFAnimator::CacheRect(const QRect& logical) const {
  const TView& v = cacheView_;
  const int left = FirstShowing(logical.left(), v.part.left(), v.part.width(), v.size.width());
  const int top = FirstShowing(logical.top(), v.part.top(), v.part.height(), v.size.height());
  const int right =
      FirstShowing(logical.left() + logical.width(), v.part.left(), v.part.width(), v.size.width());
  const int bottom = FirstShowing(logical.top() + logical.height(), v.part.top(), v.part.height(),
                                  v.size.height());
  return QRect(left, top, right - left, bottom - top);
}

void TAuxGIFAnimator::DrawFrame(int index) {
  gif::TGIFFrame& frame = image_.FrameAt(index);
  const QRect logical = frame.Rect();
  const QRect target = CacheRect(logical);
  // A frame outside the view, or too small to show at this scale, is left out before anything is
  // decoded.
  if (target.isEmpty()) return;
  const TView& v = cacheView_;
  QPainter painter(&cache_);
  if (frame.HasCodedData() &&
      std::uint64_t(logical.width()) * std::uint64_t(logical.height()) > kKeptFramePixels) {
    const std::vector<int> columns = Shown(target.left(), target.width(), v.part.left(),
                                           v.part.width(), v.size.width(), logical.left());
    const std::vector<int> rows = Shown(target.top(), target.height(), v.part.top(),
                                        v.part.height(), v.size.height(), logical.top());
    painter.drawImage(target.topLeft(), frame.Keyed(frame.SampledImage(columns, rows)));
    return;
  }
  const pictures::TBitmap& bitmap = frame.FrameBitmap();
  if (bitmap.Empty()) return;
  // The frame's pixels under the target.
  const double sx = double(v.part.width()) / v.size.width();
  const double sy = double(v.part.height()) / v.size.height();
  // sx and sy are screen pixels per cache pixel. With sx = 2 and the view starting at 0, a target
  // at 10 for a frame at 20 starts at 10 * 2 - 20 = 0 in the frame.
  const QRectF source(v.part.left() + target.left() * sx - logical.left(),
                      v.part.top() + target.top() * sy - logical.top(), target.width() * sx,
                      target.height() * sy);
  painter.drawImage(QRectF(target), frame.Keyed(bitmap.Image()), source);
}

void TAuxGIFAnimator::FillFrameRect(int index) {
  QPainter painter(&cache_);
  // Source mode replaces the pixels; with normal blending a fully transparent brush would change
  // nothing.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(CacheRect(image_.FrameAt(index).Rect()), QColor::fromRgba(brush_));
}

void TAuxGIFAnimator::StartComposition(int index) {
  const QSize size = cacheView_.size;
  // Checked at 4 bytes per pixel in 64-bit arithmetic, before anything is allocated.
  if (std::uint64_t(size.width()) * std::uint64_t(size.height()) * 4 > png::ImageBufferLimit())
    throw pictures::EOutOfMemory();
  cache_ = QImage(size, QImage::Format_ARGB32);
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
  // Only what earlier frames leave behind matters. Disposal 0 and 1 stay and are drawn; 2 leaves a
  // cleared rectangle; other values are taken to leave no trace and are skipped.
  for (int i = start; i < index; ++i) {
    switch (image_.FrameAt(i).disposal) {
      case 0:
      case 1:
        DrawFrame(i);
        break;
      case 2:
        // A starting frame with disposal 2 has nothing to clear, as the cache has just been filled
        // with the brush.
        if (i != start) FillFrameRect(i);
        break;
      default:
        break;
    }
  }
}

// Composes the whole screen at its own size. The returned reference is to the cache, which the
// next composition overwrites.
const QImage& TAuxGIFAnimator::ComposeFrame(int index, gif::OptionalColor& transparentColor) {
  const QRect screen(0, 0, image_.LogicalWidth(), image_.LogicalHeight());
  return ComposeView(index, {screen, screen.size()}, transparentColor);
}

const QImage& TAuxGIFAnimator::ComposeView(int index, const TView& view,
                                           gif::OptionalColor& transparentColor) {
  if (image_.LogicalWidth() < 1 || image_.LogicalHeight() < 1 || view.size.isEmpty()) {
    transparentColor.reset();
    cache_ = {};
    cacheIndex_ = -1;
    return cache_;
  }
  index = std::clamp(index, 0, image_.FrameCount() - 1);
  // The cache can be continued only by the very next frame in the same view. After disposal 3 the
  // earlier picture would be needed, and the cache no longer holds it.
  const bool reuse = !cache_.isNull() && cacheIndex_ >= 0 && cacheView_ == view &&
                     index == cacheIndex_ + 1 && image_.FrameAt(cacheIndex_).disposal != 3;
  try {
    if (reuse) {
      // A frame's disposal is carried out only now, when its successor is drawn, so the cache
      // shows the frame itself until then.
      if (image_.FrameAt(cacheIndex_).disposal == 2) FillFrameRect(cacheIndex_);
    } else {
      // Set before composing, because StartComposition and CacheRect read the size and part from
      // it.
      cacheView_ = view;
      StartComposition(index);
    }
    DrawFrame(index);
  } catch (...) {
    // A half-drawn cache must not pass for a finished frame, so it is dropped before the error
    // goes on to the caller.
    cache_ = {};
    cacheIndex_ = -1;
    throw;
  }
  cacheIndex_ = index;
  transparentColor = cacheTransparent_;
  return cache_;
}

TAuxGIFAnimator::TView TAuxGIFAnimator::ShownView(QRect& at) const {
  const QSize screen(image_.LogicalWidth(), image_.LogicalHeight());
  // Stretching takes precedence over centring.
  const QRect placed =
      stretch_ ? rect()
      : center_
          ? QRect(QPoint((width() - screen.width()) / 2, (height() - screen.height()) / 2), screen)
          : QRect(QPoint(0, 0), screen);
  // Taken from the visible region, not the paint event's, so a partial repaint asks for the same
  // view and can use the cache.
  QRect visible = visibleRegion().boundingRect();
  if (visible.isEmpty()) visible = rect();  // drawn while hidden, as by render()
  at = visible & placed;
  if (at.isEmpty()) return {};
  // The screen pixels under `at`, the placed rectangle showing the whole screen.
  const auto first = [](int offset, int length, int placedLength) {
    return int(std::int64_t(offset) * length / placedLength);
  };
  // The start rounds down and the end up, so partly shown pixels are included: for 10 screen
  // pixels placed over 25, placed pixels 3 to 6 need screen pixels 1 and 2.
  const auto end = [](int offset, int length, int placedLength) {
    return int((std::int64_t(offset) * length + placedLength - 1) / placedLength);
  };
  const int left = first(at.left() - placed.left(), screen.width(), placed.width());
  const int top = first(at.top() - placed.top(), screen.height(), placed.height());
  const int right = end(at.right() + 1 - placed.left(), screen.width(), placed.width());
  const int bottom = end(at.bottom() + 1 - placed.top(), screen.height(), placed.height());
  return {QRect(left, top, right - left, bottom - top), at.size()};
}

void TAuxGIFAnimator::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const bool see = image_.Transparent() || image_.Empty();
  if (!see) painter.fillRect(rect(), palette().window());
  if (image_.Empty() || image_.LogicalWidth() < 1 || image_.LogicalHeight() < 1) return;
  QRect at;
  const TView view = ShownView(at);
  if (view.size.isEmpty()) return;
  gif::OptionalColor transparent;
  QImage shown;
  try {
    // A repaint of the frame already composed draws the cache as it is, without decoding again.
    shown = cacheIndex_ == frameIndex_ && cacheView_ == view && !cache_.isNull()
                ? cache_
                : ComposeView(frameIndex_, view, transparent);
  } catch (const std::exception&) {
    return;  // a picture too large to show, or damaged beyond decoding, shows nothing
  }
  painter.drawImage(at.topLeft(), shown);
}

}  // namespace gifctrl
