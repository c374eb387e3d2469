#pragma once
// A toolbar button with a large glyph, an optional hot glyph shown while highlighted, a caption
// on any side of the glyph and an optional fixed size. While SyncImageIndex is set the small
// image index follows the large one; assigning ImageIndex at run time ends that. Loading keeps
// both indexes as stored and syncs only what the stream left open.
#include <QImage>

#include "bars/items/button.h"

enum TbxBarGlyphLayout { glLeft, glRight, glTop, glBottom };

class TbxBarLargeButton : public TbxBarButton {
  Q_OBJECT

 public:
  using TbxBarButton::TbxBarButton;
  const char* ClassName() const override { return "TbxBarLargeButton"; }

  bool AutoGrayScale() const { return autoGrayScale_; }
  void SetAutoGrayScale(bool value);
  TbxBarGlyphLayout GlyphLayout() const { return glyphLayout_; }
  void SetGlyphLayout(TbxBarGlyphLayout value);
  int Width() const { return width_; }
  void SetWidth(int value);
  int Height() const { return height_; }
  void SetHeight(int value);
  bool ShowCaption() const { return showCaption_; }
  void SetShowCaption(bool value);
  const QImage& HotGlyph() const { return hotGlyph_; }
  void SetHotGlyph(const QImage& value);
  const QImage& LargeGlyph() const { return largeGlyph_; }
  void SetLargeGlyph(const QImage& value);
  int HotImageIndex() const { return hotImageIndex_; }
  void SetHotImageIndex(int value);
  int LargeImageIndex() const { return largeImageIndex_; }
  void SetLargeImageIndex(int value);
  bool SyncImageIndex() const { return syncImageIndex_; }
  void SetSyncImageIndex(bool value);

  void SetImageIndex(int value) override;
  void Loaded() override;
  // Not on a bar while the caption is hidden.
  bool CanUseAccelerator(const TbxBarItemLink& link) const override;
  bool HasHotImage() const override { return hotImageIndex_ >= 0; }
  bool HasLargeImage() const override { return largeImageIndex_ >= 0; }

 private:
  void LargeGlyphChanged();
  void HotGlyphChanged();
  void LayoutChanged();

  bool autoGrayScale_ = true;
  TbxBarGlyphLayout glyphLayout_ = glTop;
  int width_ = 0;
  int height_ = 0;
  bool showCaption_ = true;
  QImage hotGlyph_;
  QImage largeGlyph_;
  int hotImageIndex_ = -1;
  int largeImageIndex_ = -1;
  bool syncImageIndex_ = true;
  bool synchronizing_ = false;
  bool imageIndexLoaded_ = false;
  bool syncImageIndexLoaded_ = false;
};
