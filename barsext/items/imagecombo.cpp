#include "barsext/items/imagecombo.h"

int TbxBarImageCombo::ImageIndexes(int entry) const {
  if (entry < 0 || entry >= static_cast<int>(Items().size()) ||
      entry >= static_cast<int>(imageIndexes_.size()))
    return -1;
  return imageIndexes_[entry];
}

void TbxBarImageCombo::SetImageIndexes(int entry, int imageIndex) {
  if (entry < 0 || entry >= static_cast<int>(Items().size())) return;
  if (entry >= static_cast<int>(imageIndexes_.size())) imageIndexes_.resize(entry + 1, -1);
  imageIndexes_[entry] = imageIndex;
  if (entry == ItemIndex()) RepaintLinks();
}

void TbxBarImageCombo::ReadImageIndexes(const std::vector<int>& indexes) {
  imageIndexes_.assign(Items().size(), -1);
  for (size_t i = 0; i < indexes.size() && i < imageIndexes_.size(); ++i)
    imageIndexes_[i] = indexes[i];
}

void TbxBarImageCombo::SetShowText(bool value) {
  showText_ = value;
  RepaintLinks();
}

void TbxBarImageCombo::SetImages(TImageList* images) {
  images_ = images;
  RepaintLinks();
}
