#pragma once
// A list of images of one size, taken by index. Images of another size are scaled on Add.
// Changed is emitted after every change of the list.
#include <QImage>
#include <QObject>
#include <vector>

#include "platform/color.h"

class TImageList : public QObject {
  Q_OBJECT

 public:
  explicit TImageList(int width = 16, int height = 16, QObject* parent = nullptr);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Count() const { return static_cast<int>(images_.size()); }
  bool IsValidIndex(int index) const { return index >= 0 && index < Count(); }
  // Returns the new image's index.
  int Add(const QImage& image);
  // Null for an index outside the list.
  QImage Image(int index) const;
  // The image drawn over a fill of background: pixels at least half opaque show their own
  // colour, the others the background. Null for an index outside the list.
  QImage Bitmap(int index, TColor background) const;

 signals:
  void Changed();

 private:
  int width_;
  int height_;
  std::vector<QImage> images_;
};
