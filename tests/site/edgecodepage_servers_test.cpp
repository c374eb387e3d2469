// One code page of names per FTP session, on real servers: pyftpdlib as a server of a
// Windows-1251 system, proftpd set up for Windows-1251 clients (UseEncoding UTF-8 CP1251, UTF8 in
// its FEAT) and vsftpd, which keeps the bytes it gets. A publish, the remote browser's new folder
// and rename all name files in the session's code page; a name that code page cannot hold is
// named and not sent, so that no two pages become one name; listed back, each page has one name.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTreeWidget>
#include <algorithm>
#include <set>

#include "platform/files/files.h"
#include "platform/ftp/ftperror.h"
#include "platform/text/wintext.h"
#include "site/browse/browseftpform.h"
#include "site/ftp/ftpwork.h"
#include "site/ftp/servernames.h"
#include "tests/site/publish_files.h"
#include "tests/site/shownrow.h"
#include "tests/site/site_fixture.h"
#include "tests/support/ftp_test_server.h"
#include "tests/support/proftpd_test_server.h"
#include "tests/support/vsftpd_test_server.h"

namespace {

using TTree = std::map<std::string, std::string>;

class EdgeCodePageServers : public SiteTest {
 protected:
  void Point(TFTPInfo& info, int port, const std::string& user = "user",
             const std::string& pass = "pass") {
    info.FTPServer = "127.0.0.1";
    info.FTPport = port;
    info.FTPuser = user;
    info.FTPpass = pass;
  }

  // The site: pages whose names fit Windows-1251, one that does not, and two that are the same
  // bytes when one is written in UTF-8 and the other in Windows-1251.
  void BuildSite() {
    MakeSite();
    units = {&AddFile("", "", "архив.html", "<html>1</html>"),
             &AddFile("новая", "", "страница.html", "<html>2</html>"),
             &AddFile("", "", "über-mich.html", "<html>3</html>"),
             &AddFile("", "", "✓.html", "<html>4</html>"),
             &AddFile("", "", "вњ“.html", "<html>5</html>")};
  }

  // Sends every unit through one work window; the messages of the files not sent.
  std::vector<std::string> Publish(TFTPInfo info) {
    return PublishUnits(info, units, root->Decoration);
  }

  std::vector<TUnit*> units;
};

// A server of a Windows-1251 system (its listing holds Windows-1251 names, UTF8 not in its FEAT)
// gets every name in Windows-1251; "über-mich.html" and "✓.html" cannot be, and are named and not
// sent, so "вњ“.html" keeps its own file. Its disk (pyftpdlib keeps UTF-8) shows the names it read.
TEST_F(EdgeCodePageServers, AWindows1251ServerGetsEveryNameOfTheSessionInIt) {
  testenv::FtpTestServer server({"--encoding", "cp1251"});
  ASSERT_TRUE(server.Started());
  ASSERT_TRUE(WriteFileBytes(files::FromNative(server.Home()) + "\\старое.html", "old"));
  BuildSite();
  TFTPInfo info;
  Point(info, server.Port());
  const std::vector<std::string> refused = Publish(info);
  ASSERT_EQ(refused.size(), 2u);
  EXPECT_NE(refused[0].find("über-mich.html"), std::string::npos) << refused[0];
  EXPECT_NE(refused[0].find("Windows-1251"), std::string::npos) << refused[0];
  EXPECT_NE(refused[1].find("✓.html"), std::string::npos) << refused[1];
  EXPECT_EQ(testenv::FileTree(server.Home()), (TTree{{"старое.html", "old"},
                                                     {"архив.html", "<html>1</html>"},
                                                     {"новая/страница.html", "<html>2</html>"},
                                                     {"вњ“.html", "<html>5</html>"}}));
  const bool sent[] = {true, true, false, false, true};
  for (size_t i = 0; i < units.size(); ++i) EXPECT_EQ(Sent(*units[i]), sent[i]) << units[i]->Name;

  // The browser of the same server: a new folder and a rename go in Windows-1251 too, and each
  // name is listed once, as its letters.
  TBrowseFTPFrm browser;
  Point(browser.FInfo, server.Port());
  browser.ConnectBtnClick();
  ASSERT_TRUE(browser.Connected());
  auto* list = browser.findChild<QTreeWidget*>("ListV");
  QTreeWidgetItem* archive = list->findItems("архив.html", Qt::MatchExactly).value(0);
  ASSERT_TRUE(archive);
  archive->setText(0, "архив-2.html");
  QCoreApplication::processEvents();
  browser.ListFolder();
  std::multiset<QString> shown;
  for (int i = 0; i < list->topLevelItemCount(); ++i) shown.insert(ShownRow(list->topLevelItem(i)));
  EXPECT_EQ(shown, (std::multiset<QString>{"старое.html", "архив-2.html", "новая",
                                           "вњ“.html [UTF-8: ✓.html]"}));
  EXPECT_EQ(testenv::FileTree(server.Home()).count("архив-2.html"), 1u);
}

// proftpd set up for Windows-1251 clients lists UTF8 in its FEAT: the session sends
// "OPTS UTF8 ON" and its names, UTF-8, reach the disk as they are. Told to speak Windows-1251,
// the site gets no OPTS and its names go in Windows-1251, which the server turns into the same
// UTF-8 names; "über-mich.html" and "✓.html" then stay unsent.
TEST_F(EdgeCodePageServers, ProftpdForWindows1251ClientsGetsUtf8AfterOptsOrWindows1251AsChosen) {
  for (const int choice : {scpAutomatic, scpUtf8, scpWin1251}) {
    SCOPED_TRACE(choice);
    testenv::ProftpdTestServer server("user", "pass", testenv::kProftpdForWindows1251);
    ASSERT_TRUE(server.Started()) << server.Log();
    BuildSite();
    TFTPInfo info;
    Point(info, server.Port());
    info.FTPCodePage = choice;
    const std::vector<std::string> refused = Publish(info);
    const std::vector<std::string> commands = server.Commands();
    const bool opts = std::any_of(commands.begin(), commands.end(), [](const std::string& line) {
      return line.starts_with("OPTS UTF8 ON");
    });
    EXPECT_EQ(opts, choice != scpWin1251);
    TTree expected = {{"архив.html", "<html>1</html>"},
                      {"новая/страница.html", "<html>2</html>"},
                      {"вњ“.html", "<html>5</html>"}};
    if (choice == scpWin1251) {
      EXPECT_EQ(refused.size(), 2u);
    } else {
      EXPECT_TRUE(refused.empty()) << refused.front();
      expected["über-mich.html"] = "<html>3</html>";
      expected["✓.html"] = "<html>4</html>";
    }
    EXPECT_EQ(testenv::FileTree(server.Home()), expected);
  }
}

// vsftpd keeps bytes: a site folder with a Windows-1251 name makes the session Windows-1251, an
// empty server UTF-8; either way each page has one name, and the listing tells a name whose bytes
// read as UTF-8 letters too by that reading.
TEST_F(EdgeCodePageServers, VsftpdKeepsOneCodePagePerSessionAndMarksTheOther) {
  testenv::VsftpdTestServer server;
  ASSERT_TRUE(server.Started()) << server.Log();
  BuildSite();
  TFTPInfo info;
  Point(info, server.Port(), testenv::VsftpdTestServer::kUser,
        testenv::VsftpdTestServer::kPassword);
  EXPECT_TRUE(Publish(info).empty());
  const std::string folder1251 = "\xCF\xF0\xE0\xE9\xF1";  // "Прайс"
  ASSERT_TRUE(ForceDirectories(files::FromNative(server.Home() + "/" + folder1251)));
  info.FTPDir = "Прайс";
  EXPECT_EQ(Publish(info).size(), 2u);
  EXPECT_EQ(testenv::FileTree(server.Home()),
            (TTree{{"архив.html", "<html>1</html>"},
                   {"новая/страница.html", "<html>2</html>"},
                   {"über-mich.html", "<html>3</html>"},
                   {"✓.html", "<html>4</html>"},
                   {"вњ“.html", "<html>5</html>"},
                   {folder1251 + "/\xE0\xF0\xF5\xE8\xE2.html", "<html>1</html>"},
                   {folder1251 + "/\xED\xEE\xE2\xE0\xFF/\xF1\xF2\xF0\xE0\xED\xE8\xF6\xE0.html",
                    "<html>2</html>"},
                   {folder1251 + "/\xE2\x9C\x93.html", "<html>5</html>"}}));

  // Listed in a Windows-1251 session, a UTF-8 name put there by another client is marked.
  ASSERT_TRUE(
      WriteFileBytes(files::FromNative(server.Home() + "/" + folder1251) + "\\ёж.html", "x"));
  TBrowseFTPFrm browser;
  browser.FInfo = info;
  browser.ConnectBtnClick();
  ASSERT_TRUE(browser.Connected());
  auto* list = browser.findChild<QTreeWidget*>("ListV");
  std::set<QString> shown;
  for (int i = 0; i < list->topLevelItemCount(); ++i) shown.insert(ShownRow(list->topLevelItem(i)));
  EXPECT_EQ(shown, (std::set<QString>{"архив.html", "новая", "вњ“.html [UTF-8: ✓.html]",
                                      "С‘Р¶.html [UTF-8: ёж.html]"}));
}

}  // namespace
