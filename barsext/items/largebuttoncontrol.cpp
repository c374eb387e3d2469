/*
 * Measures and paints a large button on toolbars and falls back to the plain button control
 * elsewhere. GetLargeImage chooses the image for both jobs: NaturalSize feeds its size to GetWidth
 * and GetHeight, and Paint asks again with the highlight state. Measuring uses the normal image,
 * so highlighting does not resize the button.
 */
#include "barsext/items/largebuttoncontrol.h"

#include "bars/items/itemnames.h"
#include "barsext/items/largebutton.h"
#include "barsext/items/largebuttonmeasures.h"
#include "platform/style/imagelist.h"

TbxBarLargeButton& TbxBarLargeButtonControl::LargeButton() const {
  return static_cast<TbxBarLargeButton&>(*Item());
}

void TbxBarLargeButtonControl::GlyphChanged() {
  // With both sides fixed a new glyph cannot change the size and a repaint is enough; if either is
  // 0 the bar has to be updated.
  if (LargeButton().Width() && LargeButton().Height())
    Repaint();
  else
    UpdateBar();
}

int TbxBarLargeButtonControl::GetArrowWidth() const {
  if (!Parent().IsToolbar()) return TbxBarButtonControl::GetArrowWidth();
  return GetPainter().GetLargeButtonArrowWidth(Bar().Manager());
}

// Tries the hot or the large candidate first, as asked, and then the other one. With no image at
// all it returns the size of a list's images, the large list before the hot one, so that measuring
// still reserves a place.
TbxBarLargeButtonControl::TChosenGlyph TbxBarLargeButtonControl::GetLargeImage(bool hot) const {
  const TbxBarLargeButton& button = LargeButton();
  TImageList* hotList = GetHotImages();
  TImageList* largeList = GetLargeImages();
  const auto candidate = [](const QImage& glyph, TImageList* list, int index) {
    // The item's own glyph wins over an index, and an index outside the list counts as no image.
    if (!glyph.isNull()) return glyph;
    return list && list->IsValidIndex(index) ? list->Image(index) : QImage();
  };
  const QImage hotImage = candidate(button.HotGlyph(), hotList, button.HotImageIndex());
  const QImage largeImage = candidate(button.LargeGlyph(), largeList, button.LargeImageIndex());
  const QImage& first = hot ? hotImage : largeImage;
  const QImage& second = hot ? largeImage : hotImage;
  const QImage& image = first.isNull() ? second : first;
  if (!image.isNull()) return {image, image.size()};
  if (TImageList* list = largeList ? largeList : hotList)
    return {{}, QSize(list->Width(), list->Height())};
  return {};
}

bool TbxBarLargeButtonControl::Rotated() const {
  // A button without a caption has nothing to turn, so it is measured upright on a rotated bar
  // too.
  return Parent().IsRotated() && LargeButton().ShowCaption();
}

QSize TbxBarLargeButtonControl::NaturalSize() const {
  TLargeButtonMeasures m;
  m.glyph = GetLargeImage(false).size;
  m.captionWidth = CaptionWidth();
  m.textHeight = Parent().TextHeight();
  m.rotated = Rotated();
  return LargeButtonNaturalSize(LargeButton(), m);
}

int TbxBarLargeButtonControl::GetHeight() const {
  if (!Parent().IsToolbar()) return TbxBarButtonControl::GetHeight();
  return NaturalSize().height();
}

int TbxBarLargeButtonControl::GetWidth() const {
  if (!Parent().IsToolbar()) return TbxBarButtonControl::GetWidth();
  // Added to the natural width because Paint cuts the arrow out of the button's own rectangle.
  const int arrow = Button().ButtonStyle() == bsDropDown ? GetArrowWidth() : 0;
  return NaturalSize().width() + arrow;
}

void TbxBarLargeButtonControl::Paint(TDC& dc, const TRect& rect, TbxPaintType type) {
  if (type == ptMenu || !Parent().IsToolbar()) {
    TbxBarButtonControl::Paint(dc, rect, type);
    return;
  }
  if (rect.IsEmpty()) return;
  const TbxBarLargeButton& button = LargeButton();
  // The lowered frame comes first, and the arrow and content share what it leaves.
  TRect face = button.Lowered() ? GetPainter().DrawLoweredFrame(dc, rect) : rect;
  TRect arrow;
  const bool split = button.ButtonStyle() == bsDropDown;
  if (split) {
    // A face from 0 to 60 with an arrow 12 wide leaves 0 to 48 for the glyph and caption.
    arrow = {face.Right - GetArrowWidth(), face.Top, face.Right, face.Bottom};
    face.Right = arrow.Left;
  }
  const bool selected = IsHighlighted();
  TbxGlyphState state;
  state.Selected = selected;
  // The mouse presses the face only while it is held on a highlighted button, off the arrow and
  // with no menu dropped. Pressed() counts for styles other than bsChecked.
  state.Pressed = (selected && Parent().CanClickControl(*this) && IsMouseDown() &&
                   !IsMouseOnArrow() && !Dropped()) ||
                  (Pressed() && button.ButtonStyle() != bsChecked);
  state.Down = button.Down() || IsDropDownMenuAttached();
  const TRect content =
      GetPainter().ShiftPressedButtonContent(face.Inflated(-1, -1), button.Down(), state.Pressed);

  const TChosenGlyph glyph = GetLargeImage(selected);
  state.NoGlyph = glyph.image.isNull();
  // Grey is for an enabled button at rest; highlighting brings the colours back.
  state.GrayScale = !selected && GetEnabled() && button.AutoGrayScale();
  // Without an image a 20 by 20 place stands in, so that the caption still has a rectangle to be
  // laid out against.
  const QSize size = state.NoGlyph ? QSize(20, 20) : glyph.size;
  const bool rotated = type == ptVertical;
  const QPoint at =
      LargeButtonGlyphPos(button.GlyphLayout(), button.ShowCaption(), rotated, content, size);
  const TRect image = Bounds(at.x(), at.y(), size.width(), size.height());
  // Drawn before the caption, which goes on top of the face.
  GetPainter().DrawGlyphEx(*this, dc, face, image, type, glyph.image, state);

  if (button.ShowCaption()) {
    int alignment = 0;
    const TRect text =
        LargeButtonCaptionRect(button.GlyphLayout(), rotated, content, image, alignment);
    DrawCaption(dc, text, GetCaption(), alignment,
                GetPainter().HighlightsBarButtonCaption(*this, state), rotated);
  }
  // The arrow gets the same selected and pressed states as the face, so both parts of a split
  // button look alike.
  if (split) DrawArrowPart(dc, arrow, type, selected, state.Pressed);
}
