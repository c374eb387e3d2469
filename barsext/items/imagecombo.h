#pragma once
// A string combo whose entries each carry an image index of an image list (-1: none).
#include <QPointer>
#include <vector>

#include "bars/edititems.h"
#include "platform/imagelist.h"

class TbxBarImageCombo : public TbxBarCustomCombo {
  Q_OBJECT

 public:
  using TbxBarCustomCombo::TbxBarCustomCombo;
  const char* ClassName() const override { return "TbxBarImageCombo"; }

  // -1 for an entry without an image or outside the entries.
  int ImageIndexes(int entry) const;
  void SetImageIndexes(int entry, int imageIndex);
  // Stored indexes, one per entry: missing ones stay -1, extra ones are ignored.
  void ReadImageIndexes(const std::vector<int>& indexes);
  bool ShowText() const { return showText_; }
  void SetShowText(bool value);
  // Not owned; forgotten when the list is destroyed.
  TImageList* Images() const { return images_.data(); }
  void SetImages(TImageList* images);

 private:
  std::vector<int> imageIndexes_;
  bool showText_ = true;
  QPointer<TImageList> images_;
};
