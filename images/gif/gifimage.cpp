/*
 * Keeps a GIF picture's frames, its current index and its screen settings, and moves pictures,
 * bitmaps, streams and clipboard data in and out of them. Loading or assigning starts from
 * NewGIFData, which drops the old frames, and then fills the picture through ReadGIF or
 * AppendFrame. AddFrame ends in FrameAdded, which keeps the index and version in step with the
 * frame list. After one picture is assigned to another, both hold the same TGIFData, so a change
 * made through Data() shows in both until one gets fresh data.
 */
#include "images/gif/gifimage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QIODevice>
#include <QMimeData>
#include <algorithm>

#include "images/gif/gifmessages.h"
#include "images/picture/formats.h"

namespace gif {

bool GIFLoadTolerant = true;

TGIFImage::TGIFImage() { NewGIFData(); }
TGIFImage::~TGIFImage() = default;

// Makes a new data object instead of clearing the old one, because other pictures may still share
// it. The transparent_ setting is left as it was.
void TGIFImage::NewGIFData() {
  data_ = std::make_shared<TGIFData>();
  frames_.clear();
  dataCorrupted = false;
  frameIndex_ = -1;
  backColor.reset();
  loopCount = 1;
  loopEnabled = false;
  gifVersion = 0;
  logicalWidth = logicalHeight = 0;
}

void TGIFImage::LoadFromStream(QIODevice& stream) { ReadGIF(stream.readAll(), true); }

void TGIFImage::RunWithProgress(const std::function<void(const LzwProgress&)>& work) {
  Progress(pictures::ProgressStage::Starting, 0);
  work([this](int percent) { Progress(pictures::ProgressStage::Running, percent); });
  Progress(pictures::ProgressStage::Ending, 100);
}

bool TGIFImage::Empty() const {
  if (frames_.empty()) return true;
  // An index of -1 is judged by frame 0. A stored bitmap is enough to count as not empty;
  // otherwise the frame needs both coded data and a size with pixels.
  const TGIFFrame& frame = *frames_[std::size_t(std::max(frameIndex_, 0))];
  if (!frame.StoredBitmap().Empty()) return false;
  return !frame.HasCodedData() || frame.Width() == 0 || frame.Height() == 0;
}

int TGIFImage::Width() const {
  return frameIndex_ >= 0 && frameIndex_ < FrameCount() ? frames_[std::size_t(frameIndex_)]->Width()
                                                        : 0;
}

int TGIFImage::Height() const {
  return frameIndex_ >= 0 && frameIndex_ < FrameCount()
             ? frames_[std::size_t(frameIndex_)]->Height()
             : 0;
}

void TGIFImage::SetWidth(int) { RaiseGIFError(msg::kCannotChangeSize); }
void TGIFImage::SetHeight(int) { RaiseGIFError(msg::kCannotChangeSize); }

bool TGIFImage::Transparent() const {
  return transparent_ &&
         std::any_of(frames_.begin(), frames_.end(), [](const auto& f) { return f->HasKey(); });
}

bool TGIFImage::Damaged() {
  for (auto& frame : frames_) {
    // A frame with a stored bitmap is not decoded again; its corrupted flag is taken as it stands.
    // Once set, dataCorrupted stays set until NewGIFData.
    if (frame->StoredBitmap().Empty()) frame->CheckData();
    dataCorrupted = dataCorrupted || frame->corrupted;
  }
  return dataCorrupted;
}

void TGIFImage::Draw(QPainter& painter, const QRect& rect) {
  if (frameIndex_ >= 0 && frameIndex_ < FrameCount())
    frames_[std::size_t(frameIndex_)]->DrawFrame(painter, rect, Transparent());
}

// Leaves the current index and the version alone. Frames are held by pointer, so a returned
// reference survives later growth of the list.
TGIFFrame& TGIFImage::AppendFrame() {
  frames_.push_back(std::make_unique<TGIFFrame>(this));
  return *frames_.back();
}

void TGIFImage::Assign(const TGIFImage& source) {
  // Without this check NewGIFData would clear the very frames about to be copied.
  if (&source == this) return;
  NewGIFData();
  data_ = source.data_;
  gifVersion = source.gifVersion;
  backColor = source.backColor;
  loopCount = source.loopCount;
  loopEnabled = source.loopEnabled;
  dataCorrupted = source.dataCorrupted;
  for (const auto& from : source.frames_) {
    TGIFFrame& frame = AppendFrame();
    frame.Assign(*from);
    frame.ownTable = from->ownTable;
  }
  logicalWidth = source.logicalWidth;
  logicalHeight = source.logicalHeight;
  frameIndex_ = source.frameIndex_;
  Changed();
}

// Brings the owner's global table and screen values along with the frame; the loop settings and
// background colour stay at their defaults.
void TGIFImage::Assign(const TGIFFrame& source) {
  NewGIFData();
  const TGIFData& from = source.Owner()->Data();
  data_->aspectRatio = from.aspectRatio;
  data_->tableBits = from.tableBits;
  data_->colorResolution = from.colorResolution;
  data_->globalTable = from.globalTable;
  AddFrame(source);
  Changed();
}

void TGIFImage::Assign(const pictures::TBitmap& bitmap) {
  NewGIFData();
  AddFrame(bitmap);
  Changed();
}

int TGIFImage::AddFrame(const pictures::TBitmap& bitmap) {
  AppendFrame().Assign(bitmap);
  return FrameAdded();
}

int TGIFImage::AddFrame(const TGIFFrame& source) {
  AppendFrame().Assign(source);
  return FrameAdded();
}

int TGIFImage::FrameAdded() {
  frameIndex_ = FrameCount() - 1;
  // One frame added to a fresh picture gives version 1 and a second raises it to 2; a picture
  // already at 2 stays there.
  if (gifVersion == 0) gifVersion = 1;
  if (FrameCount() >= 2) gifVersion = 2;
  return frameIndex_;
}

pictures::TBitmap TGIFImage::ToBitmap() {
  if (Empty()) return {};
  if (frameIndex_ < 0) return CurrentBitmap();
  return frames_[std::size_t(std::min(frameIndex_, FrameCount() - 1))]->ToBitmap();
}

const pictures::TBitmap& TGIFImage::CurrentBitmap() {
  if (frames_.empty()) {
    frameIndex_ = 0;
    return AppendFrame().FrameBitmap();
  }
  const int index = frameIndex_ >= 0 && frameIndex_ < FrameCount() ? frameIndex_ : 0;
  return frames_[std::size_t(index)]->FrameBitmap();
}

void TGIFImage::EncodeFrames(bool reloadBitmaps) {
  for (auto& frame : frames_) {
    if (frame->HasCodedData()) continue;
    frame->EncodeBitmap();
    // A bitmap without a palette may have lost colours in encoding, so it is dropped and decoded
    // again to match the coded data.
    if (reloadBitmaps && frame->StoredBitmap().Image().colorCount() == 0) {
      frame->bitmap_ = {};
      frame->FrameBitmap();
    }
  }
  // Runs over every frame, including those skipped above, since delay or disposal may have changed
  // without new coding.
  for (auto& frame : frames_) frame->UpdateControlBlock();
}

void TGIFImage::RecalcLogicalSize() {
  logicalWidth = logicalHeight = 0;
  for (const auto& frame : frames_) {
    // Takes the furthest right edge: frames at left 0 with width 40 and at left 10 with width 50
    // give 60.
    logicalWidth = std::max(logicalWidth, frame->frameLeft + frame->Width());
    logicalHeight = std::max(logicalHeight, frame->frameTop + frame->Height());
  }
}

void TGIFImage::SaveToClipboard() {
  if (frames_.empty()) return;
  auto* mime = new QMimeData;
  mime->setImageData(frames_.front()->FrameBitmap().Image());
  // The GIF bytes are offered only when no frame still needs encoding; otherwise just the image
  // is. The clipboard takes ownership of the mime object.
  if (std::all_of(frames_.begin(), frames_.end(), [](const auto& f) { return f->HasCodedData(); }))
    mime->setData("image/gif", Encode());
  QGuiApplication::clipboard()->setMimeData(mime);
}

void TGIFImage::LoadFromClipboard() {
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  if (mime && mime->hasFormat("image/gif")) {
    // Frame 0 is not decoded here, because an image on the clipboard can serve as its bitmap;
    // without one it is decoded on first use.
    ReadGIF(mime->data("image/gif"), false);
    if (!frames_.empty()) {
      frameIndex_ = 0;
      if (mime->hasImage())
        frames_.front()->bitmap_ = pictures::TBitmap(qvariant_cast<QImage>(mime->imageData()));
    }
    return;
  }
  Assign(pictures::TBitmap(QGuiApplication::clipboard()->image()));
}

void RegisterGifFormat() {
  pictures::RegisterFileFormat("gif", "CompuServe GIF Image",
                               [] { return std::make_unique<TGIFImage>(); });
}

}  // namespace gif
