// The table wizard's background picture on a page that has no file yet.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>

#include "authoring/table/tableform.h"
#include "platform/files.h"
#include "shellapi/myedit.h"
#include "tests/authoring/authoring_fixture.h"

namespace {

using TableTest = AuthoringTest;

// A page never saved has no folder: the picture is named where it is and copied nowhere, least
// of all into the program's current folder.
TEST_F(TableTest, UserSaidAnUntitledPageCopiesNoPictureIntoTheCurrentFolder) {
  const std::string pictures = testenv::FreshDir("pictures");
  const std::string picture = pictures + "bg.gif";
  ASSERT_TRUE(WriteFileBytes(picture, "GIF89a"));
  const std::string current = testenv::FreshDir("current");
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(files::ToNative(current))));
  TMyEdit page;  // untitled
  shell.activeEditor = &page;
  TTableForm form;
  form.EmptyChk->setChecked(true);  // the style form, which places the picture
  form.BgPicFnEd->setText(QString::fromStdString(picture));
  form.OkBtnClick();
  EXPECT_TRUE(QDir::setCurrent(before));
  shell.activeEditor = nullptr;
  EXPECT_FALSE(FileExists(current + "bg.gif"));
  ASSERT_EQ(shell.tagPairs.size(), 1u);
  EXPECT_NE(shell.tagPairs[0].find("URL(" + picture + ")"), std::string::npos) << shell.tagPairs[0];
}

}  // namespace
