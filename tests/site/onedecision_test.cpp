// One code page of server names per site, decided where the server shows it and kept, on real
// servers: vsftpd keeping bytes with and without UTF8 in its FEAT (utf8_filesystem), proftpd
// plain (UTF8 in its FEAT, names as bytes) and set up for Windows-1251 clients (UseEncoding UTF-8
// CP1251), pyftpdlib as a server of a Windows-1251 system. Names are the disk's bytes: "\xF1..."
// is a name a Windows-1251 client wrote there.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>

#include "platform/files/files.h"
#include "platform/ftp/ftperror.h"
#include "platform/settings/inifile.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "site/browse/browseftpform.h"
#include "site/browse/savewebform.h"
#include "site/ftp/ftpwork.h"
#include "site/ftp/servernames.h"
#include "site/ftpsetup/ftpsitereading.h"
#include "site/publishfile.h"
#include "tests/site/publish_files.h"
#include "tests/site/site_fixture.h"
#include "tests/support/ftp_test_server.h"
#include "tests/support/proftpd_test_server.h"
#include "tests/support/vsftpd_test_server.h"

namespace {

using TTree = std::map<std::string, std::string>;
using testenv::VsftpdTestServer;

// Windows-1251 bytes of the names the tests use.
const std::string kSite1251 = "\xF1\xE0\xE9\xF2";                       // "сайт"
const std::string kArchive1251 = "\xE0\xF0\xF5\xE8\xE2.html";           // "архив.html"
const std::string kNew1251 = "\xED\xEE\xE2\xE0\xFF";                    // "новая"
const std::string kPage1251 = "\xF1\xF2\xF0\xE0\xED\xE8\xF6\xE0.html";  // "страница.html"
const std::string kPhoto1251 = "\xF4\xEE\xF2\xEE";                      // "фото"
const std::string kCat1251 = "\xEA\xEE\xF2.html";                       // "кот.html"
const char* const kUtf8Vsftpd = "utf8_filesystem=YES\n";

// A native folder with its files (relative path -> bytes), folders made as needed.
void Fill(const std::string& home, const TTree& files) {
  for (const auto& [path, bytes] : files) PutNative(home + "/" + path, bytes);
}

class OneDecision : public SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    MakeSite();
  }

  static void Point(TFTPInfo& info, int port, const std::string& user = "user",
                    const std::string& pass = "pass") {
    info.FTPServer = "127.0.0.1";
    info.FTPport = port;
    info.FTPuser = user;
    info.FTPpass = pass;
  }
  static void Point(TFTPInfo& info, const VsftpdTestServer& server) {
    Point(info, server.Port(), VsftpdTestServer::kUser, VsftpdTestServer::kPassword);
  }

  std::vector<std::string> Publish(TFTPInfo& info, const std::vector<TUnit*>& units) {
    return PublishUnits(info, units, root->Decoration);
  }

  bool Logged(const std::string& part) const {
    return std::any_of(window.messages.begin(), window.messages.end(),
                       [&](const testenv::FakeMessageLine& line) {
                         return line.text.find(part) != std::string::npos;
                       });
  }
};

// A site folder a Windows-1251 client made, on a server that lists UTF8 in its FEAT, is the
// site's: the session speaks Windows-1251 (on proftpd, the session that sends has no "OPTS UTF8
// ON"), the log says so, and the old page is replaced in place, no second folder made beside it.
// Told to speak UTF-8, the session finds no folder and says which choice does.
TEST_F(OneDecision, AFolderTheServerKeepsInWindows1251IsEnteredInIt) {
  VsftpdTestServer vsftpd(kUtf8Vsftpd);
  testenv::ProftpdTestServer proftpd("user", "pass");
  ASSERT_TRUE(vsftpd.Started()) << vsftpd.Log();
  ASSERT_TRUE(proftpd.Started()) << proftpd.Log();
  TUnit& archive = AddFile("", "", "архив.html", "<html>new</html>");
  TUnit& page = AddFile("новая", "", "страница.html", "<html>2</html>");
  for (const bool onProftpd : {false, true}) {
    SCOPED_TRACE(onProftpd ? "proftpd" : "vsftpd with utf8_filesystem");
    const std::string home = onProftpd ? proftpd.Home() : vsftpd.Home();
    Fill(home, {{kSite1251 + "/" + kArchive1251, "old"}});
    TFTPInfo info;
    onProftpd ? Point(info, proftpd.Port()) : Point(info, vsftpd);
    info.FTPDir = "сайт";
    window.messages.clear();
    EXPECT_TRUE(Publish(info, {&archive, &page}).empty());
    EXPECT_EQ(testenv::FileTree(home),
              (TTree{{kSite1251 + "/" + kArchive1251, "<html>new</html>"},
                     {kSite1251 + "/" + kNew1251 + "/" + kPage1251, "<html>2</html>"}}));
    EXPECT_TRUE(Logged("Windows-1251")) << (window.messages.empty() ? "" : window.messages[0].text);
    EXPECT_EQ(info.FTPCodePageFound, scpWin1251);
    if (onProftpd) {
      const std::vector<std::string> commands = proftpd.Commands();
      const auto lastLogIn = std::find_if(commands.rbegin(), commands.rend(),
                                          [](auto& line) { return line.starts_with("PASS "); });
      EXPECT_TRUE(std::none_of(commands.rbegin(), lastLogIn, [](const std::string& line) {
        return line.starts_with("OPTS UTF8 ON");
      }));
    }

    info.FTPCodePage = scpUtf8;
    TFTPWorkForm work;
    work.FInfo = info;
    try {
      work.ConnectSite();
      ADD_FAILURE() << "the folder was found in UTF-8";
    } catch (const EFtpError& e) {
      EXPECT_EQ(e.Kind, EFtpError::TKind::Reply);
      EXPECT_NE(std::string(e.what()).find("«Windows-1251»"_w), std::string::npos) << e.what();
    }
  }
}

// A server of a Windows-1251 system without UTF8 in its FEAT, whose site folder holds ASCII
// names only: the folders the publish enters tell its code page, so the old page is replaced
// and a new folder gets its name in Windows-1251, no look-alike beside them. The decision is
// kept: a later session of the site that sees no name with letters keeps Windows-1251.
TEST_F(OneDecision, AutomaticDecidesFromTheFoldersThePublishEntersAndKeepsIt) {
  testenv::FtpTestServer server({"--encoding", "cp1251"});
  ASSERT_TRUE(server.Started());
  Fill(server.Home(), {{"site/index.html", "i"}, {"site/docs/отчёт.html", "old"}});
  ASSERT_TRUE(ForceDirectories(files::FromNative(server.Home() + "/later")));
  TUnit& report = AddFile("docs", "", "отчёт.html", "new");
  TUnit& news = AddFile("новости", "", "главная.html", "n");
  TFTPInfo info;
  Point(info, server.Port());
  info.FTPDir = "site";
  EXPECT_TRUE(Publish(info, {&report, &news}).empty());
  EXPECT_EQ(info.FTPCodePageFound, scpWin1251);

  info.FTPDir = "later";
  TUnit& cat = AddFile("фото", "", "кот.html", "c");
  EXPECT_TRUE(Publish(info, {&cat}).empty());
  EXPECT_EQ(testenv::FileTree(server.Home()), (TTree{{"site/index.html", "i"},
                                                     {"site/docs/отчёт.html", "new"},
                                                     {"site/новости/главная.html", "n"},
                                                     {"later/фото/кот.html", "c"}}));
}

// A session told to speak UTF-8 over a folder of Windows-1251 names asks before it makes a
// look-alike: No leaves the server as it was and names the look-alike, Yes makes the second
// name. Automatic takes the names' own code page and asks nothing.
TEST_F(OneDecision, ANameBesideItsLookAlikeIsMadeOnlyWhenTheUserSaysSo) {
  VsftpdTestServer server;
  ASSERT_TRUE(server.Started()) << server.Log();
  const TTree before = {{kPhoto1251 + "/" + kCat1251, "old"}};
  Fill(server.Home(), before);
  TUnit& cat = AddFile("фото", "", "кот.html", "new");
  TFTPInfo info;
  Point(info, server);
  info.FTPCodePage = scpUtf8;
  testenv::ScriptedDesktop& scripted = testenv::Desktop();

  scripted.answers = {desktop::mrNo};
  const std::vector<std::string> refused = Publish(info, {&cat});
  ASSERT_EQ(scripted.shown.size(), 1u);
  EXPECT_NE(scripted.shown[0].text.find("фото [Windows-1251]"), std::string::npos)
      << scripted.shown[0].text;
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_NE(refused[0].find("фото [Windows-1251]"), std::string::npos) << refused[0];
  EXPECT_EQ(testenv::FileTree(server.Home()), before);
  EXPECT_FALSE(Sent(cat));

  scripted.answers = {desktop::mrYes};
  EXPECT_TRUE(Publish(info, {&cat}).empty());
  EXPECT_EQ(testenv::FileTree(server.Home()),
            (TTree{{kPhoto1251 + "/" + kCat1251, "old"}, {"фото/кот.html", "new"}}));

  std::filesystem::remove_all(server.Home() + "/фото");
  scripted.shown.clear();
  info.FTPCodePage = scpAutomatic;
  EXPECT_TRUE(Publish(info, {&cat}).empty());
  EXPECT_TRUE(scripted.shown.empty());
  EXPECT_EQ(testenv::FileTree(server.Home()), (TTree{{kPhoto1251 + "/" + kCat1251, "new"}}));
}

// A name Windows-1251 cannot hold, on a server that keeps the site in Windows-1251: the refusal
// says that UTF-8 would leave the names already there and make look-alikes beside them.
TEST_F(OneDecision, TheRefusalSaysWhatUtf8WouldDoToTheNamesThere) {
  testenv::FtpTestServer server({"--encoding", "cp1251"});
  ASSERT_TRUE(server.Started());
  Fill(server.Home(), {{"фото/кот.html", "c"}});
  TUnit& about = AddFile("", "", "über.html", "u");
  TFTPInfo info;
  Point(info, server.Port());
  const std::vector<std::string> refused = Publish(info, {&about});
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_NE(refused[0].find("über.html"), std::string::npos) << refused[0];
  EXPECT_NE(refused[0].find("не переименует"_w), std::string::npos) << refused[0];
  EXPECT_NE(refused[0].find("фото"), std::string::npos) << refused[0];
  EXPECT_EQ(refused[0].find("выберите кодировку UTF-8"_w), std::string::npos) << refused[0];
}

class OneDecisionSendTo : public OneDecision {
 protected:
  void SetUp() override {
    OneDecision::SetUp();
    Program().FtpFolder = testenv::FreshDir("ftp") + "FTP";
    ASSERT_TRUE(ForceDirectories(Program().FtpFolder));
  }
  std::string SiteFile(const std::string& entry) const {
    return Program().FtpFolder + "\\" + entry + ".ftp";
  }
};

// The site file keeps the "Server names" choice and what Automatic decided; a file without
// them reads as Automatic, and a choice set back to Automatic leaves no key. "Send To" that
// server names the file in the chosen code page.
TEST_F(OneDecisionSendTo, TheServerNamesChoiceIsKeptInTheSiteFileAndUsed) {
  VsftpdTestServer server(kUtf8Vsftpd);
  ASSERT_TRUE(server.Started()) << server.Log();
  TFTPInfo info;
  Point(info, server);
  info.FTPsavepass = true;
  info.FTPCodePage = scpWin1251;
  info.FTPCodePageFound = scpUtf8;
  ASSERT_TRUE(info.ExportClientSettings(SiteFile("shop")));
  TFTPInfo imported, read;
  EXPECT_TRUE(imported.ImportClientSettings(SiteFile("shop")));
  ASSERT_TRUE(ReadFtpSiteFile(SiteFile("shop"), read));
  for (const TFTPInfo* back : {&imported, &read}) {
    EXPECT_EQ(back->FTPCodePage, scpWin1251);
    EXPECT_EQ(back->FTPCodePageFound, scpUtf8);
  }

  const std::string pages = testenv::FreshDir("pages");
  ASSERT_TRUE(WriteFileBytes(pages + "страница.html", "p"));
  testenv::FakePage page(pages + "страница.html", -1, -1);
  testenv::Desktop().modalAnswers = {[](QDialog&) { return int(QDialog::Accepted); }};
  SendToFtpServer("shop", &page);
  EXPECT_EQ(testenv::FileTree(server.Home()), (TTree{{kPage1251, "p"}}));

  TFTPInfo automatic = info;
  automatic.FTPCodePage = scpAutomatic;
  automatic.FTPCodePageFound = scpAutomatic;
  ASSERT_TRUE(automatic.ExportClientSettings(SiteFile("shop")));
  EXPECT_EQ(testenv::Slurp(SiteFile("shop")).find("server_names"), std::string::npos);
  ASSERT_TRUE(ReadFtpSiteFile(SiteFile("shop"), read));
  EXPECT_EQ(read.FTPCodePage, scpAutomatic);
  EXPECT_EQ(read.FTPCodePageFound, scpAutomatic);
}

// A folder the browser lists in Windows-1251 bytes on a UTF-8 session, picked for "Send To",
// takes the file by those bytes.
TEST_F(OneDecisionSendTo, AFolderPickedInTheBrowserGoesAsTheSessionKnowsIt) {
  VsftpdTestServer server(kUtf8Vsftpd);
  ASSERT_TRUE(server.Started()) << server.Log();
  const std::string price1251 = "\xCF\xF0\xE0\xE9\xF1";  // "Прайс"
  ASSERT_TRUE(ForceDirectories(files::FromNative(server.Home() + "/" + price1251)));
  TFTPInfo info;
  Point(info, server);
  info.FTPsavepass = true;
  ASSERT_TRUE(info.ExportClientSettings(SiteFile("shop")));
  const std::string pages = testenv::FreshDir("pages");
  ASSERT_TRUE(WriteFileBytes(pages + "page.html", "p"));
  testenv::FakePage page(pages + "page.html", -1, -1);
  testenv::ScriptedDesktop& scripted = testenv::Desktop();
  scripted.modalAnswers = {[](QDialog& dialog) {
                             static_cast<TSaveWebFrm&>(dialog).PathBtnClick();
                             return int(QDialog::Accepted);
                           },
                           [](QDialog& dialog) {
                             auto& browser = static_cast<TBrowseFTPFrm&>(dialog);
                             browser.ConnectBtnClick();
                             auto* list = browser.findChild<QTreeWidget*>("ListV");
                             const QList<QTreeWidgetItem*> found =
                                 list->findItems("Прайс", Qt::MatchExactly);
                             EXPECT_EQ(found.size(), 1);
                             if (!found.empty()) list->setCurrentItem(found.front());
                             browser.OkBtnClick();
                             return browser.result();
                           }};
  SendToFtpServer("shop", &page);
  EXPECT_TRUE(scripted.modalAnswers.empty());
  EXPECT_TRUE(scripted.shown.empty()) << scripted.shown.front().text;
  EXPECT_EQ(testenv::FileTree(server.Home()), (TTree{{price1251 + "/page.html", "p"}}));
}

class OneDecisionCleanUp : public OneDecision {
 protected:
  // A work window connected to the server at port, to send unit.
  std::unique_ptr<TFTPWorkForm> WorkFor(int port, const TUnit& unit) {
    auto work = std::make_unique<TFTPWorkForm>();
    Point(work->FInfo, port);
    work->ConnectTimeoutMs = 3000;
    work->IdleTimeoutMs = 10000;
    work->ConnectSite();
    work->FFileName = unit.FullPath;
    return work;
  }
};

// F2 on a name of the other code page edits the name, not its mark; the new name goes in the
// session's code page.
TEST_F(OneDecisionCleanUp, F2EditsTheNameWithoutItsMark) {
  VsftpdTestServer server(kUtf8Vsftpd);
  ASSERT_TRUE(server.Started()) << server.Log();
  Fill(server.Home(), {{kArchive1251, "a"}});
  TBrowseFTPFrm browser;
  Point(browser.FInfo, server);
  browser.ConnectBtnClick();
  ASSERT_TRUE(browser.Connected());
  auto* list = browser.findChild<QTreeWidget*>("ListV");
  QTreeWidgetItem* item = list->topLevelItem(0);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(0), "архив.html");
  EXPECT_EQ(item->data(0, Qt::AccessibleTextRole).toString(), "архив.html [Windows-1251]");
  list->setCurrentItem(item);
  QTest::keyClick(list, Qt::Key_F2);
  auto* edit = qobject_cast<QLineEdit*>(list->indexWidget(list->currentIndex()));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), "архив.html");
  edit->setText("архив-2.html");
  QTest::keyClick(edit, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(testenv::FileTree(server.Home()), (TTree{{"архив-2.html", "a"}}));
}

// A 421 answering the store of the temporary file is the server's words, not a lost connection.
TEST_F(OneDecisionCleanUp, A421AnsweringTheTemporaryStoreSaysTheServersWords) {
  testenv::FtpTestServer server({"--close-data-unread", "bpx-part", "--drop-data-reply",
                                 "421 Too many uploads, closing control connection."});
  ASSERT_TRUE(server.Started());
  TUnit& page = AddFile("", "", "page.html", "p");
  const std::unique_ptr<TFTPWorkForm> work = WorkFor(server.Port(), page);
  try {
    work->UploadUnit(page, work->FInfo, root->Decoration);
    ADD_FAILURE() << "the store went";
  } catch (const EFtpError& e) {
    EXPECT_EQ(e.Code, 421) << e.what();
    EXPECT_NE(std::string(e.what()).find("Too many uploads"), std::string::npos) << e.what();
  }
}

// After Abort the temporary file is deleted through a connection that speaks as the session:
// on proftpd for Windows-1251 clients, after "OPTS UTF8 ON".
TEST_F(OneDecisionCleanUp, AfterAbortTheTemporaryFileGoesInTheSessionsCodePage) {
  testenv::ProftpdTestServer server(
      "user", "pass", std::string(testenv::kProftpdForWindows1251) + "TransferRate STOR 16000\n");
  ASSERT_TRUE(server.Started()) << server.Log();
  TUnit& big = AddFile("", "", "архив.bin", PictureBytes(48 << 20), 12);
  const std::unique_ptr<TFTPWorkForm> work = WorkFor(server.Port(), big);
  work->show();
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* progress = work->findChild<QProgressBar*>("Progress");
    if (work->isVisible() && progress->value() >= (20 << 20))
      work->findChild<QPushButton*>("Button1")->click();
  });
  poll.start(5);
  try {
    work->UploadUnit(big, work->FInfo, root->Decoration);
    ADD_FAILURE() << "the upload was not aborted";
  } catch (const EFtpError& e) {
    EXPECT_EQ(e.Kind, EFtpError::TKind::Aborted) << e.what();
  }
  poll.stop();
  EXPECT_EQ(testenv::FileTree(server.Home()), TTree{});
}

}  // namespace
