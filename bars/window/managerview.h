#pragma once
// The painters' view of a bar manager: its sizes and switches as the bar windows draw them.
#include "bars/paint/paintviews.h"

class TbxBarManager;

class TbxManagerView : public TbxPaintedManager {
 public:
  explicit TbxManagerView(const TbxBarManager& manager) : manager_(manager) {}

  int ButtonArrowWidth() const override;
  int LargeButtonArrowWidth() const override;
  bool UsesLargeIcons() const override;
  bool ThemesAvailable() const override;
  bool MakesDisabledImagesFaded() const override;
  bool StretchesGlyphs() const override;
  int ImageSize() const override;
  int ButtonWidth() const override;
  int ButtonHeight() const override;
  bool FormActive() const override;
  bool UsesSystemFont() const override;
  bool FlatCloseButton() const override;
  QImage BarBackgroundPicture() const override;

 private:
  const TbxBarManager& manager_;
};
