// A GIF whose logical screen is larger than its frame: the picture's size is the screen's, in the
// preview and in the inserted element, before and after the preview is clicked to animate.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "authoring/picture/insertimgform.h"
#include "images/animator/gifanimator.h"
#include "images/picture/shownpicture.h"
#include "platform/files/files.h"
#include "tests/images/gif_test_util.h"

TEST(PicturePeerGifScreen, PreviewAndInsertedSizeAreTheLogicalScreens) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::vector<std::uint8_t> pixels(10 * 4, 1);
  QFile file(dir.filePath("framed.gif"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(giftest::Header(40, 30, 0x80) +
             giftest::ColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)}) +
             giftest::ImageBlock(5, 6, 10, 4, 0, giftest::LiteralLzw(pixels, 2)) + ";");
  file.close();

  const QImage shown = pictures::ReadShownPicture(file.fileName()).image;
  ASSERT_EQ(shown.size(), QSize(40, 30));
  EXPECT_EQ(shown.pixel(5, 6), qRgb(255, 255, 255));
  EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);

  TInsertImgForm dialog;
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  dialog.ShowFolder(files::FromNative(dir.path().toStdString()));
  ASSERT_TRUE(dialog.SelectFile("framed.gif"));
  EXPECT_EQ(dialog.Image->pixmap().size(), QSize(40, 30));
  const std::string before = dialog.BuildImgTag("framed.gif");
  EXPECT_NE(before.find("HEIGHT=\"30\" WIDTH=\"40\""), std::string::npos) << before;
  QTest::mouseClick(dialog.Image, Qt::LeftButton, {}, QPoint(1, 1));
  ASSERT_TRUE(dialog.GIFAnimator->Animate());
  EXPECT_EQ(dialog.BuildImgTag("framed.gif"), before);
}
