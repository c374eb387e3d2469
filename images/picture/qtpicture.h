#pragma once
// A picture of a kind without a class of ours, read and written by Qt's image readers.
#include <QByteArray>
#include <QImage>

#include "images/picture/graphic.h"

namespace pictures {

class TQtPicture : public TGraphic {
 public:
  void LoadFromStream(QIODevice& stream) override;
  // Writes in the format it was read in (PNG when none).
  void SaveToStream(QIODevice& stream) override;
  void Draw(QPainter& painter, const QRect& rect) override;
  bool Empty() const override { return image_.isNull(); }
  int Width() const override { return image_.width(); }
  int Height() const override { return image_.height(); }
  void SetWidth(int width) override;
  void SetHeight(int height) override;
  bool Transparent() const override { return image_.hasAlphaChannel(); }
  const QImage& Image() const { return image_; }

 private:
  QImage image_;
  QByteArray format_;
};

}  // namespace pictures
