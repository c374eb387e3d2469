// "Publish F&ile" with a double of the main window's page and a real server on loopback; and the
// names a project gives its files, which never place a published file outside the site's folder
// on the server, through "Publish F&ile" or the upload wizard.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QTcpServer>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "site/ftp/ftpwork.h"
#include "site/ftp/uploadplan.h"
#include "site/publishfile.h"
#include "site/wizard/ftpwizform.h"
#include "tests/site/site_fixture.h"
#include "tests/support/fresh_child.h"
#include "tests/support/ftp_test_server.h"

namespace {

bool Sent(const TUnit& unit) { return unit.DateUploaded > EncodeDate(2021, 1, 1); }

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
  void StartServer(const std::vector<std::string>& options = {}) {
    server = std::make_unique<testenv::FtpTestServer>(options);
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
  // The server and the cause.
  const std::string& text = testenv::Desktop().shown[0].text;
  EXPECT_TRUE(
      text.starts_with("Соединение с узлом FTP 127.0.0.1:"_w + std::to_string(root->FTP.FTPport) +
                       " не может быть установлено.\nНе удалось соединиться с 127.0.0.1: "_w))
      << wintext::ToQt(text).toStdString();
  EXPECT_EQ(testenv::Desktop().shown[0].icon, desktop::Icon::Error);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(WorkWindows(), 0);
  EXPECT_LT(unit.DateUploaded, EncodeDate(2021, 1, 1));
}

// A page whose name is a link that leads back to itself: publishing names the file and the loop
// in words, and sends nothing.
TEST_F(PublishFileTest, UserSaidALinkLoopIsNamedWithItsCause) {
  StartServer();
  TUnit& unit = AddFile("", "", "loop.html", "x");
  const std::string native = files::ToNative(unit.FullPath);
  ASSERT_EQ(unlink(native.c_str()), 0);
  ASSERT_EQ(symlink(native.c_str(), native.c_str()), 0);
  testenv::FakePage page(unit.FullPath, unit.Index, root->RootID);
  PublishFile(&page);
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  const std::string& text = testenv::Desktop().shown[0].text;
  EXPECT_NE(text.find(files::ShownPathText(unit.FullPath)), std::string::npos) << text;
  EXPECT_NE(text.find("ссылка по пути ведёт сама на себя"_w), std::string::npos) << text;
  EXPECT_TRUE(testenv::FileTree(server->Home()).empty());
  EXPECT_FALSE(Sent(unit));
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

TEST_F(OwnedOnlyPublish, PathsThatMayLeaveTheStartFolder) {
  const struct Case {
    std::vector<std::string> levels;
    std::string name;
    bool leaves;
  } cases[] = {
      {{}, "page.html", false},
      {{"docs", "img"}, "a.png", false},
      {{}, "a\\b.htm", false},
      {{"a\\b"}, "c.htm", false},
      {{}, "..page.html", false},
      {{}, "page..", false},
      {{".hidden"}, "x..y.htm", false},
      {{}, "x\\..\\y.htm", true},
      {{}, "..\\y.htm", true},
      {{}, "../y.htm", true},
      {{".."}, "y.htm", true},
      {{"a", "b\\.."}, "y.htm", true},
      {{}, "x\\...", true},
      {{}, ".. \\y.htm", true},
      {{}, "/y.htm", true},
      {{}, "\\y.htm", true},
      {{"\\a"}, "y.htm", true},
  };
  for (const Case& c : cases) {
    const std::string path = RelativePath({c.levels, c.name});
    EXPECT_EQ(LeavesStartFolder(path), c.leaves) << path;
  }
}

const std::string kOutside = "Путь на сервере FTP выходит из папки сайта: "_w;

// A Linux server keeps "\" in a name; one on Windows separates at it. On both, what the
// project's names lead out of the site's folder is refused and named, the rest arrives.
TEST_F(OwnedOnlyPublish, TheWizardSendsNoNameLeadingOutOfTheSiteFolder) {
  for (const bool backslashServer : {false, true}) {
    SCOPED_TRACE(backslashServer ? "\\ separates" : "\\ is a letter");
    TearDown();
    SetUp();
    StartServer(backslashServer ? std::vector<std::string>{"--backslash-separator"}
                                : std::vector<std::string>{});
    const std::string home = server->Home();
    ASSERT_EQ(mkdir((home + "/site").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((home + "/site/a").c_str(), 0755), 0);
    root->FTP.FTPDir = "site";
    root->Uploaded = true;
    project->LastFTP = 0;

    TUnit& page = AddFile("", "", "page.html", "page");
    // Disk names that hold "\" (the program holds it as "<5C>").
    TUnit& plain = AddFile("", "", "a<5C>b.htm", "a b");
    std::vector<TUnit*> refused = {
        &AddFile("", "", "x<5C>..<5C>..<5C>out.htm", "out"),
        &AddFile("..", "", "parent.htm", "parent"),
    };
    // Files kept apart from their place in the root go by the project's names.
    for (const std::string name : {"../away.htm", "/top.htm"}) {
      TUnit& apart = AddFile("", "", "apart-" + name.substr(name.rfind('/') + 1), name);
      apart.Name = name;
      refused.push_back(&apart);
    }

    testenv::Desktop().Clear();
    testenv::Desktop().answers = {desktop::mrOk, desktop::mrNo};
    TFTPWizForm wizard;
    wizard.RefreshBtnClick();
    wizard.OkBtnClick();

    const std::map<std::string, std::string> expected{
        {"site/page.html", "page"}, {backslashServer ? "site/a/b.htm" : "site/a\\b.htm", "a b"}};
    EXPECT_EQ(testenv::FileTree(home), expected);
    EXPECT_TRUE(Sent(page));
    EXPECT_TRUE(Sent(plain));
    const std::string remote[] = {"x\\..\\..\\out.htm", "../parent.htm", "../away.htm", "/top.htm"};
    std::string unsent = "Не отправлены файлы корня WWW:"_w;
    for (size_t i = 0; i < refused.size(); ++i) {
      EXPECT_FALSE(Sent(*refused[i])) << remote[i];
      unsent += "\n" + files::ShownPathText(refused[i]->FullPath) + ": " + kOutside + remote[i];
    }
    const auto& shown = testenv::Desktop().shown;
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, unsent);
    EXPECT_EQ(shown[1].text,
              "Отправлено файлов: 2 из 6.\n"_w + "Работа завершена. Закрыть окно мастера?"_w);
    EXPECT_EQ(project->LastFTP, 0);  // the refused files are listed again next time
  }
}

TEST_F(OwnedOnlyPublish, PublishingOneFileWhoseNameLeadsOutSaysWhy) {
  StartServer({"--backslash-separator"});
  ASSERT_EQ(mkdir((server->Home() + "/site").c_str(), 0755), 0);
  root->FTP.FTPDir = "site";
  TUnit& unit = AddFile("", "", "..<5C>out.htm", "out");
  testenv::FakePage page(unit.FullPath, unit.Index, root->RootID);
  PublishFile(&page);
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(testenv::Desktop().shown[0].text, kOutside + "..\\out.htm");
  EXPECT_TRUE(testenv::FileTree(server->Home()).empty());
  EXPECT_FALSE(Sent(unit));
  EXPECT_EQ(WorkWindows(), 0);
}

}  // namespace

namespace {

using WorkingDayPublishFile = PublishFileTest;

// The message list says which file went to which server and where, or why it did not go.
TEST_F(WorkingDayPublishFile, TheMessageListSaysWhatWentWhere) {
  StartServer();
  ASSERT_TRUE(ForceDirectories(testenv::Win(server->Home()) + "\\www"));
  root->FTP.FTPDir = "www";
  TUnit& unit = AddFile("docs", "", "page.html", "<html>saved</html>\r\n");
  testenv::FakePage page(unit.FullPath, unit.Index, root->RootID, true);
  PublishFile(&page);
  ASSERT_EQ(window.messages.size(), 1u);
  const std::string host = "127.0.0.1:" + std::to_string(server->Port());
  EXPECT_EQ(window.messages[0].text.substr(0, window.messages[0].text.find(" в /"_w)),
            "Файл "_w + files::ShownPathText(unit.FullPath) + " отправлен на сервер "_w + host);
  EXPECT_TRUE(window.messages[0].text.ends_with("/www/docs/page.html"))
      << wintext::ToQt(window.messages[0].text).toStdString();

  server.reset();  // nobody answers now
  PublishFile(&page);
  ASSERT_EQ(window.messages.size(), 2u);
  EXPECT_TRUE(window.messages[1].text.starts_with("Файл "_w + files::ShownPathText(unit.FullPath) +
                                                  " не отправлен на сервер "_w + host + ": "))
      << wintext::ToQt(window.messages[1].text).toStdString();
  EXPECT_EQ(testenv::Desktop().shown.size(), 1u);  // the error box as before
}

}  // namespace
