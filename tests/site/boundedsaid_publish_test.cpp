// Publishing and browsing on real servers (vsftpd, proftpd, pyftpdlib) and on hostile ones of
// the tests: two files never go to one server name, a store is confirmed where the server hides
// names starting with a dot and tells no size, the remote browser's listings and "View Source"
// are bounded and say what they left out, and its Windows-1251 log-in is kept for the run.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <fstream>
#include <memory>

#include "platform/files/files.h"
#include "platform/shown/filesize.h"
#include "platform/text/wintext.h"
#include "site/browse/browseftpform.h"
#include "site/publishfile.h"
#include "site/wizard/ftpwizform.h"
#include "tests/site/fake_shell.h"
#include "tests/site/publish_files.h"
#include "tests/site/site_fixture.h"
#include "tests/support/ftp_test_server.h"
#include "tests/support/proftpd_test_server.h"
#include "tests/support/vsftpd_test_server.h"

namespace {

using testenv::VsftpdTestServer;

// One of the real servers of the tests, by name, with its log-in; extra: more of its
// configuration (vsftpd, proftpd) or options (pyftpdlib).
struct TRealServer {
  TRealServer(const std::string& name, const std::string& extra = "",
              const std::vector<std::string>& options = {}) {
    if (name == "vsftpd") {
      vsftpd = std::make_unique<VsftpdTestServer>(extra);
      if (!vsftpd->Started()) return;
      home = vsftpd->Home();
      port = vsftpd->Port();
      user = VsftpdTestServer::kUser;
      pass = VsftpdTestServer::kPassword;
    } else if (name == "proftpd") {
      proftpd = std::make_unique<testenv::ProftpdTestServer>("user", "pass", extra);
      if (!proftpd->Started()) return;
      home = proftpd->Home();
      port = proftpd->Port();
    } else {
      python = std::make_unique<testenv::FtpTestServer>(options);
      if (!python->Started()) return;
      home = python->Home();
      port = python->Port();
    }
  }
  std::unique_ptr<VsftpdTestServer> vsftpd;
  std::unique_ptr<testenv::ProftpdTestServer> proftpd;
  std::unique_ptr<testenv::FtpTestServer> python;
  std::string home, user = "user", pass = "pass";
  int port = 0;
};

class BoundedSaidTest : public SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    MakeUploadSite();
  }

  void Point(const TRealServer& server) {
    root->FTP.FTPServer = "127.0.0.1";
    root->FTP.FTPport = server.port;
    root->FTP.FTPuser = server.user;
    root->FTP.FTPpass = server.pass;
  }

  void Publish() {
    testenv::Desktop().Clear();
    auto wizard = Wizard();
    wizard->RefreshBtnClick();
    wizard->OkBtnClick();
  }

  std::string Shown() const {
    std::string all;
    for (const auto& box : testenv::Desktop().shown) all += box.text + "\n";
    return all;
  }
};

const std::string k1251Archive = "\xE0\xF0\xF5\xE8\xE2.html";  // "архив.html"

// A page whose disk name is Windows-1251 bytes and another with the same letters in UTF-8, and
// two names that differ in letter case only: neither of a pair goes, each is named with the
// other, the server's live copies stay; the other files go. Publish File refuses such a file too.
TEST_F(BoundedSaidTest, BoundedSaidTwoFilesNeverGoToOneServerName) {
  const std::string native = NativeRoot();
  PutNative(native + "/" + k1251Archive, "windows-1251 name");
  PutNative(native + "/архив.html", "utf-8 name");
  TUnit& legacy = AddListed("", "", k1251Archive);
  TUnit& archive = AddListed("", "", "архив.html"_w);
  TUnit& upper = AddFile("", "", "Index.html", "upper");
  TUnit& lower = AddFile("", "", "index.html", "lower");
  TUnit& other = AddFile("docs", "", "other.html", "other");
  for (const std::string name : {"vsftpd", "proftpd", "python"}) {
    SCOPED_TRACE(name);
    TRealServer server(name);
    ASSERT_GT(server.port, 0);
    PutNative(server.home + "/архив.html", "live");
    Point(server);
    for (TUnit* unit : {&legacy, &archive, &upper, &lower, &other}) unit->DateUploaded = 0;
    Publish();
    const std::map<std::string, std::string> expected{{"архив.html", "live"},
                                                      {"docs/other.html", "other"}};
    EXPECT_EQ(testenv::FileTree(server.home), expected);
    for (const TUnit* unit : {&legacy, &archive, &upper, &lower}) EXPECT_FALSE(Sent(*unit));
    EXPECT_TRUE(Sent(other));
    const std::string said = Shown();
    for (const auto& [unit, clash] : {std::pair{&legacy, &archive}, std::pair{&archive, &legacy},
                                      std::pair{&upper, &lower}, std::pair{&lower, &upper}})
      EXPECT_NE(said.find(files::ShownPathText(unit->FullPath) + ": на сервере FTP его имя "_w),
                std::string::npos)
          << said;
    EXPECT_NE(said.find("совпадает с именем файла "_w + files::ShownPathText(archive.FullPath)),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("ни один из них не отправлен: переименуйте один."_w), std::string::npos);
  }

  testenv::FtpTestServer server;
  ASSERT_TRUE(server.Started());
  root->FTP.FTPport = server.Port();
  root->FTP.FTPuser = "user";
  root->FTP.FTPpass = "pass";
  testenv::Desktop().Clear();
  testenv::FakePage page(lower.FullPath, lower.Index, root->RootID);
  PublishFile(&page);
  EXPECT_TRUE(testenv::FileTree(server.Home()).empty());
  EXPECT_NE(Shown().find(" не отправлен: на сервере FTP его имя index.html совпадает"_w),
            std::string::npos)
      << Shown();
}

// A server that tells no size (SIZE refused, also vsftpd in ASCII mode) and hides names starting
// with a dot: every whole store is confirmed by the listing of a temporary name the server
// lists, the files take their places and no temporary stays; a store the server never read is
// still found short and keeps the live copy.
TEST_F(BoundedSaidTest, BoundedSaidStoresAreConfirmedWhereDotNamesAreHidden) {
  struct TCase {
    const char* server;
    std::string extra;
    std::vector<std::string> options;
  };
  const TCase cases[] = {
      {"python", "", {"--refuse-size", "--hide-dot-files"}},
      {"vsftpd", "cmds_denied=SIZE\nhide_file={.*}\n", {}},
      {"proftpd",
       "<Limit SIZE>\nDenyAll\n</Limit>\n<Directory />\nHideFiles ^\\.\n</Directory>\n",
       {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.server);
    MakeUploadSite();
    TRealServer server(c.server, c.extra, c.options);
    ASSERT_GT(server.port, 0);
    PutNative(server.home + "/index.html", "the live index");
    TUnit& index = AddFile("", "", "index.html", "the new index");
    TUnit& page = AddFile("docs", "", "a.html", "a page");
    TUnit& picture = AddFile("", "", "b.png", PictureBytes(3000), 2);
    Point(server);
    root->FTP.FTPbinary = false;  // text goes as text: vsftpd refuses SIZE then
    Publish();
    const std::map<std::string, std::string> expected{
        {"index.html", "the new index"}, {"docs/a.html", "a page"}, {"b.png", PictureBytes(3000)}};
    EXPECT_EQ(testenv::FileTree(server.home), expected) << Shown();
    for (const TUnit* unit : {&index, &page, &picture}) EXPECT_TRUE(Sent(*unit)) << Shown();
  }

  MakeUploadSite();
  testenv::FtpTestServer unread({"--refuse-size", "--hide-dot-files", "--close-data-unread",
                                 "a.html", "--drop-data-reply", "226 Transfer complete."});
  ASSERT_TRUE(unread.Started());
  PutNative(unread.Home() + "/a.html", "the live page");
  TUnit& page = AddFile("", "", "a.html", "the new page");
  root->FTP.FTPServer = "127.0.0.1";
  root->FTP.FTPport = unread.Port();
  root->FTP.FTPuser = "user";
  root->FTP.FTPpass = "pass";
  Publish();
  EXPECT_EQ(testenv::FileTree(unread.Home()),
            (std::map<std::string, std::string>{{"a.html", "the live page"}}));
  EXPECT_FALSE(Sent(page));
  EXPECT_NE(Shown().find("Сервер FTP подтвердил приём файла, но хранит 0 байт вместо 12."_w),
            std::string::npos)
      << Shown();
}

class BoundedSaidBrowseTest : public BoundedSaidTest {
 protected:
  // A browser of the server that gives up within half a minute: a server it does not bound
  // fails the test instead of holding it.
  std::unique_ptr<TBrowseFTPFrm> Browser(int port, const std::string& user = "user",
                                         const std::string& pass = "pass") {
    auto browser = std::make_unique<TBrowseFTPFrm>();
    browser->ConnectTimeoutMs = 3000;
    browser->IdleTimeoutMs = 3000;
    browser->FInfo.FTPServer = "127.0.0.1";
    browser->FInfo.FTPport = port;
    browser->FInfo.FTPuser = user;
    browser->FInfo.FTPpass = pass;
    watchdog = std::make_unique<QTimer>();
    watchdog->setSingleShot(true);
    QObject::connect(watchdog.get(), &QTimer::timeout, browser.get(),
                     &TBrowseFTPFrm::CloseBtnClick);
    watchdog->start(30000);
    return browser;
  }

  std::unique_ptr<QTimer> watchdog;
  FakeShell shell{window};
};

// A folder whose listing never ends shows the bound of its lines as rows and says that the rest
// is not shown; a folder listed whole says nothing. "View Source" of a file that never ends
// shows its first megabyte and says so in its title.
TEST_F(BoundedSaidBrowseTest, BoundedSaidEndlessListingsAndFilesAreCutAndSaid) {
  testenv::FtpTestServer server({"--listing-lines", "-1", "--endless-file", "endless.html"});
  ASSERT_TRUE(server.Started());
  PutNative(server.Home() + "/endless.html", "");
  auto browser = Browser(server.Port());
  browser->ConnectBtnClick();
  ASSERT_TRUE(browser->Connected());
  auto* list = browser->findChild<QTreeWidget*>("ListV");
  auto* cut = browser->findChild<QLabel*>("CutLbl");
  EXPECT_EQ(list->topLevelItemCount(), 50000);
  EXPECT_FALSE(cut->isHidden());
  EXPECT_EQ(cut->text(), QString::fromUtf8("Показано только начало списка папки: в нём больше "
                                           "50000 строк."));

  const auto found = list->findItems("endless.html", Qt::MatchExactly);
  ASSERT_FALSE(found.isEmpty());
  list->setCurrentItem(found.front(), 0, QItemSelectionModel::ClearAndSelect);
  browser->ViewSrcClick();
  ASSERT_EQ(shell.sources.size(), 1u);
  EXPECT_EQ(shell.sources[0].size(), size_t(1 << 20));
  EXPECT_EQ(shell.sourceTitles[0], "endless.html (показаны первые "_w +
                                       FormatSizeText(true, double(1 << 20)) + "; файл длиннее)"_w);
  EXPECT_TRUE(browser->Connected());

  testenv::FtpTestServer plain;
  ASSERT_TRUE(plain.Started());
  PutNative(plain.Home() + "/index.html", "index");
  auto whole = Browser(plain.Port());
  whole->ConnectBtnClick();
  EXPECT_EQ(whole->findChild<QTreeWidget*>("ListV")->topLevelItemCount(), 1);
  EXPECT_TRUE(whole->findChild<QLabel*>("CutLbl")->isHidden());
}

// A log-in that proftpd keeps in Windows-1251 bytes: the browser's first connection is refused
// in UTF-8 and taken in Windows-1251; every later connection of the run logs in at once.
TEST_F(BoundedSaidBrowseTest, BoundedSaidTheBrowsersWindows1251LogInIsKept) {
  testenv::ProftpdTestServer proftpd(wintext::ToCp1251("редактор").TakeBytes(),
                                     wintext::ToCp1251("пароль").TakeBytes());
  ASSERT_TRUE(proftpd.Started()) << proftpd.Log();
  for (const size_t tries : {2u, 3u, 4u}) {
    auto browser = Browser(proftpd.Port(), "редактор", "пароль");
    browser->ConnectBtnClick();
    EXPECT_TRUE(browser->Connected());
    browser->CloseBtnClick();
    EXPECT_EQ(proftpd.LogInTries(), tries);
  }
}

}  // namespace
