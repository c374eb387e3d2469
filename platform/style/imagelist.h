#pragma once
// A list of images of one size, taken by index. Images of another size are scaled on Add.
// Changed is emitted after every change of the list. A list made with a drawing function holds
// its images from the start but draws each one only when it is first read (Image, Bitmap).
#include <QImage>
#include <QObject>
#include <functional>
#include <vector>

#include "platform/style/color.h"

class TImageList : public QObject {
  Q_OBJECT

 public:
  explicit TImageList(int width = 16, int height = 16, QObject* parent = nullptr);
  // count images; image index comes from draw(index) at its first read.
  TImageList(int width, int height, int count, std::function<QImage(int)> draw,
             QObject* parent = nullptr);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Count() const { return static_cast<int>(images_.size()); }
  bool IsValidIndex(int index) const { return index >= 0 && index < Count(); }
  // How many images have been drawn so far (all of a list without a drawing function).
  int DrawnCount() const;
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
  QImage Sized(const QImage& image) const;
  // The image at a valid index, drawn first when it is still due.
  const QImage& At(int index) const;

  int width_;
  int height_;
  std::function<QImage(int)> draw_;
  mutable std::vector<QImage> images_;
  mutable std::vector<bool> due_;  // by index: not drawn yet
};
