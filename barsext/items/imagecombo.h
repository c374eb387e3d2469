#pragma once
// A string combo whose entries each carry an image index of an image list (-1: none). Entries
// show their image before the text (or alone without ShowText); an entry without a valid image
// shows its text from the image's place. A click without an OnClick handler offers the entries
// in the "Select item" dialog.
#include <QPointer>
#include <vector>

#include "bars/items/edititems.h"
#include "platform/style/imagelist.h"

class TbxBarImageCombo : public TbxBarCustomCombo {
  Q_OBJECT

 public:
  using TbxBarCustomCombo::TbxBarCustomCombo;
  const char* ClassName() const override { return "TbxBarImageCombo"; }

  // -1 for an entry without an image or outside the entries. The indexes follow their entries
  // when the list is sorted.
  int ImageIndexes(int entry) const;
  void SetImageIndexes(int entry, int imageIndex);
  // Stored indexes, one per entry: missing ones stay -1, extra ones are ignored.
  void ReadImageIndexes(const std::vector<int>& indexes);
  bool ShowText() const { return showText_; }
  void SetShowText(bool value);
  // Not owned; forgotten when the list is destroyed. The links re-lay out when it changes.
  TImageList* Images() const { return images_.data(); }
  void SetImages(TImageList* images);

  int MeasureItem(const QFont& font) const override;
  int MeasureItemWidth(int index, int textWidth) const override;
  void DrawItem(TDC& dc, const TRect& rect, int index, TColor background,
                TColor text) const override;

 protected:
  void DoClick() override;

 private:
  bool showText_ = true;
  QPointer<TImageList> images_;
  QMetaObject::Connection imagesChanged_;
};
