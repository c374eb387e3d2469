#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "platform/style/imagelist.h"

namespace {

QImage Filled(int size, QRgb colour) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(colour);
  return image;
}

// A list with a drawing function: every image counted from the start, each drawn once, at its
// first read, and scaled to the list's size as Add scales.
TEST(ImageList, DrawnListDrawsEachImageOnceAtItsFirstRead) {
  std::vector<int> drawn;
  const QRgb colours[] = {qRgba(255, 0, 0, 255), qRgba(0, 0, 255, 100), qRgba(0, 255, 0, 255)};
  TImageList list(8, 8, 3, [&](int index) {
    drawn.push_back(index);
    return Filled(index == 2 ? 16 : 8, colours[index]);  // the last one at another size
  });
  EXPECT_EQ(list.Count(), 3);
  EXPECT_TRUE(list.IsValidIndex(2));
  EXPECT_EQ(list.DrawnCount(), 0);
  EXPECT_TRUE(drawn.empty());

  EXPECT_EQ(list.Image(1).pixel(3, 3), colours[1]);
  EXPECT_EQ(list.Bitmap(1, 0x00FFFFFF).pixel(3, 3), qRgb(255, 255, 255));  // under half opaque
  EXPECT_EQ(list.Image(1).pixel(0, 0), colours[1]);
  EXPECT_EQ(drawn, std::vector<int>{1});
  EXPECT_EQ(list.DrawnCount(), 1);

  EXPECT_EQ(list.Bitmap(2, 0x00FFFFFF).pixel(7, 7), colours[2]);
  EXPECT_EQ(list.Image(2).size(), QSize(8, 8));
  EXPECT_TRUE(list.Image(3).isNull());
  EXPECT_TRUE(list.Image(-1).isNull());
  EXPECT_EQ(drawn, (std::vector<int>{1, 2}));

  // An added image goes after the drawn ones; the first one is still drawn at its read.
  int changes = 0;
  QObject::connect(&list, &TImageList::Changed, [&] { ++changes; });
  EXPECT_EQ(list.Add(Filled(4, colours[0])), 3);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(list.Image(3).size(), QSize(8, 8));
  EXPECT_EQ(list.Image(0).pixel(5, 5), colours[0]);
  EXPECT_EQ(drawn, (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(list.DrawnCount(), 4);
}

}  // namespace
