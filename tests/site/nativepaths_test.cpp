// Paths the site dialogs show and take are the native form ("/tmp/.../site"): the new project
// wizard's folder and project file, the upload list and the upload progress window, and the path
// boxes of the project, root and Options dialogs.
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "platform/files.h"
#include "platform/wintext.h"
#include "project/programstate.h"
#include "site/ftp/ftpwork.h"
#include "site/newroot/newrootform.h"
#include "site/options/addappform.h"
#include "site/projprop/projpropform.h"
#include "site/wizard/ftpwizform.h"
#include "tests/site/newproject_fixture.h"
#include "tests/site/options_fixture.h"
#include "tests/site/site_fixture.h"
#include "tests/support/ftp_test_server.h"

namespace {

std::string Utf8(const std::string& win) { return wintext::ToUtf8(win); }

class NativePathsWizardTest : public NewProjectTest {
 protected:
  // The messages the wizard showed as errors.
  static std::vector<std::string> Errors() {
    std::vector<std::string> errors;
    for (const testenv::ShownMessage& shown : testenv::Desktop().shown)
      if (shown.icon == desktop::Icon::Error) errors.push_back(Utf8(shown.text));
    return errors;
  }
};

TEST_F(NativePathsWizardTest, TheDefaultProjectFolderIsInTheHomeFolder) {
  const std::string home = QDir::homePath().toStdString();
  QDir(QString::fromStdString(home + "/MySite")).removeRecursively();
  TNewProjForm wizard;
  EXPECT_EQ(wizard.DirEd->text().toStdString(), home + "/MySite");
  EXPECT_EQ(wizard.FilenameEd->text().toStdString(), home + "/MySite/project1.bpj");

  EXPECT_EQ(NextUntilDone(wizard), -1);
  ASSERT_FALSE(testenv::Desktop().shown.empty());
  EXPECT_EQ(Utf8(testenv::Desktop().shown[0].text), "Создать директорию " + home + "/MySite?");
  EXPECT_EQ(files::ToNative(wizard.WrittenFile()), home + "/MySite/project1.bpj");
  EXPECT_TRUE(FileExists(wizard.WrittenFile()));
}

TEST_F(NativePathsWizardTest, TypedNativePathsNameTheFolderAndTheProjectFile) {
  const std::string dir = testenv::FreshDir("typed");
  const std::string native = files::ToNative(dir) + "site";
  TNewProjForm wizard;
  wizard.DirEd->setText(QString::fromStdString(native));
  wizard.FilenameEd->setText(QString::fromStdString(native + "/site.bpj"));
  // Page 0 keeps the typed form.
  wizard.NextBtnClick();
  EXPECT_EQ(wizard.PageIndex(), 1);
  EXPECT_EQ(wizard.FilenameEd->text().toStdString(), native + "/site.bpj");

  EXPECT_EQ(NextUntilDone(wizard), -1);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
  EXPECT_EQ(wizard.WrittenFile(), dir + "site\\site.bpj");
  auto project = Load(wizard.WrittenFile());
  ASSERT_EQ(project->NumRoots(), 2);
  EXPECT_EQ(project->RootDir, dir + "site\\");
  EXPECT_EQ(project->Roots[0]->FullFolder, dir + "site\\MainRoot");
}

TEST_F(NativePathsWizardTest, AProjectFileThatCannotBeWrittenIsRefusedBeforeAnythingIsMade) {
  const std::string dir = testenv::FreshDir("blocked");
  const std::string native = files::ToNative(ExcludeTrailingBackslash(dir));
  const std::string blocker = dir + "site.bpj";  // a folder where the file goes
  ASSERT_TRUE(ForceDirectories(blocker));
  const auto onlyTheBlocker = [&] {
    const auto entries = ListDirectory(dir);
    return entries.size() == 1 && entries[0].Name == "site.bpj" && fileWizardJobs.empty();
  };
  TNewProjForm wizard;
  wizard.DirEd->setText(QString::fromStdString(native));
  wizard.FilenameEd->setText("site.bpj");
  EXPECT_EQ(NextUntilDone(wizard), 0);
  EXPECT_EQ(Errors(), std::vector<std::string>{"Невозможно записать файл " + native + "/site.bpj"});
  EXPECT_TRUE(onlyTheBlocker());

  // Blocked again after the first page, the project file stops Finish before any copy.
  ASSERT_TRUE(RemoveDir(blocker));
  ASSERT_EQ(NextUntilDone(wizard, 3), 3);
  ASSERT_TRUE(ForceDirectories(blocker));
  testenv::Desktop().Clear();
  wizard.NextBtnClick();
  EXPECT_NE(wizard.result(), QDialog::Accepted);
  EXPECT_EQ(Errors(), std::vector<std::string>{"Невозможно записать файл " + native + "/site.bpj"});
  EXPECT_TRUE(onlyTheBlocker());
  EXPECT_EQ(Program().CurrentProject, nullptr);
}

TEST_F(NativePathsWizardTest, TheFolderButtonShowsTheChosenFolder) {
  const std::string dir = testenv::FreshDir("chosen");
  TNewProjForm wizard;
  wizard.DirEd->setText(QString::fromStdString(files::ToNative(dir)));
  testenv::Desktop().folderAnswers.push_back(dir + "site");
  wizard.findChild<QPushButton*>("DirBtn")->click();
  ASSERT_EQ(testenv::Desktop().folderStarts.size(), 1u);
  EXPECT_EQ(IncludeTrailingBackslash(testenv::Desktop().folderStarts[0]), dir);
  EXPECT_EQ(wizard.DirEd->text().toStdString(), files::ToNative(dir) + "site");
  EXPECT_EQ(wizard.FilenameEd->text().toStdString(), files::ToNative(dir) + "site/untitled.bpj");
}

// A project with the roots "www" and the template root "tpl", which holds head.htm.
class NativePathsProjectTest : public NewProjectTest {
 protected:
  void SetUp() override {
    NewProjectTest::SetUp();
    folder = testenv::FreshDir("paths-project");
    project = std::make_unique<TProject>("Site", "", folder + "site.bpj", "", true);
    project->SetRootDir(folder);
    project->Decoration.HeadIns = "head.htm";
    Program().CurrentProject = project.get();
    for (const char* alias : {"www", "tpl"}) {
      auto root = std::make_unique<TProjectRoot>();
      root->RootAlias = root->RootDir = alias;
      ForceDirectories(project->AddRoot(std::move(root), true)->FullFolder);
    }
    project->TemplateRootId = 1;
    ASSERT_TRUE(WriteFileBytes(folder + "tpl\\head.htm", "<meta>"));
  }
  void TearDown() override {
    project.reset();
    NewProjectTest::TearDown();
  }
  std::string folder;
  std::unique_ptr<TProject> project;
};

TEST_F(NativePathsProjectTest, InsertFileBoxesShowAndTakeNativePaths) {
  // The project dialog takes a typed native path and copies the file into the template root.
  const std::string body = folder + "body.htm";
  ASSERT_TRUE(WriteFileBytes(body, "<body>"));
  TProjPropForm properties;
  properties.BodyChk->setChecked(true);
  properties.BodyEd->setText(QString::fromStdString(files::ToNative(body)));
  properties.OkBtnClick();
  EXPECT_EQ(project->Decoration.BodyIns, "body.htm");
  EXPECT_EQ(testenv::Slurp(folder + "tpl\\body.htm"), "<body>");

  // A new root shows the project's insert files as native paths and keeps their names.
  TNewRootForm root(nullptr);
  root.show();
  EXPECT_EQ(root.HeadEd->text().toStdString(), files::ToNative(folder + "tpl\\head.htm"));
  EXPECT_EQ(root.BodyEd->text().toStdString(), files::ToNative(folder + "tpl\\body.htm"));
  root.NextBtnClick();
  root.NextBtnClick();
  ASSERT_EQ(root.result(), QDialog::Accepted);
  EXPECT_EQ(root.Root()->Decoration.HeadIns, "head.htm");
  EXPECT_EQ(root.Root()->Decoration.BodyIns, "body.htm");
}

class NativePathsOptionsTest : public OptionsTest {};

TEST_F(NativePathsOptionsTest, FolderAndProgramBoxesShowAndTakeNativePaths) {
  const std::string prefs = testenv::FreshDir("paths-prefs");
  const std::string native = files::ToNative(prefs);  // with its trailing "/"
  user->PrefFolder = prefs;
  sys->LocalBaseDir = prefs + "www\\";
  form->FormShow();
  EXPECT_EQ(form->UserPrefFolderEd->text().toStdString(), native);
  EXPECT_EQ(form->LocalDirEd->text().toStdString(), native + "www/");

  // The folder button opens on the box's folder and shows the chosen one.
  testenv::Desktop().folderAnswers.push_back(prefs + "chosen");
  form->SpeedButton1Click();
  EXPECT_EQ(testenv::Desktop().folderStarts, std::vector<std::string>{prefs});
  EXPECT_EQ(form->UserPrefFolderEd->text().toStdString(), native + "chosen/");
  form->LocalDirEd->setText(QString::fromStdString(native + "typed"));
  form->ApplyBtnClick();
  EXPECT_EQ(user->PrefFolder, prefs + "chosen\\");
  EXPECT_EQ(sys->LocalBaseDir, prefs + "typed");

  // A program of the run-with lists, browsed and typed.
  TAddAppForm app;
  testenv::Desktop().fileAnswers.push_back({prefs + "bin\\viewer"});
  app.SpeedButton1Click();
  EXPECT_EQ(app.PathEd->text().toStdString(), native + "bin/viewer");
  EXPECT_EQ(app.DirEd->text().toStdString(), native + "bin/");
  app.PathEd->setText(QString::fromStdString(native + "bin/other"));
  EXPECT_EQ(app.Entry().Path, prefs + "bin\\other");
  EXPECT_EQ(app.Entry().Folder, prefs + "bin\\");
}

class NativePathsUploadTest : public SiteTest {};

TEST_F(NativePathsUploadTest, TheUploadListShowsEachFilePlace) {
  MakeSite();
  root->Uploaded = true;
  project->LastFTP = 0;
  AddFile("", "", "index.html", "<p>index</p>\r\n");
  AddFile("docs", "img", "pic.png", PictureBytes(300), 12);
  TFTPWizForm wizard;
  wizard.RefreshBtnClick();
  auto* list = wizard.findChild<QTreeWidget*>("ListV");
  std::vector<std::string> places;
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    places.push_back(list->topLevelItem(i)->text(0).toStdString());
  std::sort(places.begin(), places.end());
  EXPECT_EQ(places, (std::vector<std::string>{"[WWW]/", "[WWW]/docs/img"}));
}

TEST_F(NativePathsUploadTest, TheProgressWindowShowsTheFileBeingSent) {
  testenv::FtpTestServer server;
  ASSERT_TRUE(server.Started());
  MakeSite();
  TUnit& page = AddFile("docs", "", "a.html", "<p>a</p>\r\n");
  TFTPWorkForm work;
  work.FInfo.FTPServer = "127.0.0.1";
  work.FInfo.FTPport = server.Port();
  work.FInfo.FTPuser = "user";
  work.FInfo.FTPpass = "pass";
  work.ConnectTimeoutMs = 3000;
  work.IdleTimeoutMs = 3000;
  work.FRootAlias = root->RootAlias;
  work.SetTotal(double(FileSizeOf(page.FullPath)));
  work.ConnectSite();
  work.FFileName = page.FullPath;
  work.UploadUnit(page, root->FTP, root->Decoration);
  work.FinishFTPWork();
  const std::string shown = work.findChild<QLabel*>("CurrentLbl")->text().toStdString();
  EXPECT_EQ(shown.substr(0, shown.find(": ")), NativeRoot() + "/docs/a.html");
}

}  // namespace
