#pragma once
// The painters' view of a menu window: its background picture, the detach bar, the glyph column
// and band, the item heights, the expand and scroll buttons and the items shown.
#include "bars/window/barpainterview.h"

class TbxBarSubMenuControl;

class TbxMenuPainterView : public TbxBarPainterView {
 public:
  TbxMenuPainterView(const TbxBarSubMenuControl& menu, const TbxBarManager& manager);

  // The menu's picture tiled, or the brush.
  void DrawBackgroundEx(TDC& dc, const TRect& rect, bool withOffset,
                        const TbxBrush& brush) const override;
  bool HasBackgroundBitmap() const override;
  TbxBrush BarBrush() const override;
  bool HasHiddenItems() const override;
  int GlyphColumnWidth() const override;
  int DetachBarHeight() const override;
  int BandWidth() const override;
  bool DetachBarHot() const override;
  int ItemHeight() const override;
  int ExpandHeight() const override;
  bool ShowsExpandButton() const override { return HasHiddenItems(); }
  bool ExpandButtonHot() const override { return MarkState() != 0; }
  bool ScrollsUp() const override;
  bool ScrollsDown() const override;
  int ShownItemCount() const override;
  const TbxPaintedItem* ShownItem(int index) const override;

 private:
  const TbxBarSubMenuControl& menu_;
};
