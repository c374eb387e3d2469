#pragma once
// The control of a static item: sized by its caption, glyph box, indents and border, never hot
// outside customizing and clicked only with AllowClick; it paints the indents, the glyph and the
// caption. The progress control reserves its bar at the end.
#include "bars/itemcontrol.h"
#include "barsext/items/staticmeasures.h"

class TbxBarStaticControl : public TbxBarItemControl {
  Q_OBJECT

 public:
  using TbxBarItemControl::TbxBarItemControl;
  TbxBarStatic& StaticItem() const;

  bool CanClickItem() const override;
  bool CloseSubMenuOnClick() const override { return CanClickItem(); }
  bool CanSelect() const override;
  bool CanCustomizeSelect() const override { return TbxBarItemControl::CanSelect(); }
  void CaptionChanged() override;
  void GlyphChanged() override { UpdateBar(); }
  int GetWidth() const override;
  int GetHeight() const override;
  void Paint(TDC& dc, const TRect& rect, TbxPaintType type) override;

 protected:
  TStaticMeasures Measures() const;
  virtual int CalcWidth() const;
  virtual int CalcHeight() const;
  // Draws the glyph and caption into rect; `self` is false for a progress control's caption part.
  void DrawContent(TDC& dc, const TRect& rect, TbxPaintType type, bool self, TAlignment alignment);
};

class TbxBarProgressControl : public TbxBarStaticControl {
  Q_OBJECT

 public:
  using TbxBarStaticControl::TbxBarStaticControl;
  TbxBarProgressItem& ProgressItem() const;
  // The bar's rectangle in the control's rectangle.
  TRect ProgressRect(const TRect& rect) const;
  void Paint(TDC& dc, const TRect& rect, TbxPaintType type) override;

 protected:
  int CalcWidth() const override;
  int CalcHeight() const override;
};
