/*
 * Sizes and paints a static item and, derived from it, a progress item. Measures gathers what the
 * bar window, the manager and the glyph tell, and the functions of staticmeasures turn that into
 * natural sizes. Paint peels the indents and the border off the rectangle and hands the rest to
 * the virtual PaintContent, where a progress control adds its bar to the caption part. The
 * progress control computes its bar's place afresh on painting, so a repaint suffices while the
 * control's own size holds.
 */
#include "barsext/items/staticcontrol.h"

#include "bars/controls/itemcontrolparent.h"
#include "bars/items/itemnames.h"
#include "bars/model/manager.h"
#include "look/drawtextflags.h"

TbxBarStatic& TbxBarStaticControl::StaticItem() const {
  // The cast is unchecked: the control must have been made for a TbxBarStatic or a class derived
  // from it.
  return static_cast<TbxBarStatic&>(*Item());
}

bool TbxBarStaticControl::CanClickItem() const { return StaticItem().AllowClick; }

bool TbxBarStaticControl::CanSelect() const {
  // Selection is what makes a control hot, so it is refused outside customizing. CanClickItem is
  // decided separately, so an item with AllowClick takes clicks without lighting up.
  return TbxBarItemControl::CanSelect() && IsCustomizing();
}

void TbxBarStaticControl::CaptionChanged() {
  // With a fixed Width the caption does not enter the natural width, so painting again is enough.
  // With Width 0 the base class handles the change, since the control may need another size.
  if (StaticItem().Width() != 0)
    Repaint();
  else
    TbxBarItemControl::CaptionChanged();
}

TStaticMeasures TbxBarStaticControl::Measures() const {
  TStaticMeasures m;
  m.captionWidth = CaptionWidth();
  m.buttonWidth = Bar().Manager().ButtonWidth();
  m.buttonHeight = Bar().Manager().ButtonHeight();
  m.textSize = Parent().TextHeight();
  m.inMenu = Parent().IsMenu();
  m.rotated = Parent().IsRotated();
  m.hasImage = HasImage();
  // A progress control without image and caption reserves no empty glyph box. The test is on the
  // object's real class, so classes derived from the progress control count too.
  m.omitsImageSpace = qobject_cast<const TbxBarProgressControl*>(this) != nullptr;
  return m;
}

int TbxBarStaticControl::CalcWidth() const { return StaticNaturalWidth(StaticItem(), Measures()); }

int TbxBarStaticControl::CalcHeight() const {
  return StaticNaturalHeight(StaticItem(), Measures());
}

int TbxBarStaticControl::GetWidth() const {
  // CalcWidth measures along the text and CalcHeight across it, so a rotated bar swaps them: a
  // caption part 68 long and 13 high gives a control 13 wide and 68 high.
  return Parent().IsRotated() ? CalcHeight() : CalcWidth();
}

int TbxBarStaticControl::GetHeight() const {
  return Parent().IsRotated() ? CalcWidth() : CalcHeight();
}

void TbxBarStaticControl::Paint(TDC& dc, const TRect& rect, TbxPaintType type) {
  if (rect.IsEmpty()) return;
  TRect content = rect;
  const TbxBarStatic& item = StaticItem();
  const bool vertical = type == ptVertical;
  // Indents lie outside the border and are filled with the bar's brush. They run along the text,
  // so on a vertical bar they are cut from the top and bottom. With indents 5 and 3, a rectangle
  // from 0 to 100 leaves 5 to 97 for the border.
  if (item.LeftIndent() > 0) {
    TRect strip = content;
    (vertical ? strip.Bottom : strip.Right) =
        (vertical ? strip.Top : strip.Left) + item.LeftIndent();
    GetPainter().DrawItemBackground(*this, dc, strip, Bar().BarBrush(), false);
    (vertical ? content.Top : content.Left) += item.LeftIndent();
  }
  if (item.RightIndent() > 0) {
    TRect strip = content;
    (vertical ? strip.Top : strip.Left) =
        (vertical ? strip.Bottom : strip.Right) - item.RightIndent();
    GetPainter().DrawItemBackground(*this, dc, strip, Bar().BarBrush(), false);
    (vertical ? content.Bottom : content.Right) -= item.RightIndent();
  }
  content = GetPainter().DrawStaticBorder(*this, dc, content, StaticBorderWidth(item.BorderStyle()),
                                          item.BorderStyle());
  PaintContent(dc, rect, content, type);
}

void TbxBarStaticControl::PaintContent(TDC& dc, const TRect&, const TRect& content,
                                       TbxPaintType type) {
  DrawContent(dc, content, type, true, StaticItem().Alignment());
}

void TbxBarStaticControl::DrawContent(TDC& dc, const TRect& rect, TbxPaintType type, bool self,
                                      TAlignment alignment) {
  const TbxBarStatic& item = StaticItem();
  const bool vertical = type == ptVertical;
  TRect caption = rect;
  int indent;
  if (HasImage()) {
    TRect glyph = rect;
    // In a menu the glyph gets a square as wide as the row is high; a progress control (self
    // false) keeps that square even without a caption. A static item without caption falls to the
    // last branch, where the glyph has the whole rectangle.
    if (type == ptMenu && !(self && !item.ShowCaption())) {
      glyph.Right = glyph.Left + rect.Height();
      caption.Left = glyph.Right;
    } else if (type != ptMenu && item.ShowCaption()) {
      // The box is one manager button long in the text's direction. With a button width of 23, a
      // rectangle from 0 to 120 splits into glyph 0 to 23 and caption 23 to 120, and a
      // left-justified text starts at 25.
      const int box = vertical ? Bar().Manager().ButtonHeight() : Bar().Manager().ButtonWidth();
      (vertical ? glyph.Bottom : glyph.Right) = (vertical ? glyph.Top : glyph.Left) + box;
      (vertical ? caption.Top : caption.Left) = vertical ? glyph.Bottom : glyph.Right;
    } else {
      caption = {};
    }
    if (!caption.IsEmpty())
      GetPainter().DrawItemBackground(*this, dc, caption, Bar().BarBrush(), false);
    TbxGlyphState state;
    state.Static = true;
    DrawGlyph(dc, glyph, nullptr, type, false, state);
    indent = 2;
  } else {
    GetPainter().DrawItemBackground(*this, dc, rect, Bar().BarBrush(), false);
    // A quarter of the text height at either end makes up the half that CaptionPartWidth reserves;
    // beside a glyph, the 2 above is likewise half of its 4.
    indent = Parent().TextHeight() / 4;
  }
  if (!item.ShowCaption() || caption.IsEmpty()) return;
  // A centred caption uses the full rectangle, since an indent on one side would shift its middle.
  if (!(self && alignment == taCenter)) {
    if (alignment == taLeftJustify)
      (vertical ? caption.Top : caption.Left) += indent;
    else
      (vertical ? caption.Bottom : caption.Right) -= indent;
  }
  const int flags = alignment == taLeftJustify ? DT_LEFT
                    : alignment == taCenter    ? DT_CENTER
                                               : DT_RIGHT;
  DrawCaption(dc, caption, GetCaption(), flags, false, vertical);
}

TbxBarProgressItem& TbxBarProgressControl::ProgressItem() const {
  return static_cast<TbxBarProgressItem&>(*Item());
}

int TbxBarProgressControl::CalcWidth() const {
  return ProgressNaturalWidth(ProgressItem(), Measures(), GetPainter().GetProgressBarIndent(*this));
}

int TbxBarProgressControl::CalcHeight() const {
  return ProgressNaturalHeight(ProgressItem(), Measures(), GetPainter().GetProgressBarMargin());
}

TRect TbxBarProgressControl::ProgressRect(const TRect& rect) const {
  const TStaticMeasures m = Measures();
  const bool client = GetAlign() == iaClient;
  // The length is taken along the bar: the rectangle's height when rotated outside a menu, else
  // its width. ProgressBarLength uses it just for a client-aligned item with Width 0.
  const int linkLength = m.inMenu || !m.rotated ? rect.Width() : rect.Height();
  const int length = ProgressBarLength(ProgressItem(), m, client, linkLength);
  return ProgressBarRect(ProgressItem(), m, rect, length, GetPainter().GetProgressBarIndent(*this));
}

TColor TbxBarProgressControl::GetBarColor() const {
  const TColor color = ProgressItem().Color();
  return color == clDefault ? GetPainter().GetProgressBarColor() : ColorToRGB(color);
}

void TbxBarProgressControl::PaintContent(TDC& dc, const TRect& itemRect, const TRect& content,
                                         TbxPaintType type) {
  const TbxBarItemControlPainter& painter = GetPainter();
  const TbxBarProgressItem& item = ProgressItem();
  const bool vertical = type == ptVertical;
  // The bar is placed from the whole item rectangle, not from content, because ProgressBarRect
  // takes off the border and the right indent itself.
  const TRect bar = ProgressRect(itemRect);
  const int indent = painter.GetProgressBarIndent(*this);
  dc.SaveClip();
  // With the bar's area clipped out, the backgrounds and the caption cannot paint over it. The
  // clip must be restored before DrawProgressBar, or the bar itself would be cut away.
  dc.ExcludeClip(bar);
  TRect rest = content;
  if (indent > 0) {
    TRect strip = content;
    (vertical ? strip.Bottom : strip.Right) = (vertical ? strip.Top : strip.Left) + indent;
    painter.DrawItemBackground(*this, dc, strip, Bar().BarBrush(), false);
    (vertical ? rest.Top : rest.Left) += indent;
  }
  // The caption part is left-justified whatever the item's Alignment, because the bar takes the
  // far end.
  DrawContent(dc, rest, type, false, taLeftJustify);
  dc.RestoreClip();
  TbxProgressBar progress;
  progress.Color = GetBarColor();
  progress.Vertical = vertical;
  progress.Solid = item.Smooth();
  progress.Position = item.Position();
  progress.Min = item.Min();
  progress.Max = item.Max();
  painter.DrawProgressBar(*this, dc, bar, progress);
}
