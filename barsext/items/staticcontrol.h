#pragma once
// The control of a static item: sized by its caption, glyph box, indents and border, never hot
// outside customizing and clicked only with AllowClick; it paints the indents, the glyph and the
// caption. The progress control reserves its bar at the end.
#include "bars/controls/itemcontrol.h"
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
  // Paints what lies inside the indents and the border (`content`) of the item's rectangle.
  virtual void PaintContent(TDC& dc, const TRect& itemRect, const TRect& content,
                            TbxPaintType type);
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
  // The item's Color, or the painter's progress colour for clDefault.
  TColor GetBarColor() const;

 protected:
  int CalcWidth() const override;
  int CalcHeight() const override;
  // The caption part beside the bar, then the bar.
  void PaintContent(TDC& dc, const TRect& itemRect, const TRect& content,
                    TbxPaintType type) override;
};
