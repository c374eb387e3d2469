// Paths the site dialogs show and take are the native form ("/tmp/.../site"): the new project
// wizard's folder, project file, insert and frame files, the upload list and the upload progress
// window, the path boxes of the project, root and Options dialogs, and the messages that name a
// file.
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "controls/browsedir/browsedirectoryform.h"
#include "controls/shelltree.h"
#include "platform/files/files.h"
#include "platform/files/openedfile.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "shellapi/myedit.h"
#include "site/decor/decorpage.h"
#include "site/doctor/doctorform.h"
#include "site/ftp/ftpwork.h"
#include "site/ftp/preparedupload.h"
#include "site/newproject/wizardparts.h"
#include "site/newroot/newrootform.h"
#include "site/openweb/urlfetch.h"
#include "site/options/addappform.h"
#include "site/projprop/projpropform.h"
#include "site/sitemap/sitemapform.h"
#include "site/wizard/ftpwizform.h"
#include "tests/site/newproject_fixture.h"
#include "tests/site/options_fixture.h"
#include "tests/site/site_fixture.h"
#include "tests/support/ftp_test_server.h"
#include "tests/support/native_path_rows.h"

namespace {

// Returns the bytes unchanged, so the messages are compared directly with the UTF-8 literals of
// this source.
std::string Utf8(const std::string& win) { return std::string(win); }

// Answers the next folder-browse dialog: notes the folder it opened on and chooses `folder`.
void AnswerBrowse(const std::string& folder, std::string& openedOn) {
  // The closure runs later, while the dialog is open. It therefore holds its own copy of folder
  // but writes through the caller's openedOn, which must still exist at the click. The path has to
  // be read before SetPath replaces it. The cast is unchecked, so queue this answer just before
  // the button that opens a browse dialog.
  testenv::Desktop().modalAnswers.push_back([folder, &openedOn](QDialog& d) {
    auto& form = static_cast<TBrowseDirectoryForm&>(d);
    openedOn = form.Tree->GetPath();
    form.Tree->SetPath(folder);
    form.OkBtn->click();
    return form.result();
  });
}

// Runs the wizard with typed, browsed and default paths. Boxes and messages are compared in the
// native form, while WrittenFile and the loaded project are compared in the backslash form.
class NativePathsWizardTest : public NewProjectTest {
 protected:
  // The messages the wizard showed as errors.
  static std::vector<std::string> Errors() {
    std::vector<std::string> errors;
    // The shown list also holds the questions, so the icon is what separates a refusal from them.
    for (const testenv::ShownMessage& shown : testenv::Desktop().shown)
      if (shown.icon == desktop::Icon::Error) errors.push_back(Utf8(shown.text));
    return errors;
  }
};

TEST_F(NativePathsWizardTest, TheDefaultProjectFolderIsInTheHomeFolder) {
  const std::string home = QDir::homePath().toStdString();
  // A folder left by an earlier run would take away the create question expected below.
  QDir(QString::fromStdString(home + "/MySite")).removeRecursively();
  TNewProjForm wizard;
  EXPECT_EQ(wizard.DirEd->text().toStdString(), home + "/MySite");
  EXPECT_EQ(wizard.FilenameEd->text().toStdString(), home + "/MySite/project1.bpj");

  // In these tests -1 goes with a wizard that ran to its end, while 0 or above is the page it
  // stands on.
  EXPECT_EQ(NextUntilDone(wizard), -1);
  ASSERT_FALSE(testenv::Desktop().shown.empty());
  EXPECT_EQ(Utf8(testenv::Desktop().shown[0].text), "Создать директорию " + home + "/MySite?");
  // WrittenFile gives the backslash form, so it is converted before the comparison with the home
  // path.
  EXPECT_EQ(files::ToNative(wizard.WrittenFile()), home + "/MySite/project1.bpj");
  EXPECT_TRUE(FileExists(wizard.WrittenFile()));
}

TEST_F(NativePathsWizardTest, TypedNativePathsNameTheFolderAndTheProjectFile) {
  const std::string dir = testenv::FreshDir("typed");
  // FreshDir's path ends in a separator and ToNative keeps it as "/", so "site" can be appended
  // directly.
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
  // What was typed as ".../site/site.bpj" comes back in the backslash form: the boxes convert on
  // reading, and the model doesn't see the native text.
  EXPECT_EQ(wizard.WrittenFile(), dir + "site\\site.bpj");
  auto project = Load(wizard.WrittenFile());
  ASSERT_EQ(project->NumRoots(), 2);
  // RootDir carries a trailing backslash, while a root's FullFolder does not.
  EXPECT_EQ(project->RootDir, dir + "site\\");
  EXPECT_EQ(project->Roots[0]->FullFolder, dir + "site\\MainRoot");
}

// The project file's place is checked twice, on the first page and again at Finish. Both times the
// refusal must come before folders, copies or file jobs are made.
TEST_F(NativePathsWizardTest, AProjectFileThatCannotBeWrittenIsRefusedBeforeAnythingIsMade) {
  const std::string dir = testenv::FreshDir("blocked");
  const std::string native = files::ToNative(ExcludeTrailingBackslash(dir));
  const std::string blocker = dir + "site.bpj";  // a folder where the file goes
  ASSERT_TRUE(ForceDirectories(blocker));
  const std::string refused =
      "Невозможно записать файл " + native + "/site.bpj: на этом месте папка";
  // Reads the folder anew at each call, so the same check serves after both refusals. It fails if
  // a main root or another file appeared beside the blocker, or if a file job was queued.
  const auto onlyTheBlocker = [&] {
    const auto entries = ListDirectory(dir);
    return entries.size() == 1 && entries[0].Name == "site.bpj" && fileWizardJobs.empty();
  };
  TNewProjForm wizard;
  wizard.DirEd->setText(QString::fromStdString(native));
  // A bare name is taken relative to the folder box, which is why the refusal names native +
  // "/site.bpj".
  wizard.FilenameEd->setText("site.bpj");
  // Page 0 means that the refusal kept the wizard on its first page.
  EXPECT_EQ(NextUntilDone(wizard), 0);
  EXPECT_EQ(Errors(), std::vector<std::string>{refused});
  EXPECT_TRUE(onlyTheBlocker());

  // Blocked again after the first page, the project file stops Finish before any copy.
  ASSERT_TRUE(RemoveDir(blocker));
  // With the blocker gone the first page passes and the wizard walks on to page 3. Putting the
  // folder back there leaves the check at Finish as the one that can notice it.
  ASSERT_EQ(NextUntilDone(wizard, 3), 3);
  ASSERT_TRUE(ForceDirectories(blocker));
  // Drops the first refusal, so that Errors() below can hold just the one from Finish.
  testenv::Desktop().Clear();
  wizard.NextBtnClick();
  EXPECT_NE(wizard.result(), QDialog::Accepted);
  EXPECT_EQ(Errors(), std::vector<std::string>{refused});
  EXPECT_TRUE(onlyTheBlocker());
  // A refused Finish must not leave a half-made project open in the program.
  EXPECT_EQ(Program().CurrentProject, nullptr);
}

TEST_F(NativePathsWizardTest, TheFolderButtonShowsTheChosenFolder) {
  const std::string dir = testenv::FreshDir("chosen");
  TNewProjForm wizard;
  wizard.DirEd->setText(QString::fromStdString(files::ToNative(dir)));
  ASSERT_TRUE(ForceDirectories(dir + "site"));
  std::string openedOn;
  AnswerBrowse(dir + "site", openedOn);
  wizard.findChild<QPushButton*>("DirBtn")->click();
  // The dialog opens on the folder that was in the box. The separator is added so that the
  // comparison doesn't depend on whether GetPath ends with one.
  EXPECT_EQ(IncludeTrailingBackslash(openedOn), dir);
  EXPECT_EQ(wizard.DirEd->text().toStdString(), files::ToNative(dir) + "site");
  // The project file box moves along with the chosen folder, here under the name untitled.bpj.
  EXPECT_EQ(wizard.FilenameEd->text().toStdString(), files::ToNative(dir) + "site/untitled.bpj");
}

// Follows two outside files through the wizard. The head insert is copied into the project's
// second root and stored by bare name, and the existing frame page is offered to the project
// instead of being queued for creation.
TEST_F(NativePathsWizardTest, InsertAndFrameFileBoxesShowAndTakeNativePaths) {
  auto wizard = Wizard("NativeBoxes");
  const std::string dir = testenv::FreshDir("native-boxes");
  const std::string head = dir + "head.txt", frame = dir + "outside.html";
  ASSERT_TRUE(WriteFileBytes(head, "<meta>"));
  ASSERT_TRUE(WriteFileBytes(frame, "<p>frame</p>"));
  // A queued entry is the list of paths that the next file dialog returns, given in the backslash
  // form. The box must turn it into the shown form.
  testenv::Desktop().fileAnswers.push_back({head});
  wizard->findChild<QPushButton*>("HeadBtn")->click();
  EXPECT_EQ(wizard->HeadEd->text(), files::ShownPath(head));
  wizard->HeadChk->setChecked(true);

  wizard->FramesRadio->setChecked(true);
  ASSERT_EQ(NextUntilDone(*wizard, 4), 4);
  wizard->FrameRadioClick(2);
  testenv::Desktop().fileAnswers.push_back({frame});
  wizard->findChild<QPushButton*>("Frame1FileBtn")->click();
  EXPECT_EQ(wizard->Frames[0].FileEd->text(), files::ShownPath(frame));
  // The second frame names a page that doesn't exist yet, so this one becomes a file job, unlike
  // the first frame's page.
  wizard->Frames[1].FileEd->setText("menu.html");
  // The file outside the main root is offered to the project, not made anew.
  bool offered = false;
  // Returning 0, the value of QDialog::Rejected, turns the offer down. The wizard must still
  // finish as accepted.
  testenv::Desktop().modalAnswers.push_back([&](QDialog&) {
    offered = true;
    return 0;
  });
  wizard->NextBtnClick();
  ASSERT_EQ(wizard->result(), QDialog::Accepted);
  EXPECT_TRUE(offered);
  EXPECT_EQ(Errors(), std::vector<std::string>{});
  // Two frames but one job: outside.html already exists, so menu.html alone is left to be made.
  ASSERT_EQ(fileWizardJobs.size(), 1u);
  EXPECT_EQ(ExtractFileName(fileWizardJobs[0].TargetPath), "menu.html");
  auto project = Load(wizard->WrittenFile());
  // The decoration stores the bare name. The contents are looked up through the unit in the second
  // root, which shows that the file was copied and also entered in the project.
  EXPECT_EQ(project->Decoration.HeadIns, "head.txt");
  EXPECT_EQ(testenv::Slurp(project->Roots[1]->Units[0]->FullPath), "<meta>");
}

TEST_F(NativePathsWizardTest, TheStyleSheetOverwriteQuestionNamesTheNativePath) {
  auto wizard = Wizard("NativeSheet");
  const std::string source = testenv::FreshDir("native-sheet") + "sheet.css";
  const std::string target = "C:\\NativeSheet\\MainRoot\\sheet.css";
  ASSERT_TRUE(WriteFileBytes(source, "p {}"));
  ASSERT_TRUE(ForceDirectories(ExtractFilePath(target)));
  // An older sheet at the place the wizard copies to is what brings up the overwrite question.
  ASSERT_TRUE(WriteFileBytes(target, "old"));
  wizard->Decor->ApplyCSSChk->setChecked(true);
  wizard->Decor->ReadOnlyChk->setChecked(true);
  wizard->Decor->CSSFileEd->setText(wintext::ToQt(source));
  ASSERT_EQ(NextUntilDone(*wizard), -1);  // every question answered Yes
  // Finishing the wizard shows other questions too, so the expected one is searched for among them
  // and not taken by position.
  std::vector<std::string> shown;
  for (const testenv::ShownMessage& message : testenv::Desktop().shown)
    shown.push_back(message.text);
  const std::string question =
      "Перезаписать существующий файл "_w + files::ShownPathText(target) + "?";
  EXPECT_NE(std::find(shown.begin(), shown.end(), question), shown.end());
  // The new contents show that the Yes led to the copy.
  EXPECT_EQ(testenv::Slurp(target), "p {}");
}

// A project with the roots "www" and the template root "tpl", which holds head.htm.
class NativePathsProjectTest : public NewProjectTest {
 protected:
  // Builds the project in memory and makes its root folders on disk. The root folder is set before
  // the roots are added, so that their FullFolder lies under it, as in folder + "tpl" for the
  // second one.
  void SetUp() override {
    NewProjectTest::SetUp();
    folder = testenv::FreshDir("paths-project");
    project = std::make_unique<TProject>("Site", "", folder + "site.bpj", "", true);
    project->SetRootDir(folder);
    project->Decoration.HeadIns = "head.htm";
    // The program gets a plain pointer. The fixture keeps ownership and destroys the project in
    // TearDown.
    Program().CurrentProject = project.get();
    for (const char* alias : {"www", "tpl"}) {
      auto root = std::make_unique<TProjectRoot>();
      root->RootAlias = root->RootDir = alias;
      // AddRoot takes over the new root and returns the one held by the project, whose FullFolder
      // is then known.
      ForceDirectories(project->AddRoot(std::move(root), true)->FullFolder);
    }
    // Counted from 0, so 1 is "tpl", the second root added by the loop.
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
  // The file lies beside the roots and not inside "tpl", so OK has to copy it there.
  ASSERT_TRUE(WriteFileBytes(body, "<body>"));
  TProjPropForm properties;
  properties.BodyChk->setChecked(true);
  properties.BodyEd->setText(QString::fromStdString(files::ToNative(body)));
  properties.OkBtnClick();
  // The project keeps the bare name, which is looked up in the template root.
  EXPECT_EQ(project->Decoration.BodyIns, "body.htm");
  EXPECT_EQ(testenv::Slurp(folder + "tpl\\body.htm"), "<body>");

  // A new root shows the project's insert files as native paths and keeps their names.
  TNewRootForm root(nullptr);
  root.show();
  // The head insert comes from SetUp and the body insert from the project dialog above, so the
  // first dialog has to be accepted before this one is opened.
  EXPECT_EQ(root.HeadEd->text().toStdString(), files::ToNative(folder + "tpl\\head.htm"));
  EXPECT_EQ(root.BodyEd->text().toStdString(), files::ToNative(folder + "tpl\\body.htm"));
  root.NextBtnClick();
  root.NextBtnClick();
  ASSERT_EQ(root.result(), QDialog::Accepted);
  // The boxes show full paths, but the new root must get the bare names back. A full path stored
  // here would differ from the project's own entry.
  EXPECT_EQ(root.Root()->Decoration.HeadIns, "head.htm");
  EXPECT_EQ(root.Root()->Decoration.BodyIns, "body.htm");
}

// Each row holds a label, a closure that provokes one message and returns its text, and the path
// the message must name, given in the backslash form. The rows share the project, the shell and
// the desktop, so a closure that changes one of them for its own case puts it back.
TEST_F(NativePathsProjectTest, MessagesNameFilesInTheNativeForm) {
  // A page of "www" whose file is gone, and a folder that is not there.
  TProjectRoot& www = *project->Roots[0];
  auto unit = std::make_unique<TUnit>();
  unit->Name = "gone.htm";
  unit->FullPath = www.FullFolder + "\\gone.htm";
  unit->RootIndex = www.RootID;
  // Taken before the unit is added, the count is the position the new unit will get.
  unit->Index = www.NumUnits();
  TUnit& gone = *project->AddUnit(std::move(unit), www);
  const std::string missing = folder + "missing\\";
  // Gives the first message of the row; later ones are not looked at.
  const auto firstShown = [] { return testenv::Desktop().shown.front().text; };
  testenv::ExpectNativePaths(
      {
          {"maintenance question",
           [&] {
             // No leaves the missing page in the project, where the next rows still need it.
             testenv::Desktop().answers = {desktop::mrNo};
             TDoctorForm().RunMaintenance(false, true, 1, false);
             return firstShown();
           },
           gone.FullPath},
          {"maintenance report line",
           [&] {
             // With 2 in place of 1 the text is read from the shell's message list, not from a
             // question on the desktop.
             TDoctorForm().RunMaintenance(false, true, 2, false);
             return shell.messages.back();
           },
           gone.FullPath},
          {"site map of an unreadable page",
           [&] {
             TMyEdit editor;
             // The site map dialog gets its root from the active editor, so a bare editor pointing
             // at the missing page is enough.
             editor.FRootIndex = www.RootID;
             editor.FUnitIndex = gone.Index;
             gone.Upload = true;  // the map reads only published pages
             shell.activeEditor = &editor;
             TSiteMapForm().OkBtnClick();
             // The editor is a local of this closure, so the shell has to let go of it before the
             // return.
             shell.activeEditor = nullptr;
             return firstShown();
           },
           gone.FullPath},
          {"save over a damaged project file",
           [&] {
             // Both the file and the flag are set to the damaged state. Answering No makes the
             // save return false, and the flag is cleared for the rows that follow.
             EXPECT_TRUE(WriteFileBytes(project->FileName, "damaged"));
             project->Damaged = true;
             testenv::Desktop().answers = {desktop::mrNo};
             EXPECT_FALSE(project->SaveProjectFile(""));
             project->Damaged = false;
             return firstShown();
           },
           project->FileName},
          {"copy into a new root",
           [&] {
             // The source exists and the target's folder does not, so the copy fails and the
             // message must name the target.
             CopyIntoRoot(folder + "tpl\\head.htm", missing + "head.htm", true);
             return firstShown();
           },
           missing + "head.htm"},
          {"style sheet of a new root",
           [&] {
             TNewRootForm dialog(nullptr);
             dialog.show();
             dialog.Decor->UseCSSChk->setChecked(true);
             dialog.Decor->ApplyCSSChk->setChecked(true);
             dialog.Decor->ReadOnlyChk->setChecked(false);
             // The sheet would be written to a folder that isn't there, so finishing the dialog
             // has to report this path.
             dialog.Decor->CSSFileEd->setText(wintext::ToQt(missing + "s.css"));
             dialog.NextBtnClick();
             dialog.NextBtnClick();
             return firstShown();
           },
           missing + "s.css"},
          {"upload preparation",
           [&] {
             TDecoration decoration;
             decoration.ConvertOnFtp = true;
             try {
               // This failure arrives as an exception and not as a desktop message. If nothing is
               // thrown, the empty string returned below names no path and the row fails.
               TPreparedUpload upload(TOpenedFile(-1, missing + "a.htm"), gone, decoration);
             } catch (const std::exception& error) {
               return std::string(error.what());
             }
             return std::string();
           },
           missing + "a.htm"},
          {"download target",
           [&] {
             TUrlFetch fetch;
             // The temporary file cannot be made in a missing folder, so the fetch returns false
             // and its error text must name that file.
             fetch.FileName = missing + "page.tmp";
             fetch.URL = "http://127.0.0.1:9/";
             EXPECT_FALSE(fetch.Execute());
             return fetch.ErrorText();
           },
           missing + "page.tmp"},
      },
      [&] { shell.messages.clear(); });
}

class NativePathsOptionsTest : public OptionsTest {};

TEST_F(NativePathsOptionsTest, FolderAndProgramBoxesShowAndTakeNativePaths) {
  const std::string prefs = testenv::FreshDir("paths-prefs");
  const std::string native = files::ToNative(prefs);  // with its trailing "/"
  user->PrefFolder = prefs;
  sys->LocalBaseDir = prefs + "www\\";
  // FormShow fills the boxes from the settings, so the settings must be assigned first.
  form->FormShow();
  EXPECT_EQ(form->UserPrefFolderEd->text().toStdString(), native);
  EXPECT_EQ(form->LocalDirEd->text().toStdString(), native + "www/");

  // The folder button opens on the box's folder and shows the chosen one.
  ASSERT_TRUE(ForceDirectories(prefs + "chosen"));
  std::string openedOn;
  AnswerBrowse(prefs + "chosen", openedOn);
  form->SpeedButton1Click();
  EXPECT_EQ(IncludeTrailingBackslash(openedOn), prefs);
  // This box shows a chosen folder with its final "/", unlike the wizard's folder box, which drops
  // it.
  EXPECT_EQ(form->UserPrefFolderEd->text().toStdString(), native + "chosen/");
  form->LocalDirEd->setText(QString::fromStdString(native + "typed"));
  form->ApplyBtnClick();
  EXPECT_EQ(user->PrefFolder, prefs + "chosen\\");
  // A typed folder is converted but otherwise kept as typed: without a final "/", no backslash is
  // added.
  EXPECT_EQ(sys->LocalBaseDir, prefs + "typed");

  // A program of the run-with lists, browsed and typed.
  TAddAppForm app;
  // The program doesn't exist on disk; the boxes are filled from the path alone.
  testenv::Desktop().fileAnswers.push_back({prefs + "bin\\viewer"});
  app.SpeedButton1Click();
  EXPECT_EQ(app.PathEd->text().toStdString(), native + "bin/viewer");
  // The start folder follows from the program: ".../bin/viewer" gives ".../bin/".
  EXPECT_EQ(app.DirEd->text().toStdString(), native + "bin/");
  app.PathEd->setText(QString::fromStdString(native + "bin/other"));
  // Typing changes the path alone here. The folder is still the one set by browsing, which happens
  // to suit both programs.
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
  // Sorting makes the comparison independent of the order in which the list shows the files.
  std::sort(places.begin(), places.end());
  // A place is the root alias in brackets followed by the folder, without the file name. So
  // index.html gives "[WWW]/" and pic.png in docs\img gives "[WWW]/docs/img".
  EXPECT_EQ(places, (std::vector<std::string>{"[WWW]/", "[WWW]/docs/img"}));
}

// Sends one page to a local FTP server and reads the label afterwards, so the path checked is the
// one left by a real transfer.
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
  // Short limits, in milliseconds, keep a failed connection from holding up the test run.
  work.ConnectTimeoutMs = 3000;
  work.IdleTimeoutMs = 3000;
  work.FRootAlias = root->RootAlias;
  work.SetTotal(double(FileSizeOf(page.FullPath)));
  work.ConnectSite();
  // The file name is set by the caller before UploadUnit, and the connection must already be open
  // at that point.
  work.FFileName = page.FullPath;
  work.UploadUnit(page, root->FTP, root->Decoration);
  work.FinishFTPWork();
  const std::string shown = work.findChild<QLabel*>("CurrentLbl")->text().toStdString();
  // The label goes on after the path with ": ", so only the part before it is compared. Without
  // that mark, find gives npos and the whole text is compared.
  EXPECT_EQ(shown.substr(0, shown.find(": ")), NativeRoot() + "/docs/a.html");
}

}  // namespace
