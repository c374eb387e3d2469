// "Send To" a saved FTP server: the upload dialog, its remote-folder picker and the sent page.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTreeWidget>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "site/browse/browseftpform.h"
#include "site/browse/savewebform.h"
#include "site/publishfile.h"
#include "tests/site/site_fixture.h"
#include "tests/support/ftp_test_server.h"

namespace {

// Gives each test a site, an empty folder for saved servers and a page on disk. SaveServer must
// use the same entry name that the test later passes to SendToFtpServer.
class SendToServerTest : public SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    MakeSite();
    Program().FtpFolder = testenv::FreshDir("ftp") + "FTP";
    ASSERT_TRUE(ForceDirectories(Program().FtpFolder));
    const std::string pages = testenv::FreshDir("pages");
    ASSERT_TRUE(WriteFileBytes(pages + "page.html", kPage));
    page = std::make_unique<testenv::FakePage>(pages + "page.html", -1, -1);
  }

  // Saves a loopback server as entry.ftp in the program's FTP folder. A failed ASSERT here ends
  // only this helper, not the test that called it.
  void SaveServer(const std::string& entry, int port) {
    TFTPInfo info;
    info.FTPServer = "127.0.0.1";
    info.FTPport = port;
    info.FTPuser = "user";
    info.FTPpass = "pass";
    info.FTPsavepass = true;
    info.FTPDir = "/";
    ASSERT_TRUE(info.ExportClientSettings(Program().FtpFolder + "\\" + entry + ".ftp"));
  }

  // Page bytes with Windows-1251 letters and no charset mark.
  const std::string kPage = "<html><body>\xcf\xf0\xe8\xe2\xe5\xf2</body></html>\r\n";
  std::unique_ptr<testenv::FakePage> page;
};

TEST_F(SendToServerTest, OkSendsThePageAsItIsIntoThePickedFolder) {
  testenv::FtpTestServer server;
  ASSERT_TRUE(server.Started());
  // The folder must be on the server before the browser connects, since the second handler picks
  // "pub" from the listing and takes the first match without checking that there is one.
  ASSERT_TRUE(ForceDirectories(files::FromNative(server.Home()) + "\\pub"));
  SaveServer("mysite", server.Port());
  testenv::ScriptedDesktop& desktop = testenv::Desktop();
  // The handlers are nested, not run one after the other: PathBtnClick in the first opens the
  // folder browser, which uses the second while the first has not yet returned. Their order in the
  // list therefore matters.
  desktop.modalAnswers = {
      [](QDialog& dialog) {
        EXPECT_EQ(dialog.findChild<QLineEdit*>("URLEd")->text(), "/");
        static_cast<TSaveWebFrm&>(dialog).PathBtnClick();  // the browser picks the folder
        return int(QDialog::Accepted);
      },
      [](QDialog& dialog) {
        auto& browser = static_cast<TBrowseFTPFrm&>(dialog);
        browser.ConnectBtnClick();
        auto* list = browser.findChild<QTreeWidget*>("ListV");
        list->setCurrentItem(list->findItems("pub", Qt::MatchExactly).front());
        browser.OkBtnClick();
        // Passes on the form's own result, so a browser that did not accept the folder is not
        // reported as accepted.
        return browser.result();
      }};
  SendToFtpServer("mysite", page.get());
  EXPECT_TRUE(desktop.modalAnswers.empty());
  EXPECT_TRUE(desktop.shown.empty());
  // Compares the whole server tree, so an extra file, another folder or converted letters would
  // all fail.
  EXPECT_EQ(testenv::FileTree(server.Home()),
            (std::map<std::string, std::string>{{"pub/page.html", kPage}}));
  EXPECT_FALSE(project->Modified);
}

TEST_F(SendToServerTest, CancelConnectsNothing) {
  testenv::FtpTestServer recorder({"--record"});
  ASSERT_TRUE(recorder.Started());
  SaveServer("mysite", recorder.Port());
  testenv::Desktop().modalAnswers = {[](QDialog&) { return int(QDialog::Rejected); }};
  SendToFtpServer("mysite", page.get());
  // Shows that the dialog did open, so the empty record below comes from the cancel and not from a
  // command that stopped earlier.
  EXPECT_TRUE(testenv::Desktop().modalAnswers.empty());
  EXPECT_TRUE(recorder.RecordedLines().empty());
  EXPECT_TRUE(testenv::Desktop().shown.empty());
}

TEST_F(SendToServerTest, AMissingServerFileOrNoPageDoesNothing) {
  // This answer must still be there at the end: neither call may get as far as opening a dialog.
  // The first has no saved file for "gone", the second has no page.
  testenv::Desktop().modalAnswers = {[](QDialog&) { return int(QDialog::Accepted); }};
  SendToFtpServer("gone", page.get());
  SaveServer("mysite", 1);
  SendToFtpServer("mysite", nullptr);
  EXPECT_EQ(testenv::Desktop().modalAnswers.size(), 1u);
}

TEST_F(SendToServerTest, AFailedConnectionIsShown) {
  int port = 0;
  {
    // The server lives only in this block; once it is gone, its port has no listener and the
    // connection fails.
    testenv::FtpTestServer gone;
    port = gone.Port();
  }
  SaveServer("mysite", port);
  testenv::Desktop().modalAnswers = {[](QDialog&) { return int(QDialog::Accepted); }};
  SendToFtpServer("mysite", page.get());
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(testenv::Desktop().shown[0].icon, desktop::Icon::Error);
}

}  // namespace
