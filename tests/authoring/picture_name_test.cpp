// The name the picture dialog proposes for the copy of a picture taken from elsewhere.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>

#include "authoring/picture/insertimgform.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/model/projecthelpers.h"

// A picture named with blanks is proposed under a name the project takes, never one that OK
// then refuses.
TEST(CharactersAsSeenPictureName, ANameWithBlanksIsProposedAsOneTheProjectTakes) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string name = "Моё фото 1.png"_w;
  QImage picture(4, 3, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(dir.filePath(wintext::ToQt(name)), "PNG"));

  TInsertImgForm dialog;
  dialog.ShowFolder(files::FromNative(dir.path().toStdString()));
  ASSERT_TRUE(dialog.SelectFile(name));
  const std::string proposed = wintext::FromQt(dialog.FNEd->text());
  EXPECT_EQ(proposed, "Моё_фото_1"_w);
  EXPECT_TRUE(IsValidFolderName(proposed + ".png"));
}
