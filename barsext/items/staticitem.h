#pragma once
// Static items: a caption and/or glyph with an optional border, fixed size and indents, never
// hot at run time and clicked only with AllowClick; the progress item adds a bar drawn at the
// item's end. Negative sizes and indents are stored as 0; Position stays within Min..Max.
#include "bars/items/item.h"
#include "platform/style/color.h"

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TbxBarStaticBorderStyle { sbsNone, sbsLowered, sbsRaised, sbsEtched, sbsBump };

int StaticBorderWidth(TbxBarStaticBorderStyle style);

class TbxBarStatic : public TbxBarItem {
  Q_OBJECT

 public:
  using TbxBarItem::TbxBarItem;
  const char* ClassName() const override { return "TbxBarStatic"; }

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  bool AllowClick = false;
  TbxBarStaticBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TbxBarStaticBorderStyle value);
  bool ShowCaption() const { return showCaption_; }
  void SetShowCaption(bool value);
  int Width() const { return width_; }
  void SetWidth(int value) { SetSize(width_, value); }
  int Height() const { return height_; }
  void SetHeight(int value) { SetSize(height_, value); }
  int LeftIndent() const { return leftIndent_; }
  void SetLeftIndent(int value) { SetSize(leftIndent_, value); }
  int RightIndent() const { return rightIndent_; }
  void SetRightIndent(int value) { SetSize(rightIndent_, value); }

  bool CanDirectClick() const override { return AllowClick; }
  bool CanUseAccelerator(const TbxBarItemLink&) const override { return false; }

 protected:
  void Relayout();

 private:
  void SetSize(int& field, int value);

  TAlignment alignment_ = taCenter;
  TbxBarStaticBorderStyle borderStyle_ = sbsNone;
  bool showCaption_ = true;
  int width_ = 0;
  int height_ = 0;
  int leftIndent_ = 0;
  int rightIndent_ = 0;
};

class TbxBarProgressItem : public TbxBarStatic {
  Q_OBJECT

 public:
  explicit TbxBarProgressItem(QObject* owner);
  const char* ClassName() const override { return "TbxBarProgressItem"; }

  // clDefault: the painter's progress colour.
  TColor Color() const { return color_; }
  void SetColor(TColor value);
  int Min() const { return min_; }
  void SetMin(int value);
  int Max() const { return max_; }
  void SetMax(int value);
  int Position() const { return position_; }
  void SetPosition(int value);
  bool Smooth() const { return smooth_; }
  void SetSmooth(bool value);
  int Step = 10;

 private:
  void ProgressChanged();

  TColor color_ = clDefault;
  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
  bool smooth_ = false;
};
