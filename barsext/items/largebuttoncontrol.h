#pragma once
// The control of a large button. On toolbars it sizes itself round its large (or hot) glyph and
// its caption on the glyph's side, and paints both; elsewhere it is a button control.
#include "bars/controls/buttoncontrol.h"

class TbxBarLargeButton;

class TbxBarLargeButtonControl : public TbxBarButtonControl {
  Q_OBJECT

 public:
  using TbxBarButtonControl::TbxBarButtonControl;

  TbxBarLargeButton& LargeButton() const;
  // With a fixed size it repaints in place, otherwise the toolbar re-lays out.
  void GlyphChanged() override;
  int GetArrowWidth() const override;
  int GetHeight() const override;
  int GetWidth() const override;
  void Paint(TDC& dc, const TRect& rect, TbxPaintType type) override;

 private:
  struct TChosenGlyph {
    QImage image;  // null when there is none
    QSize size;    // the image's, else the image list's; empty without either
  };
  // The hot glyph first when hot, else the large one first.
  TChosenGlyph GetLargeImage(bool hot) const;
  bool Rotated() const;
  QSize NaturalSize() const;
};
