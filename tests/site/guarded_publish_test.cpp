// Publishing gives the server what the project names and keeps what it could not send: stores
// checked where a server refuses SIZE and lists a single file as nothing, the project's names
// in UTF-8 on every road, files a cut publish left offered again, and a log-in a server keeps
// in Windows-1251 bytes. Servers on loopback: vsftpd, proftpd and pyftpdlib.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QCheckBox>
#include <QLabel>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "site/ftp/ftploginrefused.h"
#include "site/ftp/ftpwork.h"
#include "site/publishfile.h"
#include "site/wizard/ftpwizform.h"
#include "site/wizard/uploadlist.h"
#include "tests/site/publish_files.h"
#include "tests/site/site_fixture.h"
#include "tests/support/ftp_test_server.h"
#include "tests/support/proftpd_test_server.h"
#include "tests/support/vsftpd_test_server.h"

namespace {

using testenv::VsftpdTestServer;

// Dates a file of the root an hour back, as one saved well before a publish.
void DateBack(const TUnit& unit) {
  const std::filesystem::path path = files::ToNative(unit.FullPath);
  std::filesystem::last_write_time(
      path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
}

class GuardedPublishTest : public SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    MakeUploadSite();
  }

  static void Point(TProjectRoot& target, int port, const std::string& user = "user",
                    const std::string& password = "pass") {
    target.FTP.FTPServer = "127.0.0.1";
    target.FTP.FTPport = port;
    target.FTP.FTPuser = user;
    target.FTP.FTPpass = password;
  }
  static void Point(TProjectRoot& target, const VsftpdTestServer& server) {
    Point(target, server.Port(), VsftpdTestServer::kUser, VsftpdTestServer::kPassword);
  }

  // Sends what the wizard lists; every question gets its first button.
  void Publish(bool ignoreLastUpload = false) {
    testenv::Desktop().Clear();
    auto wizard = Wizard();
    wizard->findChild<QCheckBox*>("IgnorChk")->setChecked(ignoreLastUpload);
    wizard->RefreshBtnClick();
    wizard->OkBtnClick();
  }

  // The files the wizard would offer now (the window from the project's last publish on).
  static std::vector<std::string> Offered(TProject& from) {
    std::vector<std::string> names;
    for (const TUploadRow& row : BuildUploadList(from, {from.LastFTP, Now(), false, {}}))
      names.push_back(row.Name);
    return names;
  }
};

// A server that refuses SIZE and lists a single file as nothing: the folder's listing tells
// what the server holds, so whole stores replace the live copies, while a store the server never
// read is still found short there and keeps its live copy.
TEST_F(GuardedPublishTest, GuardedStoresWhereAFileListsAsNothing) {
  struct Case {
    const char* name;
    std::vector<std::string> faults;
    bool pageSent;
  };
  const Case cases[] = {
      {"whole stores", {}, true},
      {"a store never read",
       {"--close-data-unread", "a.html", "--drop-data-reply", "226 Transfer complete."},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeUploadSite();
    std::vector<std::string> options = {"--refuse-size", "--empty-file-list"};
    options.insert(options.end(), c.faults.begin(), c.faults.end());
    testenv::FtpTestServer server(options);
    ASSERT_TRUE(server.Started());
    PutNative(server.Home() + "/index.html", "the live index");
    PutNative(server.Home() + "/docs/a.html", "the live page");
    TUnit& index = AddFile("", "", "index.html", "the new index");
    TUnit& page = AddFile("docs", "", "a.html", "the new page, longer than the live one");
    Point(*root, server.Port());
    Publish();

    const std::map<std::string, std::string> expected{
        {"index.html", "the new index"},
        {"docs/a.html", c.pageSent ? "the new page, longer than the live one" : "the live page"}};
    EXPECT_EQ(testenv::FileTree(server.Home()), expected);
    EXPECT_TRUE(Sent(index));
    EXPECT_EQ(Sent(page), c.pageSent);
    const auto& shown = testenv::Desktop().shown;
    if (c.pageSent) {
      ASSERT_FALSE(shown.empty());
      EXPECT_EQ(shown[0].text.find("Не отправлены"_w), std::string::npos) << shown[0].text;
    } else {
      ASSERT_FALSE(shown.empty());
      EXPECT_NE(shown[0].text.find(" 0 байт"_w), std::string::npos) << shown[0].text;
    }
  }
}

// A project from a Windows copy names its files in its own letter case, and the disk may hold
// names in Windows-1251 bytes: the server gets the project's names, in UTF-8, from the upload
// wizard, a mirror, Publish File and Send To alike; folders too.
TEST_F(GuardedPublishTest, GuardedServerGetsTheProjectsNamesInUtf8) {
  const std::string native = NativeRoot();
  PutNative(native + "/Docs/News.html", "news");
  PutNative(native + "/\xCD\xEE\xE2\xEE\xF1\xF2\xE8.html", "1251");  // "Новости.html"
  PutNative(native + "/\xF6\xE5\xED\xFB.txt", "prices");             // "цены.txt"
  TUnit& news = AddListed("docs", "", "news.html");
  AddListed("", "", "Новости.html"_w);
  AddListed("", "", "\xF6\xE5\xED\xFB.txt");
  const std::map<std::string, std::string> expected{
      {"docs/news.html", "news"}, {"Новости.html", "1251"}, {"цены.txt", "prices"}};

  VsftpdTestServer first, second, third, fourth;
  for (const VsftpdTestServer* server : {&first, &second, &third, &fourth})
    ASSERT_TRUE(server->Started()) << server->Log();
  Point(*root, first);
  TProjectRoot& mirror = *AddRoot("MIRROR", "");
  mirror.IsMirror = true;
  mirror.MirroredRootId = 0;
  Point(mirror, second);
  Publish();
  EXPECT_EQ(testenv::FileTree(first.Home()), expected) << "the wizard";
  EXPECT_EQ(testenv::FileTree(second.Home()), expected) << "the mirror";

  Point(*root, third);
  testenv::FakePage page(news.FullPath, news.Index, root->RootID);
  PublishFile(&page);
  EXPECT_EQ(testenv::FileTree(third.Home()),
            (std::map<std::string, std::string>{{"docs/news.html", "news"}}))
      << "Publish File";

  Program().FtpFolder = testenv::FreshDir("ftp") + "FTP";
  ASSERT_TRUE(ForceDirectories(Program().FtpFolder));
  Point(*root, fourth);
  TFTPInfo saved = root->FTP;
  saved.FTPsavepass = true;
  ASSERT_TRUE(saved.ExportClientSettings(Program().FtpFolder + "\\site.ftp"));
  testenv::Desktop().modalAnswers = {[](QDialog&) { return int(QDialog::Accepted); }};
  testenv::FakePage loose(root->FullFolder + "\\\xCD\xEE\xE2\xEE\xF1\xF2\xE8.html", -1, -1);
  SendToFtpServer("site", &loose);
  EXPECT_EQ(testenv::FileTree(fourth.Home()),
            (std::map<std::string, std::string>{{"Новости.html", "1251"}}))
      << "Send To";
}

// A publish cut by a server that went away leaves its files unconfirmed: they are offered again
// though older sent dates stand, after the project is saved and loaded too, until a publish
// sends them.
TEST_F(GuardedPublishTest, GuardedFilesACutPublishLeftAreOfferedAgain) {
  TUnit& first = AddFile("", "", "a.html", "a");
  TUnit& big = AddFile("", "", "b.bin", PictureBytes(400000));
  TUnit& last = AddFile("", "", "c.html", "c");
  for (const TUnit* unit : {&first, &big, &last}) DateBack(*unit);
  testenv::FtpTestServer healthy;
  ASSERT_TRUE(healthy.Started());
  Point(*root, healthy.Port());
  Publish();
  ASSERT_TRUE(Sent(first) && Sent(big) && Sent(last));
  ASSERT_EQ(Offered(*project), std::vector<std::string>{});

  // The user sends everything again from the start, and the server goes away under it.
  project->LastFTP = 0;
  testenv::FtpTestServer dropping({"--drop-control-after", "100000"});
  ASSERT_TRUE(dropping.Started());
  Point(*root, dropping.Port());
  const TDateTime before = Now();
  Publish(true);
  ASSERT_GE(first.DateUploaded, before);
  ASSERT_LT(big.DateUploaded, before);
  EXPECT_EQ(Offered(*project), (std::vector<std::string>{"b.bin", "c.html"}));
  EXPECT_TRUE(project->Modified);

  ASSERT_TRUE(project->SaveProjectFile(project->FileName));
  TProject loaded("", "", project->FileName, "", false);
  Program().CurrentProject = &loaded;
  ASSERT_TRUE(loaded.LoadProjectFile(project->FileName));
  EXPECT_EQ(Offered(loaded), (std::vector<std::string>{"b.bin", "c.html"}));
  Program().CurrentProject = project.get();

  Point(*root, healthy.Port());
  Publish();
  EXPECT_GE(big.DateUploaded, before);
  EXPECT_GE(last.DateUploaded, before);
  EXPECT_EQ(Offered(*project), std::vector<std::string>{});
  EXPECT_TRUE(root->Unsent.empty());
}

// A log-in typed with Cyrillic letters that the server keeps in Windows-1251 bytes: refused as
// UTF-8, taken as Windows-1251, and tried that way first for the rest of the run; one the server
// holds neither way is refused after the two tries, with the server's words.
TEST_F(GuardedPublishTest, GuardedWindows1251LogInIsTriedOnceAndKept) {
  // The server's bytes; the program holds the letters.
  const std::string user = wintext::ToCp1251("редактор").TakeBytes();
  const std::string password = wintext::ToCp1251("пароль").TakeBytes();
  {
    SCOPED_TRACE("vsftpd");
    const std::string list = testenv::FreshDir("passwords") + "list";
    ASSERT_TRUE(WriteFileBytes(list, password + "\n"));
    VsftpdTestServer vsftpd(
        "no_anon_password=NO\nsecure_email_list_enable=YES\nemail_password_file=" +
        files::ToNative(list) + "\n");
    ASSERT_TRUE(vsftpd.Started()) << vsftpd.Log();
    TFTPWorkForm work;
    work.FInfo.FTPServer = "127.0.0.1";
    work.FInfo.FTPport = vsftpd.Port();
    work.FInfo.FTPuser = VsftpdTestServer::kUser;
    work.FInfo.FTPpass = "пароль";
    work.ConnectTimeoutMs = 3000;
    work.IdleTimeoutMs = 3000;
    EXPECT_NO_THROW(work.ConnectSite());
    work.FinishFTPWork();
  }
  SCOPED_TRACE("proftpd");
  testenv::ProftpdTestServer proftpd(user, password);
  ASSERT_TRUE(proftpd.Started()) << proftpd.Log();
  TUnit& index = AddFile("", "", "index.html", "index");
  TProjectRoot& pub = *AddRoot("PUB", "pub");
  TProjectRoot* www = root;
  root = &pub;
  TUnit& readme = AddFile("", "", "readme.txt", "read me");
  root = www;
  Point(*www, proftpd.Port(), "редактор", "пароль");
  Point(pub, proftpd.Port(), "редактор", "пароль");
  Publish();
  EXPECT_TRUE(Sent(index));
  EXPECT_TRUE(Sent(readme));
  EXPECT_EQ(proftpd.LogInTries(), 3u);  // UTF-8, Windows-1251; then Windows-1251 at once

  TFTPWorkForm refused;
  refused.FInfo = www->FTP;
  refused.FInfo.FTPpass = "пароль!";
  refused.ConnectTimeoutMs = 3000;
  refused.IdleTimeoutMs = 3000;
  EXPECT_THROW(refused.ConnectSite(), EFtpLoginRefused);
  refused.FinishFTPWork();
  EXPECT_EQ(proftpd.LogInTries(), 5u);
}

using SaidRightPublishTest = GuardedPublishTest;

// The wizard's estimate speaks the units of the program's other texts.
TEST_F(SaidRightPublishTest, TheEstimateSaysRussianUnits) {
  AddFile("", "", "page.html", std::string(1300, 'x'));
  sysUser.FTPSpeed = 100.0 * 86400;  // 100 bytes a second
  EXPECT_EQ(Wizard()->findChild<QLabel*>("TimeLbl")->text(), QString::fromUtf8("13 с"));
}

// A root that fails asks about the next root only when one is still to go.
TEST_F(SaidRightPublishTest, TheNextRootIsAskedAboutOnlyWhenThereIsOne) {
  AddFile("", "", "index.html", "index");
  Point(*root, 1);  // nothing listens there
  for (const bool another : {false, true}) {
    SCOPED_TRACE(another ? "another root" : "the only root");
    if (another) {
      TProjectRoot& pub = *AddRoot("PUB", "pub");
      TProjectRoot* www = root;
      root = &pub;
      AddFile("", "", "readme.txt", "read me");
      root = www;
      Point(pub, 1);
    }
    testenv::Desktop().Clear();
    testenv::Desktop().answers = {desktop::mrNo};
    Wizard()->OkBtnClick();
    const auto& shown = testenv::Desktop().shown;
    ASSERT_EQ(shown.size(), 1u);  // what happened with the files not sent
    const bool asked = shown[0].text.ends_with("\nЗагружать следующий корень?"_w);
    EXPECT_EQ(asked, another) << shown[0].text;
    EXPECT_EQ(shown[0].buttons, another ? int(desktop::mbYes | desktop::mbNo) : int(desktop::mbOK));
  }
}

}  // namespace
