/*
 * Keeps an image index with each entry of a combo and draws the image beside or instead of the
 * text. The index lives in the entry's object, so SetItemObject and ItemObject carry it and
 * ImageIndexes undoes the offset of 1. MeasureItem and MeasureItemWidth reserve the room that
 * DrawItem fills, so their margins must change together.
 */
#include "barsext/items/imagecombo.h"

#include <algorithm>

#include "barsext/items/imageselectdialog.h"
#include "look/dc.h"
#include "look/drawtextflags.h"

// An entry's value is its image index + 1, so that a new entry has none.
int TbxBarImageCombo::ImageIndexes(int entry) const { return ItemObject(entry) - 1; }

void TbxBarImageCombo::SetImageIndexes(int entry, int imageIndex) {
  if (entry < 0 || entry >= static_cast<int>(Items().size())) return;
  SetItemObject(entry, imageIndex + 1);
  if (entry == ItemIndex()) RepaintLinks();
}

void TbxBarImageCombo::ReadImageIndexes(const std::vector<int>& indexes) {
  // Runs over the entries, not the indexes: three entries given {4, 0} store 5, 1 and 0, which
  // read back as 4, 0 and -1.
  for (int i = 0; i < static_cast<int>(Items().size()); ++i)
    SetItemObject(i, i < static_cast<int>(indexes.size()) ? indexes[i] + 1 : 0);
}

void TbxBarImageCombo::SetShowText(bool value) {
  showText_ = value;
  RepaintLinks();
}

void TbxBarImageCombo::SetImages(TImageList* images) {
  if (images == images_) return;
  // The old list is disconnected before the new one is stored; otherwise its changes would go on
  // refreshing the links.
  disconnect(imagesChanged_);
  images_ = images;
  if (images)
    imagesChanged_ = connect(images, &TImageList::Changed, this, [this] { RefreshLinks(); });
  RefreshLinks();
}

int TbxBarImageCombo::MeasureItem(const QFont& font) const {
  const int height = TbxBarCustomCombo::MeasureItem(font);
  // Images raise the row only when ItemHeight sets no height: 16 pixel images need at least 18.
  return images_ && ItemHeight <= 0 ? std::max(height, images_->Height() + 2) : height;
}

int TbxBarImageCombo::MeasureItemWidth(int index, int textWidth) const {
  if (!images_) return TbxBarCustomCombo::MeasureItemWidth(index, textWidth);
  // A text 50 wide with 16 pixel images gives 52 + 18 = 70, or 18 when the text is hidden.
  return (showText_ ? textWidth + 2 : 0) + images_->Width() + 2;
}

// While the item's editor is shown the text stays where the editor has it.
void TbxBarImageCombo::DrawItem(TDC& dc, const TRect& rect, int index, TColor background,
                                TColor text) const {
  if (!images_) {
    TbxBarCustomCombo::DrawItem(dc, rect, index, background, text);
    return;
  }
  const int width = images_->Width(), height = images_->Height();
  const int left = showText_ ? rect.Left + 1 : rect.Left + (rect.Width() - width) / 2;
  const int top = rect.Top + (rect.Height() - height) / 2;
  const int image = ImageIndexes(index);
  const bool drawn = images_->IsValidIndex(image);
  if (drawn) dc.DrawImage(left, top, images_->Bitmap(image, background));
  if (!showText_) return;
  const bool editing = ShowEditor && GetActiveLink();
  // With rect.Left 0 and images 16 wide the text starts at 19, or at 1 when no image is drawn and
  // no editor is active.
  TRect place{drawn || editing ? left + width + 2 : left, rect.Top, rect.Right, rect.Bottom};
  // An index outside the entries draws the item's own Text, as for a value that is not in the
  // list.
  const bool entry = index >= 0 && index < static_cast<int>(Items().size());
  dc.DrawText(entry ? Items()[index] : Text(), place, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX,
              text);
}

void TbxBarImageCombo::DoClick() {
  TbxBarCustomCombo::DoClick();
  if (OnClick || ReadOnly) return;
  TbxBarImageSelectDialog dialog(*this);
  dialog.Run();
}
