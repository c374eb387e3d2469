// Paths the main window shows are the native form ("/tmp/.../www/index.html"), never the Windows
// form the program keeps them in: the status bar, the project tree's questions and the recent
// menus, whose entries still open what they name.
#include <QAction>
#include <QLabel>
#include <QMenu>

#include "platform/files.h"
#include "platform/wintext.h"
#include "project/programstate.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

class NativePathsTest : public SiteTest {
 protected:
  // Where a file of the fixture site lies on disk.
  static std::string Native(const std::string& winPath) { return files::ToNative(winPath); }
  static std::string Utf8(const QString& text) { return text.toStdString(); }
  static std::string Utf8(const std::string& win) { return wintext::ToUtf8(win); }
};

TEST_F(NativePathsTest, StatusBarShowsThePageFile) {
  for (const std::string& file : {site.index, site.print}) {
    form->OpenDocument(file);
    EXPECT_EQ(Utf8(form->StatusPanel(3)->text()), Native(file));
  }
}

TEST_F(NativePathsTest, TreeQuestionsShowTheFilePlaceAndPath) {
  testenv::Desktop().answers = {desktop::mrYes, desktop::mrNo};
  form->FTreeMenuNode = Node("print.css");
  form->Action("RemoveUnit1")->trigger();
  ASSERT_EQ(testenv::Desktop().shown.size(), 2u);
  EXPECT_EQ(Utf8(testenv::Desktop().shown[0].text), "Удалить файл css/print/print.css?");
  EXPECT_EQ(Utf8(testenv::Desktop().shown[1].text),
            "Удалить с диска файл " + Native(site.print) + "?");
  EXPECT_TRUE(FileExists(site.print));
}

TEST_F(NativePathsTest, RecentMenusShowNativePathsAndOpenWhatTheyName) {
  form->OpenDocument(site.notes);
  QMenu* projects = form->MenuOf("File/Open &Recent Projects");
  QMenu* pages = form->MenuOf("File/Open &Recent Files");
  ASSERT_FALSE(projects->actions().isEmpty());
  ASSERT_FALSE(pages->actions().isEmpty());
  EXPECT_EQ(Utf8(projects->actions().first()->text()), Native(site.project));
  EXPECT_EQ(Utf8(pages->actions().first()->text()), Native(site.notes));

  DropPages(*form);
  pages->actions().first()->trigger();
  ASSERT_EQ(form->PageCount(), 1);
  EXPECT_EQ(form->FindPageByFileName(site.notes), 0);
}

}  // namespace
}  // namespace shelltest
