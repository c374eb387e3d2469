// The upload wizard sending a project to loopback FTP servers and copying it to disk.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QTreeWidget>

#include "flatcombo/combobox.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/settings/companionpaths.h"
#include "site/ftp/ftpwork.h"
#include "site/wizard/ftpwizform.h"
#include "tests/site/site_fixture.h"
#include "tests/support/ftp_test_server.h"

namespace {

bool Sent(const TUnit& unit) { return unit.DateUploaded > EncodeDate(2021, 1, 1); }

// The www and pub pointers keep the order in which the files were added, which is also the order
// they are sent in; tests rely on it to tell which file a fault hits.
class FtpWizTest : public SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    MakeSite();
    root->Uploaded = true;
    project->LastFTP = 0;
    www = {&AddFile("", "", "index.html", "<html>index</html>\r\n"),
           &AddFile("docs", "", "big.bin", PictureBytes(200000)),
           &AddFile("docs", "img", "pic.png", PictureBytes(3000))};
    TProjectRoot* second = AddRoot("PUB", "pub");
    TProjectRoot* saved = root;
    root = second;
    pub = {&AddFile("", "", "readme.txt", "read me\r\n"), &AddFile("files", "", "a.txt", "a\r\n")};
    root = saved;
    // The mirror gets no files of its own. It offers those of root 0, so with all three roots
    // switched on the list has 3 + 2 + 3 = 8 rows.
    mirror = AddRoot("MIRROR", "");
    mirror->IsMirror = true;
    mirror->MirroredRootId = 0;
  }

  static void Point(TProjectRoot& target, const testenv::FtpTestServer& server,
                    const std::string& dir) {
    target.FTP.FTPServer = "127.0.0.1";
    target.FTP.FTPport = server.Port();
    target.FTP.FTPuser = "user";
    target.FTP.FTPpass = "pass";
    target.FTP.FTPDir = dir;
  }

  int Rows(TFTPWizForm& wizard) {
    return wizard.findChild<QTreeWidget*>("ListV")->topLevelItemCount();
  }

  std::string Native(const TProjectRoot& r) const { return files::ToNative(r.FullFolder); }

  std::vector<TUnit*> www, pub;
  TProjectRoot* mirror = nullptr;
};

// The size and date columns are wide enough for what they hold: nothing is cut short.
TEST_F(FtpWizTest, SizesAndDatesReadWhole) {
  auto wizard = Wizard();
  const auto* list = wizard->findChild<QTreeWidget*>("ListV");
  ASSERT_GT(Rows(*wizard), 0);
  // Columns 0 and 1, the tick and the file name, are left out; from there on a text must fit with
  // 6 pixels to spare.
  for (int column = 2; column < list->columnCount(); ++column) {
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
      const QString text = list->topLevelItem(row)->text(column);
      EXPECT_LE(list->fontMetrics().horizontalAdvance(text) + 6, list->columnWidth(column))
          << text.toStdString();
    }
  }
}

TEST_F(FtpWizTest, SendMakesBothServersEqualToTheSite) {
  testenv::FtpTestServer first, second;
  ASSERT_TRUE(first.Started() && second.Started());
  // PUB goes to /pub on the same server that takes WWW at its top, so that folder is made first.
  ASSERT_TRUE(ForceDirectories(files::FromNative(first.Home()) + "\\pub"));
  Point(*root, first, "");
  Point(*project->GetRoot(1), first, "/pub");
  Point(*mirror, second, "");
  auto wizard = Wizard();
  EXPECT_EQ(Rows(*wizard), 8);
  const TDateTime before = Now();
  wizard->OkBtnClick();
  const TDateTime after = Now();

  // The first server holds both roots, so PUB's paths get a prefix: readme.txt becomes
  // pub/readme.txt.
  auto expected = testenv::FileTree(Native(*root));
  for (const auto& [path, bytes] : testenv::FileTree(Native(*project->GetRoot(1))))
    expected["pub/" + path] = bytes;
  EXPECT_EQ(testenv::FileTree(first.Home()), expected);
  EXPECT_EQ(testenv::FileTree(second.Home()), testenv::FileTree(Native(*root)));
  for (TUnit* unit : www) EXPECT_TRUE(Sent(*unit)) << unit->Name;
  for (TUnit* unit : pub) EXPECT_TRUE(Sent(*unit)) << unit->Name;
  EXPECT_GE(project->LastFTP, before);
  EXPECT_LE(project->LastFTP, after);
  EXPECT_EQ(testenv::Desktop().shown.back().text,
            "Отправлено файлов: 8.\n"_w + "Работа завершена. Закрыть окно мастера?"_w);
  EXPECT_EQ(Rows(*Wizard()), 0);
}

TEST_F(FtpWizTest, ADroppedRootAsksAndTheNextRootIsStillSent) {
  mirror->Uploaded = false;
  // The 20-byte index.html stays far below 50000 and the 200000-byte big.bin goes past it, so the
  // connection breaks within the second file and pic.png is lost with it.
  auto faulty = std::make_unique<testenv::FtpTestServer>(
      std::vector<std::string>{"--drop-control-after", "50000"});
  testenv::FtpTestServer good;
  ASSERT_TRUE(faulty->Started() && good.Started());
  Point(*root, *faulty, "");
  Point(*project->GetRoot(1), good, "");
  const TDateTime lastFtp = project->LastFTP;
  // Yes goes on to the next root; No leaves the wizard open at the end.
  testenv::Desktop().answers = {desktop::mrYes, desktop::mrNo};
  auto wizard = Wizard();
  wizard->OkBtnClick();
  // One box: where the connection broke and why, the files not sent, the next root.
  const std::string box = testenv::Desktop().shown.at(0).text;
  const std::string lost =
      "Соединение прервано на файле "_w + files::ShownPathText(www[1]->FullPath) + ":\n";
  EXPECT_TRUE(box.starts_with(lost)) << box;
  EXPECT_TRUE(box.ends_with(
      "\n\nНе отправлены файлы корня WWW:\n"_w + files::ShownPathText(www[1]->FullPath) + "\n" +
      files::ShownPathText(www[2]->FullPath) + "\n\nЗагружать следующий корень?"_w))
      << box;
  EXPECT_TRUE(Sent(*www[0]));
  EXPECT_FALSE(Sent(*www[1]));
  EXPECT_FALSE(Sent(*www[2]));
  for (TUnit* unit : pub) EXPECT_TRUE(Sent(*unit)) << unit->Name;
  EXPECT_EQ(testenv::FileTree(good.Home()), testenv::FileTree(Native(*project->GetRoot(1))));
  EXPECT_EQ(project->LastFTP, lastFtp);

  // The second server takes over the first one's folder, with whatever the broken upload left
  // there, and has no faults set. Only the two unsent files are offered, and sending big.bin again
  // must leave it whole.
  const std::string home = faulty->Home();
  testenv::FtpTestServer again({}, home);
  ASSERT_TRUE(again.Started());
  Point(*root, again, "");
  auto next = Wizard();
  EXPECT_EQ(Rows(*next), 2);
  next->OkBtnClick();
  EXPECT_EQ(testenv::FileTree(home), testenv::FileTree(Native(*root)));
  EXPECT_GT(project->LastFTP, lastFtp);
}

class WholeFtpWizTest : public FtpWizTest {};

// A file unticked in the list is not counted; a file lost with a dropped connection is.
TEST_F(WholeFtpWizTest, TheEndSaysHowManyOfTheTickedFilesWent) {
  mirror->Uploaded = false;
  testenv::FtpTestServer faulty({"--drop-control-after", "50000"});
  testenv::FtpTestServer good;
  ASSERT_TRUE(faulty.Started() && good.Started());
  Point(*root, faulty, "");
  Point(*project->GetRoot(1), good, "");
  testenv::Desktop().answers = {desktop::mrYes, desktop::mrNo};
  auto wizard = Wizard();
  auto* list = wizard->findChild<QTreeWidget*>("ListV");
  // The name is in column 1 and the tick in column 0. Of the five files a.txt is unticked, which
  // leaves four: index.html and readme.txt go, big.bin and pic.png are lost, hence 2 of 4 at the
  // end.
  for (int row = 0; row < list->topLevelItemCount(); ++row)
    if (list->topLevelItem(row)->text(1) == "a.txt")
      list->topLevelItem(row)->setCheckState(0, Qt::Unchecked);
  wizard->OkBtnClick();
  EXPECT_TRUE(Sent(*www[0]));
  EXPECT_FALSE(Sent(*www[1]));
  EXPECT_TRUE(Sent(*pub[0]));
  EXPECT_FALSE(Sent(*pub[1]));
  EXPECT_EQ(testenv::Desktop().shown.back().text,
            "Отправлено файлов: 2 из 4.\n"_w + "Работа завершена. Закрыть окно мастера?"_w);
}

TEST_F(FtpWizTest, AFailedConnectionAsksAndEnablesTheButtons) {
  mirror->Uploaded = false;
  testenv::FtpTestServer good;
  ASSERT_TRUE(good.Started());
  // Point also sets the port, so the dead one goes in after it.
  Point(*root, good, "");
  root->FTP.FTPport = 1;  // nothing listens there
  Point(*project->GetRoot(1), good, "");
  testenv::Desktop().answers = {desktop::mrYes, desktop::mrNo};
  auto wizard = Wizard();
  wizard->OkBtnClick();
  // The server and the cause with the root's files in one box; the next root goes and the run
  // ends.
  const auto& shown = testenv::Desktop().shown;
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_TRUE(shown[0].text.starts_with(
      "Соединение с узлом FTP 127.0.0.1:1 не может быть установлено.\nНе удалось соединиться с "_w))
      << shown[0].text;
  EXPECT_NE(shown[0].text.find("\n\nНе отправлены файлы корня WWW:\n"_w), std::string::npos)
      << shown[0].text;
  EXPECT_TRUE(shown[0].text.ends_with("\n\nЗагружать следующий корень?"_w)) << shown[0].text;
  EXPECT_EQ(shown[1].text,
            "Отправлено файлов: 2 из 5.\n"_w + "Работа завершена. Закрыть окно мастера?"_w);
  for (TUnit* unit : pub) EXPECT_TRUE(Sent(*unit)) << unit->Name;
  EXPECT_TRUE(wizard->findChild<QWidget*>("OkBtn")->isEnabled());
  EXPECT_TRUE(wizard->findChild<QWidget*>("ToDriveBtn")->isEnabled());
  EXPECT_EQ(project->LastFTP, 0);
}

TEST_F(FtpWizTest, AnEmptyRootIsNotContacted) {
  mirror->Uploaded = false;
  root->FTP.FTPServer = "127.0.0.1";
  root->FTP.FTPport = 1;
  // Both roots now lead to port 1, where a connection attempt would bring up the failure box. With
  // every file unticked, just the closing box may appear.
  project->GetRoot(1)->FTP = root->FTP;
  auto wizard = Wizard();
  wizard->CheckAllItems(false);
  testenv::Desktop().answers = {desktop::mrNo};
  wizard->OkBtnClick();
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(testenv::Desktop().shown[0].text,
            "Отправлено файлов: 0.\n"_w + "Работа завершена. Закрыть окно мастера?"_w);
  // No ticked file was left behind, so the run counts as complete though it sent nothing.
  EXPECT_GT(project->LastFTP, 0);
}

TEST_F(FtpWizTest, SaveToDiskCopiesTheSite) {
  const std::string target = testenv::FreshDir("copy");
  // The file dialog hands back a file name, and the copies go into www and pub under the folder
  // part of it; no file called "-" is expected.
  testenv::Desktop().fileAnswers = {{target + "-"}};
  testenv::Desktop().answers = {desktop::mrYes, desktop::mrYes};
  auto wizard = Wizard();
  wizard->ToDriveBtnClick();
  EXPECT_EQ(testenv::FileTree(files::ToNative(target + "www")), testenv::FileTree(Native(*root)));
  EXPECT_EQ(testenv::FileTree(files::ToNative(target + "pub")),
            testenv::FileTree(Native(*project->GetRoot(1))));
  for (TUnit* unit : www) EXPECT_TRUE(Sent(*unit));
  EXPECT_GT(project->LastFTP, 0);
}

TEST_F(FtpWizTest, SaveToDiskSkipsTheRestOfARootAfterAnExistingFile) {
  const std::string target = testenv::FreshDir("copy");
  // big.bin is already there and must not be overwritten: index.html before it is copied, pic.png
  // after it in the same root is skipped, and PUB is copied as usual.
  ASSERT_TRUE(ForceDirectories(target + "www\\docs"));
  ASSERT_TRUE(WriteFileBytes(target + "www\\docs\\big.bin", "old"));
  testenv::Desktop().fileAnswers = {{target + "-"}};
  testenv::Desktop().answers = {desktop::mrNo};
  auto wizard = Wizard();
  wizard->ToDriveBtnClick();
  EXPECT_EQ(testenv::Desktop().shown.at(1).text, "Произошла ошибка записи файла"_w);
  EXPECT_TRUE(FileExists(target + "www\\index.html"));
  EXPECT_EQ(testenv::Slurp(target + "www\\docs\\big.bin"), "old");
  EXPECT_FALSE(FileExists(target + "www\\docs\\img\\pic.png"));
  EXPECT_TRUE(FileExists(target + "pub\\files\\a.txt"));
  // Not even index.html, which was copied, gets an upload date here.
  for (TUnit* unit : www) EXPECT_FALSE(Sent(*unit));
}

// Names from the project never put a copy outside the chosen folder: a name or folder climbing
// out with "..", or a folder link there leading out, leaves that file out, named in one message
// per root, and the rest is copied.
TEST_F(FtpWizTest, OwnedOnlySaveToDiskWritesNothingOutsideTheChosenFolder) {
  const std::string around = testenv::FreshDir("copy-around");
  const std::string target = around + "target\\";
  const std::string away = testenv::FreshDir("copy-away");
  // pub is made first so that the link can sit in it; pub\files then leads to the away folder,
  // where a.txt would land.
  ASSERT_TRUE(ForceDirectories(target + "pub"));
  ASSERT_EQ(symlink(files::ToNative(away).c_str(), files::ToNative(target + "pub\\files").c_str()),
            0);
  // AddFile writes the file under a plain name and only then is the entry changed, so the source
  // still exists. From target\www the two steps up end in copy-around, one level above the chosen
  // folder.
  TUnit& climbing = AddFile("", "", "climbing.htm", "climbing");
  climbing.Name = "..\\..\\climbed.htm";
  TUnit& deep = AddFile("", "", "deep.htm", "deep");
  deep.Folder = "..\\..";
  TUnit& beside = AddFile("", "", "beside.htm", "beside");  // beside the root, still inside
  beside.Folder = "..";
  // Comes after the refused entries, to show that the root is still copied to its end.
  TUnit& last = AddFile("", "", "last.htm", "last");
  testenv::Desktop().fileAnswers = {{target + "-"}};
  testenv::Desktop().answers = {desktop::mrYes, desktop::mrOk, desktop::mrOk, desktop::mrYes};
  auto wizard = Wizard();
  wizard->ToDriveBtnClick();

  const auto& shown = testenv::Desktop().shown;
  ASSERT_EQ(shown.size(), 4u);
  const std::string outside = " — место вне выбранной папки: "_w;
  // Each entry gives the source, then the target as it was put together, with its ".." steps left
  // unresolved.
  EXPECT_EQ(shown[1].text, "Не скопированы файлы корня WWW:\n"_w +
                               files::ShownPathText(climbing.FullPath) + outside +
                               files::ShownPathText(target + "www\\..\\..\\climbed.htm") + "\n" +
                               files::ShownPathText(deep.FullPath) + outside +
                               files::ShownPathText(target + "www\\..\\..\\deep.htm"));
  EXPECT_EQ(shown[2].text, "Не скопированы файлы корня PUB:\n"_w +
                               files::ShownPathText(pub[1]->FullPath) + outside +
                               files::ShownPathText(target + "pub\\files\\a.txt"));
  // The tree is read from one level above the target, so a file that climbed out would show up as
  // an extra entry.
  EXPECT_EQ(testenv::FileTree(files::ToNative(around)),
            (std::map<std::string, std::string>{{"target/beside.htm", "beside"},
                                                {"target/www/index.html", "<html>index</html>\r\n"},
                                                {"target/www/docs/big.bin", PictureBytes(200000)},
                                                {"target/www/docs/img/pic.png", PictureBytes(3000)},
                                                {"target/www/last.htm", "last"},
                                                {"target/pub/readme.txt", "read me\r\n"}}));
  EXPECT_TRUE(testenv::FileTree(files::ToNative(away)).empty());
  EXPECT_FALSE(Sent(climbing));
  EXPECT_FALSE(Sent(deep));
  EXPECT_TRUE(Sent(last));
}

TEST_F(FtpWizTest, AFullDiskAsksForTheNextAndRetriesTheSameFile) {
  const std::string target = testenv::FreshDir("copy");
  testenv::Desktop().fileAnswers = {{target + "-"}};
  testenv::Desktop().answers = {desktop::mrNo, desktop::mrOk};
  auto wizard = Wizard();
  std::vector<std::string> tried;
  bool full = true;
  // Replaces the wizard's copy step: the second call, for big.bin, reports a full disk once, and
  // the other calls really copy. Each attempt is recorded in tried, so five files give six
  // entries, with big.bin twice.
  wizard->Copy = [&](const std::string& from, const std::string& to) {
    tried.push_back(ExtractFileName(to));
    if (tried.size() == 2 && full) {
      full = false;
      return TDiskCopyResult::NoSpace;
    }
    return CopyWithoutOverwrite(from, to);
  };
  wizard->ToDriveBtnClick();
  EXPECT_EQ(testenv::Desktop().shown.at(1).text, "Вставтьте следующий диск и нажмите ОК."_w);
  EXPECT_EQ(tried, (std::vector<std::string>{"index.html", "big.bin", "big.bin", "pic.png",
                                             "readme.txt", "a.txt"}));
  EXPECT_EQ(testenv::FileTree(files::ToNative(target + "www")), testenv::FileTree(Native(*root)));
}

TEST_F(FtpWizTest, LastRoadsWithoutAnFtpClientTheMakersSiteIsOffered) {
  // The path is shared by the whole program, so it is cleared for this test and restored before
  // the first ASSERT; a failing ASSERT returns at once and would leave it empty for later tests.
  const std::string saved = CompanionPaths().FtpClientPath;
  CompanionPaths().FtpClientPath.clear();
  auto wizard = Wizard();
  wizard->findChild<TbxfComboBox*>("RootBox")->SetItemIndex(0);
  testenv::Desktop().answers = {desktop::mrNo};
  wizard->Connect1Click();
  CompanionPaths().FtpClientPath = saved;
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(testenv::Desktop().shown[0].text,
            "Внешний клиент FTP (Orrimel FTP 1.5 или выше) не найден.\n"
            "Подключиться к сайту разработчика, чтобы скачать Orrimel FTP?"_w);
}

}  // namespace

namespace {

using WorkingDayMirror = FtpWizTest;

// A mirror keeps its own upload dates: after the root went to its server, the mirror still
// offers every file while its own server is empty, sends them there, and then offers nothing;
// the root's dates stay its own, and the project file keeps the mirror's across a save and a
// load, while the mirrored root's file records read as before.
TEST_F(WorkingDayMirror, AMirrorOffersWhatItsOwnServerLacks) {
  testenv::FtpTestServer first, second;
  ASSERT_TRUE(first.Started() && second.Started());
  Point(*root, first, "");
  Point(*mirror, second, "");
  // Hides the fixture's pub vector: here the name means the root, switched off so that just the
  // three files of WWW go.
  TProjectRoot& pub = *project->GetRoot(1);
  pub.Uploaded = false;
  mirror->Uploaded = false;
  testenv::Desktop().answers = {desktop::mrNo};
  Wizard()->OkBtnClick();
  ASSERT_EQ(testenv::FileTree(first.Home()), testenv::FileTree(Native(*root)));
  std::vector<TDateTime> rootDates;
  for (TUnit* unit : www) rootDates.push_back(unit->DateUploaded);

  // The roles are swapped: the files already carry dates from the first server, yet the mirror has
  // to offer all three.
  root->Uploaded = false;
  mirror->Uploaded = true;
  auto wizard = Wizard();
  EXPECT_EQ(Rows(*wizard), 3);
  testenv::Desktop().answers = {desktop::mrNo};
  wizard->OkBtnClick();
  EXPECT_EQ(testenv::FileTree(second.Home()), testenv::FileTree(Native(*root)));
  EXPECT_EQ(Rows(*Wizard()), 0);
  for (size_t i = 0; i < www.size(); ++i) EXPECT_EQ(www[i]->DateUploaded, rootDates[i]);
  // The mirror's dates are kept per file, keyed by the path within the root: folder, subfolder and
  // name joined by backslashes.
  ASSERT_EQ(mirror->MirrorSent.size(), 3u);
  EXPECT_TRUE(mirror->MirrorSent.contains("docs\\img\\pic.png"));

  ASSERT_TRUE(project->SaveProjectFile(project->FileName));
  TProject loaded("", "", project->FileName, "", false);
  // The loaded project is current just while it is read; the fixture's own goes back right after,
  // as loaded ends with this test.
  Program().CurrentProject = &loaded;
  ASSERT_TRUE(loaded.LoadProjectFile(project->FileName));
  Program().CurrentProject = project.get();
  ASSERT_EQ(loaded.NumRoots(), 3);
  ASSERT_EQ(loaded.Roots[2]->MirrorSent.size(), mirror->MirrorSent.size());
  // TDateTime counts days, so 1.0 / 86400 is one second, the most a date may shift on its way
  // through the file.
  for (const auto& [place, sent] : mirror->MirrorSent)
    EXPECT_NEAR(loaded.Roots[2]->MirrorSent[place], sent, 1.0 / 86400) << place;
  EXPECT_TRUE(loaded.Roots[0]->MirrorSent.empty());
  ASSERT_EQ(loaded.Roots[0]->NumUnits(), 3);
  for (size_t i = 0; i < www.size(); ++i)
    EXPECT_NEAR(loaded.Roots[0]->Units[i]->DateUploaded, rootDates[i], 1.0 / 86400);
}

}  // namespace
