/*
 * Holds a large button's glyphs, caption and size, and keeps its two image indexes in step.
 * SetImageIndex and SetLargeImageIndex can each set the other, the latter through
 * LargeGlyphChanged, and synchronizing_ stops them from calling back. During loading two more
 * flags record what the stream supplied, so that stored values win over copied ones.
 */
#include "barsext/items/largebutton.h"

#include "bars/model/link.h"
#include "bars/model/links.h"

namespace {

// Raised while one image index is copied into the other.
class TSynchronizing {
 public:
  explicit TSynchronizing(bool& flag) : flag_(flag) { flag_ = true; }
  // Lowers the flag instead of restoring it, so these guards must not be nested on one flag.
  ~TSynchronizing() { flag_ = false; }

 private:
  bool& flag_;
};

}  // namespace

void TbxBarLargeButton::SetAutoGrayScale(bool value) {
  autoGrayScale_ = value;
  RepaintLinks();
}

void TbxBarLargeButton::LayoutChanged() {
  if (!IsLoading()) RelayoutLinks();
}

void TbxBarLargeButton::SetGlyphLayout(TbxBarGlyphLayout value) {
  if (value == glyphLayout_) return;
  glyphLayout_ = value;
  LayoutChanged();
}

void TbxBarLargeButton::SetWidth(int value) {
  // A negative width is ignored, while 0 is accepted and means no fixed width.
  if (value < 0 || value == width_) return;
  width_ = value;
  LayoutChanged();
}

void TbxBarLargeButton::SetHeight(int value) {
  if (value < 0 || value == height_) return;
  height_ = value;
  LayoutChanged();
}

void TbxBarLargeButton::SetShowCaption(bool value) {
  if (value == showCaption_) return;
  showCaption_ = value;
  LayoutChanged();
}

void TbxBarLargeButton::SetHotGlyph(const QImage& value) {
  hotGlyph_ = value;
  HotGlyphChanged();
}

void TbxBarLargeButton::SetLargeGlyph(const QImage& value) {
  largeGlyph_ = value;
  LargeGlyphChanged();
}

void TbxBarLargeButton::SetHotImageIndex(int value) {
  if (value == hotImageIndex_) return;
  hotImageIndex_ = value;
  HotGlyphChanged();
}

void TbxBarLargeButton::SetLargeImageIndex(int value) {
  if (value == largeImageIndex_) return;
  largeImageIndex_ = value;
  LargeGlyphChanged();
}

void TbxBarLargeButton::SetSyncImageIndex(bool value) {
  // Noted even when the value equals the current one, since a stored setting must not be overruled
  // by SetImageIndex.
  if (IsLoading()) syncImageIndexLoaded_ = true;
  if (value == syncImageIndex_) return;
  syncImageIndex_ = value;
  if (value) LargeGlyphChanged();
}

void TbxBarLargeButton::SetImageIndex(int value) {
  // An index copied from the large one does not count as stored.
  if (IsLoading() && !synchronizing_) imageIndexLoaded_ = true;
  TbxBarButton::SetImageIndex(value);
  if (synchronizing_) return;
  // An ImageIndex of 5 loaded before any large index also becomes the large index, unless the
  // stream has already switched syncing off.
  if (IsLoading() && largeImageIndex_ == -1 && (syncImageIndex_ || !syncImageIndexLoaded_)) {
    TSynchronizing synchronizing(synchronizing_);
    SetLargeImageIndex(value);
  } else if (!syncImageIndexLoaded_) {
    // At run time this ends syncing. It also does so in loading when a large index of 3 came first
    // and 5 follows: both are kept.
    syncImageIndex_ = false;
  }
}

void TbxBarLargeButton::LargeGlyphChanged() {
  if (!synchronizing_ && syncImageIndex_) {
    if (IsLoading() && imageIndexLoaded_) {
      // The small index came from the stream and is not overwritten: 5 followed by a large index
      // of 7 keeps both and ends syncing.
      syncImageIndex_ = largeImageIndex_ == ImageIndex();
    } else {
      TSynchronizing synchronizing(synchronizing_);
      SetImageIndex(largeImageIndex_);
    }
  }
  if (!IsLoading()) NotifyControls(&TbxBarItemControl::GlyphChanged);
}

void TbxBarLargeButton::HotGlyphChanged() {
  if (!IsLoading()) NotifyControls(&TbxBarItemControl::GlyphChanged);
}

// A sync flag left raised would keep a later SetImageIndex from ending the syncing.
void TbxBarLargeButton::Loaded() { imageIndexLoaded_ = syncImageIndexLoaded_ = false; }

bool TbxBarLargeButton::CanUseAccelerator(const TbxBarItemLink& link) const {
  return TbxBarButton::CanUseAccelerator(link) && (showCaption_ || !link.GetLinks().Owner().Bar);
}
