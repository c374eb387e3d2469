// "Publish F&ile" with a double of the main window's page and a real server on loopback.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QTcpServer>

#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/wintext.h"
#include "project/programstate.h"
#include "site/ftp/ftpwork.h"
#include "site/publishfile.h"
#include "tests/site/site_fixture.h"
#include "tests/support/fresh_child.h"
#include "tests/support/ftp_test_server.h"

namespace {

int WorkWindows() {
  int count = 0;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (qobject_cast<TFTPWorkForm*>(widget)) ++count;
  return count;
}

class PublishFileTest : public SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    MakeSite();
    root->FTP.FTPServer = "127.0.0.1";
    root->FTP.FTPuser = "user";
    root->FTP.FTPpass = "pass";
    root->FTP.FTPbinary = true;
  }
  void StartServer() {
    server = std::make_unique<testenv::FtpTestServer>();
    ASSERT_TRUE(server->Started());
    root->FTP.FTPport = server->Port();
  }
  std::unique_ptr<testenv::FtpTestServer> server;
};

TEST_F(PublishFileTest, AProjectPageLandsOnTheServerAsSavedOnDisk) {
  StartServer();
  TUnit& unit = AddFile("docs", "", "page.html", "<html>saved</html>\r\n", 0, "644");
  testenv::FakePage page(unit.FullPath, unit.Index, root->RootID, true);
  PublishFile(&page);
  EXPECT_TRUE(testenv::Desktop().shown.empty());
  EXPECT_EQ(testenv::FileTree(server->Home()),
            (std::map<std::string, std::string>{{"docs/page.html", "<html>saved</html>\r\n"}}));
  EXPECT_EQ(testenv::FileMode(server->Home() + "/docs/page.html"), 0644);
  EXPECT_GT(unit.DateUploaded, EncodeDate(2021, 1, 1));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(WorkWindows(), 0);
}

TEST_F(PublishFileTest, PagesOutsideTheProjectOrWithoutProjectDoNothing) {
  StartServer();
  TUnit& unit = AddFile("", "", "page.html", "x");
  const std::string outside = testenv::FreshDir("outside") + "other.html";
  ASSERT_TRUE(WriteFileBytes(outside, "y"));
  testenv::FakePage loose(outside, -1, -1);
  PublishFile(&loose);
  PublishFile(nullptr);
  testenv::FakePage stray(outside, 0, 0);  // indices set, but no such file in the root
  PublishFile(&stray);
  testenv::FakePage member(unit.FullPath, unit.Index, 0);
  Program().CurrentProject = nullptr;
  PublishFile(&member);
  EXPECT_TRUE(testenv::FileTree(server->Home()).empty());
  EXPECT_TRUE(testenv::Desktop().shown.empty());
  EXPECT_EQ(WorkWindows(), 0);
}

TEST_F(PublishFileTest, ARefusedConnectionShowsTheErrorAndFreesTheWorker) {
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  root->FTP.FTPport = closed.serverPort();
  closed.close();
  TUnit& unit = AddFile("", "", "page.html", "x");
  testenv::FakePage page(unit.FullPath, unit.Index, 0);
  PublishFile(&page);
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(testenv::Desktop().shown[0].text, TFTPWorkForm::ConnectFailedText());
  EXPECT_EQ(testenv::Desktop().shown[0].icon, desktop::Icon::Error);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(WorkWindows(), 0);
  EXPECT_LT(unit.DateUploaded, EncodeDate(2021, 1, 1));
}

// A pipe or a device in a page's place is never opened for long or read: publishing it says why
// at once and sends nothing. A pipe without a writer would block for ever, so the publishing
// runs in a process of its own under a deadline.
class OwnedOnlyPublish : public PublishFileTest {};

TEST_F(OwnedOnlyPublish, APipeOrDeviceIsRefusedWithItsCause) {
  const std::string result = freshchild::RunStep(
      1,
      [this] {
        StartServer();
        std::string wrong;
        for (const char* name : {"pipe.html", "zero.html"}) {
          TUnit& unit = AddFile("", "", name, "x");
          const std::string native = files::ToNative(unit.FullPath);
          unlink(native.c_str());
          if (std::string(name) == "pipe.html" ? mkfifo(native.c_str(), 0600) != 0
                                               : symlink("/dev/zero", native.c_str()) != 0)
            return std::string("no special file");
          testenv::Desktop().Clear();
          testenv::FakePage page(unit.FullPath, unit.Index, root->RootID);
          PublishFile(&page);
          const auto& shown = testenv::Desktop().shown;
          if (shown.size() != 1 || shown[0].text.find("это не обычный файл"_w) == std::string::npos)
            wrong += std::string(name) + " not refused with its cause; ";
        }
        if (!testenv::FileTree(server->Home()).empty()) wrong += "sent; ";
        if (WorkWindows() != 0) wrong += "work window left; ";
        server.reset();  // the step's process ends without the fixture's tear-down
        return wrong;
      },
      {0, 60});
  EXPECT_EQ(result, "");
}

}  // namespace
