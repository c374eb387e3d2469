// The FTP client, worker, upload wizard and remote browser against Debian's vsftpd, a real
// server that keeps names as the bytes it gets, and pyftpdlib where the case allows (it takes
// every name for UTF-8). Names go and come back byte for byte, dot files are listed, a refused
// log-in reads as such, and a local file that cannot be read is named while the next one goes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <fstream>

#include "platform/files/files.h"
#include "platform/ftp/ftpclient.h"
#include "platform/shown/shownname.h"
#include "platform/text/backslashname.h"
#include "platform/text/wintext.h"
#include "site/browse/browseftpform.h"
#include "site/ftp/ftploginrefused.h"
#include "site/ftp/ftpwork.h"
#include "site/wizard/ftpwizform.h"
#include "tests/site/shownrow.h"
#include "tests/site/site_fixture.h"
#include "tests/support/ftp_test_server.h"
#include "tests/support/opened_local.h"
#include "tests/support/vsftpd_test_server.h"

namespace {

using testenv::VsftpdTestServer;

// Names as a Linux disk keeps them (UTF-8) and as a Windows program wrote them (Windows-1251).
const std::string kUtf8Folder = "новости";
const std::string kUtf8Page = "2024-03-встреча.html";
const std::string k1251Folder = "\xCF\xF0\xE0\xE9\xF1";  // "Прайс"
const std::string k1251Page = "\xED\xEE\xE2.html";       // "нов.html"

bool Sent(const TUnit& unit) { return unit.DateUploaded > EncodeDate(2021, 1, 1); }

class FtpPeersTest : public SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    vsftpd = std::make_unique<VsftpdTestServer>();
    ASSERT_TRUE(vsftpd->Started()) << vsftpd->Log();
  }

  void Point(TFTPInfo& info, int port, const std::string& user, const std::string& pass) {
    info.FTPServer = "127.0.0.1";
    info.FTPport = port;
    info.FTPuser = user;
    info.FTPpass = pass;
  }
  void PointAtVsftpd(TFTPInfo& info) {
    Point(info, vsftpd->Port(), VsftpdTestServer::kUser, VsftpdTestServer::kPassword);
  }
  // What the remote browser gives for OK one level above the start folder ("" when it could not
  // connect).
  std::string PickedOneUp(const std::string& start) {
    TBrowseFTPFrm browser;
    PointAtVsftpd(browser.FInfo);
    browser.FInfo.FTPDir = start;
    browser.ConnectBtnClick();
    if (!browser.Connected()) return "";
    browser.UpDirBtnClick();
    browser.OkBtnClick();
    return browser.ResultPath();
  }
  // The server's files once a page of a new site is uploaded to the folder.
  std::map<std::string, std::string> FilesAfterAPageSentTo(const std::string& folder) {
    MakeSite();
    TUnit& page = AddFile("", "", "page.html", "<html>page</html>\r\n");
    UploadToVsftpd({&page}, folder);
    EXPECT_TRUE(Sent(page));
    return testenv::FileTree(vsftpd->Home());
  }

  void Connect(TFtpClient& client, int port, const std::string& user, const std::string& pass) {
    client.Host = "127.0.0.1";
    client.Port = port;
    client.Username = user;
    client.Password = pass;
    client.ConnectTimeoutMs = 3000;
    client.IdleTimeoutMs = 3000;
    client.Connect();
  }

  // A file of the root whose disk name is given as bytes; the project names it by name.
  TUnit& AddDiskFile(const std::string& diskFolder, const std::string& diskName,
                     const std::string& folder, const std::string& name, const std::string& bytes) {
    const std::string native = NativeRoot() + (diskFolder.empty() ? "" : "/" + diskFolder);
    mkdir(native.c_str(), 0755);
    std::ofstream(native + "/" + diskName) << bytes;
    return AddListed(folder, "", name);
  }

  // Sends the units through a work window into the site folder; the server's path of the last.
  std::string UploadToVsftpd(const std::vector<TUnit*>& units, const std::string& folder = "") {
    TFTPWorkForm work;
    PointAtVsftpd(work.FInfo);
    work.FInfo.FTPDir = folder;
    work.ConnectTimeoutMs = 3000;
    work.IdleTimeoutMs = 3000;
    work.ConnectSite();
    for (TUnit* unit : units) {
      work.FFileName = unit->FullPath;
      work.UploadUnit(*unit, root->FTP, root->Decoration);
    }
    const std::string sent = work.SentPath();
    work.FinishFTPWork();
    return sent;
  }

  // Folders, files, a rename, listing and deletion through the client; what is left on the
  // server's disk is compared byte for byte.
  void RoundTripNames(TFtpClient& client, const std::string& home,
                      const std::vector<std::string>& names) {
    const std::string start = client.Pwd();
    const std::string path = testenv::FreshDir("peers-local") + "page.html";
    ASSERT_TRUE(WriteFileBytes(path, "page"));
    const TOpenedFile local = testenv::OpenedLocal(path);
    std::map<std::string, std::string> expected;
    for (const std::string& name : names) {
      client.Mkd(name);
      client.Cwd(name);
      EXPECT_EQ(client.Pwd(), start + (start == "/" ? "" : "/") + name);
      client.Put(local, name + ".tmp");
      client.Rename(name + ".tmp", name + ".html");
      client.Put(local, ".htaccess");
      client.Put(local, "gone.html");
      client.Dele("gone.html");
      const std::string listing = client.List();
      EXPECT_NE(listing.find(" " + name + ".html"), std::string::npos) << listing;
      EXPECT_NE(listing.find(" .htaccess"), std::string::npos) << listing;
      EXPECT_EQ(listing.find("gone.html"), std::string::npos) << listing;
      client.CdUp();
      expected[name + "/" + name + ".html"] = "page";
      expected[name + "/.htaccess"] = "page";
    }
    EXPECT_EQ(testenv::FileTree(home), expected);
  }

  std::unique_ptr<VsftpdTestServer> vsftpd;
};

TEST_F(FtpPeersTest, ClientNamesRoundTripByteForByte) {
  TFtpClient client;
  Connect(client, vsftpd->Port(), VsftpdTestServer::kUser, VsftpdTestServer::kPassword);
  RoundTripNames(client, vsftpd->Home(),
                 {kUtf8Folder, k1251Folder, "say \"hi\"", "a\"\"b", "plain"});

  testenv::FtpTestServer pyftpdlib;  // takes every name for UTF-8
  ASSERT_TRUE(pyftpdlib.Started());
  TFtpClient second;
  Connect(second, pyftpdlib.Port(), "user", "pass");
  RoundTripNames(second, pyftpdlib.Home(), {kUtf8Folder, "say \"hi\"", "plain"});
}

// The server gets the project's names in UTF-8, whatever bytes the disk gives them.
TEST_F(FtpPeersTest, TheWorkerSendsTheProjectsNamesInUtf8) {
  MakeSite();
  std::vector<TUnit*> units = {
      &AddFile(kUtf8Folder, "", kUtf8Page, "<html>встреча</html>\r\n"),
      // A project made on Windows names them by their letters, the disk has Windows-1251 bytes.
      &AddDiskFile("", k1251Page, "", "нов.html"_w, "<html>1251</html>\r\n"),
      &AddDiskFile(k1251Folder, "prices.txt", "Прайс"_w, "prices.txt", "1 2 3\r\n"),
      // A disk name in Windows-1251 bytes, held as those bytes, goes by their letters.
      &AddFile("", "", "\xF6\xE5\xED\xFB.txt", "prices\r\n", 1),
      &AddFile("", "", ".htaccess", "Options -Indexes\n", 1),
  };
  UploadToVsftpd(units);
  const std::map<std::string, std::string> expected{
      {kUtf8Folder + "/" + kUtf8Page, "<html>встреча</html>\r\n"},
      {"нов.html", "<html>1251</html>\r\n"},
      {"Прайс/prices.txt", "1 2 3\r\n"},
      {"цены.txt", "prices\r\n"},
      {".htaccess", "Options -Indexes\n"}};
  EXPECT_EQ(testenv::FileTree(vsftpd->Home()), expected);
  for (TUnit* unit : units) EXPECT_TRUE(Sent(*unit)) << unit->Name;
}

// A server folder whose name holds "\" comes from the browser as "<5C>" (here above the start
// folder, one level up), and the upload enters that very folder.
TEST_F(FtpPeersTest, UnicodeInsideASiteFolderNamedWithABackslashIsEntered) {
  for (const char* folder : {"/a\\b", "/a\\b/start", "/a", "/a/b"})
    ASSERT_EQ(mkdir((vsftpd->Home() + folder).c_str(), 0755), 0) << folder;
  const std::string picked = PickedOneUp("a\\b/start");
  ASSERT_EQ(picked, vsftpd->Home() + "/a<5C>b/");
  EXPECT_EQ(FilesAfterAPageSentTo(picked),
            (std::map<std::string, std::string>{{"a\\b/page.html", "<html>page</html>\r\n"}}));
}

// Beside a folder "pub\dir", a folder named "pub<5C>dir" picked in the browser takes the upload;
// its twin is never entered.
TEST_F(FtpPeersTest, NothingDroppedAFolderNamedWithAnEscapeTakesTheUploadNotItsTwin) {
  for (const char* folder : {"/pub\\dir", "/pub<5C>dir", "/pub<5C>dir/start"})
    ASSERT_EQ(mkdir((vsftpd->Home() + folder).c_str(), 0755), 0) << folder;
  const std::string picked = PickedOneUp("pub<3C>5C>dir/start");
  ASSERT_EQ(files::NameToDisk(picked), vsftpd->Home() + "/pub<5C>dir/");
  EXPECT_EQ(
      FilesAfterAPageSentTo(picked),
      (std::map<std::string, std::string>{{"pub<5C>dir/page.html", "<html>page</html>\r\n"}}));
}

TEST_F(FtpPeersTest, ARefusedLogInShowsTheServersReply) {
  MakeSite();
  TFTPWorkForm work;
  Point(work.FInfo, vsftpd->Port(), "user", "pass");  // vsftpd takes anonymous users only
  try {
    work.ConnectSite();
    ADD_FAILURE() << "logged in";
  } catch (const EFtpLoginRefused& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Сервер FTP ответил: 530 "_w, 0), 0u) << e.what();
  }
  // pure-ftpd answers a wrong password after 6 seconds: the worker's time-outs wait for it.
  testenv::FtpTestServer slow({"--login-delay", "6.5"});
  ASSERT_TRUE(slow.Started());
  TFTPWorkForm patient;
  Point(patient.FInfo, slow.Port(), "user", "wrong");
  try {
    patient.ConnectSite();
    ADD_FAILURE() << "logged in";
  } catch (const EFtpLoginRefused& e) {
    EXPECT_NE(std::string(e.what()).find("530 "), std::string::npos) << e.what();
  }
}

TEST_F(FtpPeersTest, TheWizardAsksForTheLogInAndTriesAgain) {
  MakeSite();
  root->Uploaded = true;
  project->LastFTP = 0;
  TUnit& page = AddFile("", "", "index.html", "<html>index</html>\r\n");
  PointAtVsftpd(root->FTP);
  root->FTP.FTPuser = "user";
  auto& desk = testenv::Desktop();
  desk.answers = {desktop::mrYes, desktop::mrNo};
  desk.modalAnswers.push_back([](QDialog& dialog) {
    dialog.show();
    dialog.findChild<QLineEdit*>("LoginEd")->setText(VsftpdTestServer::kUser);
    dialog.findChild<QPushButton*>("OkBtn")->click();
    return dialog.result() == QDialog::Accepted ? int(desktop::mrOk) : int(desktop::mrCancel);
  });
  TFTPWizForm wizard;
  wizard.RefreshBtnClick();
  wizard.OkBtnClick();
  ASSERT_GE(desk.shown.size(), 2u);
  EXPECT_NE(desk.shown[0].text.find("530 "), std::string::npos) << desk.shown[0].text;
  EXPECT_NE(desk.shown[0].text.find("Изменить имя пользователя и пароль?"_w), std::string::npos);
  EXPECT_EQ(desk.shown[1].text,
            "Отправлено файлов: 1.\n"_w + "Работа завершена. Закрыть окно мастера?"_w);
  EXPECT_EQ(root->FTP.FTPuser, VsftpdTestServer::kUser);
  EXPECT_TRUE(Sent(page));
  EXPECT_EQ(testenv::FileTree(vsftpd->Home()), testenv::FileTree(NativeRoot()));
}

TEST_F(FtpPeersTest, AnUnreadableLocalFileIsNamedAndTheNextStillGoes) {
  MakeSite();
  root->Uploaded = true;
  project->LastFTP = 0;
  TUnit& missing = AddFile("docs", "", "missing.html", "<html>soon gone</html>\r\n");
  TUnit& legacy = AddDiskFile("", k1251Page, "", "нов.html"_w, "<html>1251</html>\r\n");
  TUnit& next = AddFile("docs", "", "next.html", "<html>next</html>\r\n");
  PointAtVsftpd(root->FTP);
  TFTPWizForm wizard;
  wizard.RefreshBtnClick();
  ASSERT_TRUE(DeleteFile(missing.FullPath));
  const TDateTime lastFtp = project->LastFTP;
  testenv::Desktop().answers = {desktop::mrOk, desktop::mrNo};
  wizard.OkBtnClick();
  const auto& shown = testenv::Desktop().shown;
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "Не отправлены файлы корня WWW:\nНе удалось открыть файл "_w +
                               files::ShownPathText(missing.FullPath) + ": файл не найден"_w);
  EXPECT_EQ(shown[1].text,
            "Отправлено файлов: 2 из 3.\n"_w + "Работа завершена. Закрыть окно мастера?"_w);
  EXPECT_FALSE(Sent(missing));
  EXPECT_TRUE(Sent(legacy));
  EXPECT_TRUE(Sent(next));
  EXPECT_EQ(testenv::FileTree(vsftpd->Home()),
            (std::map<std::string, std::string>{{"docs/next.html", "<html>next</html>\r\n"},
                                                {"нов.html", "<html>1251</html>\r\n"}}));
  EXPECT_EQ(project->LastFTP, lastFtp);  // the file left behind is listed again next time
}

// A server whose site folder has a Windows-1251 name speaks that code page: the folder typed in
// letters is found by its bytes, and the names go in its code page; one it cannot hold is refused,
// naming it, and not sent. The browser renames in that code page too.
TEST_F(FtpPeersTest, UnicodeInsideAServerThatSpeaksWindows1251GetsItsNamesSo) {
  ASSERT_EQ(mkdir((vsftpd->Home() + "/" + k1251Folder).c_str(), 0755), 0);
  MakeSite();
  TUnit& fir = AddFile("Школа", "", "ёлка.html", "<html>ёлка</html>\r\n", 1);
  TUnit& cafe = AddFile("", "", "café ✓.html", "<html>✓</html>\r\n", 1);
  UploadToVsftpd({&fir}, "Прайс");
  try {
    UploadToVsftpd({&cafe}, "Прайс");
    ADD_FAILURE() << "a name Windows-1251 lacks was sent";
  } catch (const EFtpError& e) {
    EXPECT_EQ(e.Kind, EFtpError::TKind::Argument);
    EXPECT_NE(std::string(e.what()).find("café ✓.html"), std::string::npos) << e.what();
  }
  const std::string school1251 = "\xD8\xEA\xEE\xEB\xE0", fir1251 = "\xB8\xEB\xEA\xE0.html";
  EXPECT_EQ(testenv::FileTree(vsftpd->Home()),
            (std::map<std::string, std::string>{
                {k1251Folder + "/" + school1251 + "/" + fir1251, "<html>ёлка</html>\r\n"}}));
  EXPECT_TRUE(Sent(fir));
  EXPECT_FALSE(Sent(cafe));

  TBrowseFTPFrm browser;
  PointAtVsftpd(browser.FInfo);
  browser.FInfo.FTPDir = "Прайс";
  browser.ConnectBtnClick();
  ASSERT_TRUE(browser.Connected());
  auto* list = browser.findChild<QTreeWidget*>("ListV");
  QTreeWidgetItem* school = list->findItems("Школа", Qt::MatchExactly).value(0);
  ASSERT_TRUE(school);
  school->setText(0, "Гимназия");
  EXPECT_EQ(testenv::FileTree(vsftpd->Home()),
            (std::map<std::string, std::string>{
                {k1251Folder + "/\xC3\xE8\xEC\xED\xE0\xE7\xE8\xFF/" + fir1251,
                 "<html>ёлка</html>\r\n"}}));
}

TEST_F(FtpPeersTest, TheBrowserShowsNamesAndSendsBackTheBytesItListed) {
  for (const std::string& name : {kUtf8Page, k1251Page, std::string(".htaccess")})
    std::ofstream(vsftpd->Home() + "/" + name) << name;
  TBrowseFTPFrm browser;
  PointAtVsftpd(browser.FInfo);
  browser.ConnectBtnClick();
  ASSERT_TRUE(browser.Connected());
  auto* list = browser.findChild<QTreeWidget*>("ListV");
  std::set<QString> shown;
  for (int i = 0; i < list->topLevelItemCount(); ++i) shown.insert(ShownRow(list->topLevelItem(i)));
  // A Windows-1251 name makes the session Windows-1251: the UTF-8 name is told by its reading.
  const std::string utf8Shown = wintext::FromCp1251(kUtf8Page) + " [UTF-8: " + kUtf8Page + "]";
  EXPECT_EQ(shown, (std::set<QString>{QString::fromUtf8(utf8Shown), QString::fromUtf8("нов.html"),
                                      ".htaccess"}));
  auto item = [&](const std::string& shownName) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      if (ShownRow(list->topLevelItem(i)) == QString::fromUtf8(shownName))
        return list->topLevelItem(i);
    return static_cast<QTreeWidgetItem*>(nullptr);
  };
  ASSERT_TRUE(item("нов.html") && item(utf8Shown));
  list->setCurrentItem(item("нов.html"), 0, QItemSelectionModel::ClearAndSelect);
  browser.Delete2Click();
  item(utf8Shown)->setText(0, QString::fromUtf8("статья.html"));
  EXPECT_EQ(
      testenv::FileTree(vsftpd->Home()),
      (std::map<std::string, std::string>{{wintext::ToCp1251("статья.html").TakeBytes(), kUtf8Page},
                                          {".htaccess", ".htaccess"}}));
}

}  // namespace
