// The remote browser, shown, lists its server's folder without a button pressed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>

#include "platform/files/files.h"
#include "site/browse/browseftpform.h"
#include "tests/site/site_fixture.h"
#include "tests/support/ftp_test_server.h"
#include "tests/support/test_env.h"

namespace {

// Showing the browser is what starts the connection here; these tests press no button, and wait on
// the event loop for the outcome.
class SaidRightRemoteBrowser : public SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    server = std::make_unique<testenv::FtpTestServer>();
    ASSERT_TRUE(server->Started());
    ASSERT_TRUE(WriteFileBytes(files::FromNative(server->Home() + "/index.html"), "<html>\r\n"));
    browser.ConnectTimeoutMs = 3000;
    browser.IdleTimeoutMs = 3000;
    browser.FInfo.FTPServer = "127.0.0.1";
    browser.FInfo.FTPport = server->Port();
    browser.FInfo.FTPuser = "user";
    browser.FInfo.FTPpass = "pass";
  }

  // Runs the event loop until the browser has listed something, for at most a few seconds.
  bool Listed() {
    // Ten seconds outlast a full connect timeout plus a full idle timeout (3000 ms each), so a
    // failed connection ends in a failed assertion and not in an endless loop.
    const QDeadlineTimer deadline(10000);
    while (List().topLevelItemCount() == 0 && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return List().topLevelItemCount() > 0;
  }

  QTreeWidget& List() { return *browser.findChild<QTreeWidget*>("ListV"); }
  QString PathText() { return browser.findChild<QLabel*>("PathLbl")->text(); }

  // Declared before the browser and so destroyed after it: the browser is torn down while its
  // server still exists.
  std::unique_ptr<testenv::FtpTestServer> server;
  TBrowseFTPFrm browser;
};

TEST_F(SaidRightRemoteBrowser, ShownItListsTheServersFolder) {
  browser.show();
  ASSERT_TRUE(Listed());
  EXPECT_TRUE(browser.Connected());
  EXPECT_FALSE(browser.findChild<QToolButton*>("ConnectBtn")->isEnabled());
  EXPECT_EQ(List().topLevelItem(0)->text(0), "index.html");
  EXPECT_EQ(PathText(), "/");
  EXPECT_TRUE(testenv::Desktop().shown.empty());
  // Shown again, it stays on its connection.
  browser.hide();
  // The second show must neither drop the connection nor begin another one; the events are run
  // before the check so that anything the show queued has had its turn.
  browser.show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(browser.Connected());
  browser.hide();
}

TEST_F(SaidRightRemoteBrowser, ShownWithoutAServerItWaits) {
  // SetUp filled in an address, so it has to be emptied before the show.
  browser.FInfo.FTPServer.clear();
  browser.show();
  QCoreApplication::processEvents();
  // The second round runs what the first one may have queued, so that a late connection attempt
  // would still be noticed.
  QCoreApplication::processEvents();
  EXPECT_FALSE(browser.Connected());
  EXPECT_EQ(PathText(), "...");
  EXPECT_TRUE(testenv::Desktop().shown.empty());
  browser.hide();
}

}  // namespace
