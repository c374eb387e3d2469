// Paths the main window shows are the native form ("/tmp/.../www/index.html"), never the Windows
// form the program keeps them in: the status bar, the project tree's questions, the recent
// menus, whose entries still open what they name, and the messages of the main window and the
// authoring dialogs that name a file.
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>

#include "authoring/common/externalfile.h"
#include "authoring/find/advfindform.h"
#include "authoring/imageopt/convertimgform.h"
#include "authoring/newfile/templatecatalog.h"
#include "editor/buffer/lines.h"
#include "editor/control/codeedit.h"
#include "platform/files/files.h"
#include "platform/settings/inifile.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/native_path_rows.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

// Drives the main window and the authoring dialogs on the fixture site and compares what they show
// with the native form of the paths the program keeps. Texts are read where they end up: a status
// panel, list items, the message list, the recorded desktop messages or an exception's text.
// Answers to questions and file dialogs are queued in testenv::Desktop() before the action that
// asks. The last test is a table whose rows each hold a label, a callable that provokes one
// message and returns its text, and the path in the program's form.
class NativePathsTest : public SiteTest {
 protected:
  // Where a file of the fixture site lies on disk.
  static std::string Native(const std::string& winPath) { return files::ToNative(winPath); }
  static std::string Utf8(const QString& text) { return text.toStdString(); }
  // The program's own strings pass through unchanged, so one name serves both kinds of text.
  static std::string Utf8(const std::string& win) { return std::string(win); }
};

TEST_F(NativePathsTest, StatusBarShowsThePageFile) {
  // The second file lies in a subfolder, and opening it must replace the first path on the panel.
  for (const std::string& file : {site.index, site.print}) {
    form->OpenDocument(file);
    EXPECT_EQ(Utf8(form->StatusPanel(3)->text()), Native(file));
  }
}

TEST_F(NativePathsTest, TreeQuestionsShowTheFilePlaceAndPath) {
  // Taken in order: Yes to leaving the project, No to deletion from disk, so the file must still
  // exist at the end.
  testenv::Desktop().answers = {desktop::mrYes, desktop::mrNo};
  form->Tree()->MenuNode = Node("print.css");
  form->Action("RemoveUnit1")->DirectClick();
  ASSERT_EQ(testenv::Desktop().shown.size(), 2u);
  EXPECT_EQ(Utf8(testenv::Desktop().shown[0].text), "Удалить файл css/print/print.css?");
  EXPECT_EQ(Utf8(testenv::Desktop().shown[1].text),
            "Удалить с диска файл " + Native(site.print) + "?");
  EXPECT_TRUE(FileExists(site.print));
}

TEST_F(NativePathsTest, RecentMenusShowNativePathsAndOpenWhatTheyName) {
  form->OpenDocument(site.notes);
  TbxBarListItem* projects = form->Bars().ListOf("RescentProjectItems");
  TbxBarListItem* pages = form->Bars().ListOf("RescentFileItems");
  ASSERT_FALSE(projects->Items().empty());
  ASSERT_FALSE(pages->Items().empty());
  EXPECT_EQ(std::string(projects->Items().front()), Native(site.project));
  EXPECT_EQ(std::string(pages->Items().front()), Native(site.notes));

  // With no pages left, the one counted below can only come from the click on the recent entry.
  DropPages(*form);
  pages->SetItemIndex(0);
  pages->Click();
  ASSERT_EQ(form->PageCount(), 1);
  EXPECT_EQ(form->FindPageByFileName(site.notes), 0);
}

TEST_F(NativePathsTest, MessagesNameFilesInTheNativeForm) {
  const std::string missing = site.dir + "missing\\";  // a folder that is not there
  // The page in front decides where the "file copied beside the page" row puts its copy.
  form->OpenDocument(site.index);
  // Messages pile up over the rows, so only the newest is read. The lambda returns a copy, and
  // back() needs at least one message.
  const auto lastShown = [] { return testenv::Desktop().shown.back().text; };
  testenv::ExpectNativePaths({
      {"text from a file",
       [&] {
         testenv::Desktop().fileAnswers.push_back({missing + "text.txt"});
         form->Commands().Run("InstTextFFM");
         return lastShown();
       },
       missing + "text.txt"},
      {"advanced find hit",
       [&] {
         TAdvFindForm find;
         find.SetRootChecked(0, true);
         find.TypeList->item(11)->setCheckState(Qt::Checked);  // (Все)
         find.FindEd->SetText("eleven");
         find.RunFindReplace(false);
         return wintext::FromQt(form->MessList()->item(form->MessList()->count() - 1)->text());
       },
       site.index},
      {"favourite that cannot be written",
       [&] {
         const std::string favourite = FavoritePath("Blocked");
         // A folder in the file's place makes the write fail even for root, whom file permissions
         // would not stop.
         EXPECT_TRUE(ForceDirectories(favourite));  // a folder where the file goes
         TTemplateEntry entry;
         entry.Caption = "Blocked";
         EXPECT_FALSE(AddFavorite(entry));
         RemoveDir(favourite);
         return lastShown();
       },
       FavoritePath("Blocked")},
      {"file copied beside the page",
       [&] {
         // For css/main.css this gives main.css in the folder of index.html.
         const std::string beside = ExtractFilePath(site.index) + ExtractFileName(site.style);
         EXPECT_TRUE(ForceDirectories(beside));  // a folder where the copy goes
         std::string reference;
         EXPECT_FALSE(ExternalReference(site.style, true, true, true, reference));
         RemoveDir(beside);
         return lastShown();
       },
       ExtractFilePath(site.index) + ExtractFileName(site.style)},
      {"picture to optimize",
       [&] {
         TConvertImgForm optimizer;
         optimizer.FSourcePath = missing + "photo.jpg";
         EXPECT_FALSE(optimizer.FormActivate());
         return lastShown();
       },
       missing + "photo.jpg"},
      {"settings file",
       [&] {
         // A folder stands in for the settings file. Whichever step throws supplies the text;
         // without an exception the row returns an empty string, which holds no path.
         try {
           TMemIniFile ini(site.dir);
           ini.WriteString("a", "b", "c");
           ini.UpdateFile();
         } catch (const EIniFileError& error) {
           return std::string(error.what());
         }
         return std::string();
       },
       site.dir},
      {"page text file",
       [&] {
         try {
           TCodeEditStringList().LoadFromFile(missing + "page.html");
         } catch (const EFOpenError& error) {
           // Copied because what() points into the exception, which ends with the handler.
           return std::string(error.what());
         }
         return std::string();
       },
       missing + "page.html"},
  });
}

}  // namespace
}  // namespace shelltest
