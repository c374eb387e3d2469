// Publishing against real servers when something goes wrong: a file the server refuses in the
// middle of a root, an update aborted by the user, a server killed or frozen under a transfer, a
// server that refuses renames, and files replaced by others with an older date or another size.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

#include "platform/files/files.h"
#include "platform/ftp/ftperror.h"
#include "platform/text/wintext.h"
#include "site/ftp/ftpwork.h"
#include "site/wizard/ftpwizform.h"
#include "tests/site/site_fixture.h"
#include "tests/support/ftp_test_server.h"
#include "tests/support/silent_address.h"
#include "tests/support/small_disk.h"
#include "tests/support/vsftpd_test_server.h"

namespace {

using testenv::VsftpdTestServer;

constexpr qint64 kBigFile = 48 << 20;
constexpr int kProgressAt = 20 << 20;  // where a fault strikes an upload of the big file
// vsftpd's rate for anonymous transfers: the big file takes seconds, not milliseconds.
const char* const kSlowVsftpd = "anon_max_rate=16000000\n";

bool Sent(const TUnit& unit) { return unit.DateUploaded > EncodeDate(2021, 1, 1); }

std::string NativeBytes(const std::string& path) {
  return FileExists(files::FromNative(path)) ? testenv::Slurp(files::FromNative(path))
                                             : "<missing>";
}

// The modification time of a native file, in seconds.
time_t MTime(const std::string& native) {
  struct stat info {};
  return stat(native.c_str(), &info) == 0 ? info.st_mtime : 0;
}

void SetMTime(const std::string& native, time_t seconds) {
  const timeval times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(utimes(native.c_str(), times), 0);
}

struct TStrike {
  QTimer poll;
  bool done = false;
};

class PublishFaultsTest : public SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    MakeSite();
    root->Uploaded = true;
    project->LastFTP = 0;
  }

  void Point(int port, const std::string& user, const std::string& password) {
    root->FTP.FTPServer = "127.0.0.1";
    root->FTP.FTPport = port;
    root->FTP.FTPuser = user;
    root->FTP.FTPpass = password;
  }
  void Point(const VsftpdTestServer& server) {
    Point(server.Port(), VsftpdTestServer::kUser, VsftpdTestServer::kPassword);
  }

  // A wizard whose work windows have short time-outs; worker is the one at work.
  std::unique_ptr<TFTPWizForm> Wizard(int idleTimeoutMs = 3000) {
    auto wizard = std::make_unique<TFTPWizForm>();
    wizard->NewWorker = [this, idleTimeoutMs] {
      auto work = std::make_unique<TFTPWorkForm>();
      work->ConnectTimeoutMs = 3000;
      work->IdleTimeoutMs = idleTimeoutMs;
      worker = work.get();
      return work;
    };
    wizard->RefreshBtnClick();
    return wizard;
  }

  int Rows(TFTPWizForm& wizard) {
    return wizard.findChild<QTreeWidget*>("ListV")->topLevelItemCount();
  }

  // Runs fault once, when the work window's file has passed kProgressAt bytes.
  void StrikeAtProgress(std::function<void(TFTPWorkForm&)> fault) {
    strike = std::make_unique<TStrike>();
    QObject::connect(&strike->poll, &QTimer::timeout, [this, fault] {
      auto* progress = worker ? worker->findChild<QProgressBar*>("Progress") : nullptr;
      if (strike->done || !progress || progress->value() < kProgressAt) return;
      strike->done = true;
      fault(*worker);
    });
    strike->poll.start(5);
  }

  void ClickAbort(TFTPWorkForm& work) { work.findChild<QPushButton*>("Button1")->click(); }

  // a.html and z.html go; b.html, between them, is refused with reply; the report names it.
  void ExpectRefusedFileReported(const std::string& home, const std::string& reply) {
    TUnit& a = AddFile("rw", "", "a.html", "a");
    TUnit& b = AddFile("ro", "", "b.html", "b");
    TUnit& z = AddFile("rw", "", "z.html", "z");
    testenv::Desktop().answers = {desktop::mrOk, desktop::mrNo};
    auto wizard = Wizard();
    wizard->OkBtnClick();
    const auto& shown = testenv::Desktop().shown;
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "Не отправлены файлы корня WWW:\n"_w +
                                 files::ShownPathText(b.FullPath) + ": Сервер FTP ответил: "_w +
                                 reply);
    EXPECT_EQ(shown[1].text,
              "Отправлено файлов: 2 из 3.\n"_w + "Работа завершена. Закрыть окно мастера?"_w);
    EXPECT_TRUE(Sent(a));
    EXPECT_FALSE(Sent(b));
    EXPECT_TRUE(Sent(z));
    std::map<std::string, std::string> expected{{"rw/a.html", "a"}, {"rw/z.html", "z"}};
    EXPECT_EQ(testenv::FileTree(home), expected);
    EXPECT_EQ(project->LastFTP, 0);
    EXPECT_EQ(Rows(*Wizard()), 1);  // the refused file waits for the next Send
  }

  TFTPWorkForm* worker = nullptr;
  std::unique_ptr<TStrike> strike;
};

TEST_F(PublishFaultsTest, RefusedFileMidRootIsNamedWithTheReplyOnVsftpd) {
  VsftpdTestServer server("deny_file={*b.html*}\n");
  ASSERT_TRUE(server.Started()) << server.Log();
  Point(server);
  ExpectRefusedFileReported(server.Home(), "550 Permission denied.");
}

// An update aborted at 20 MB leaves the published copy whole, and its temporary file is gone.
TEST_F(PublishFaultsTest, TemporaryNameKeepsTheOldCopyWholeWhenAnUpdateIsAborted) {
  VsftpdTestServer server(kSlowVsftpd);
  ASSERT_TRUE(server.Started()) << server.Log();
  Point(server);
  TUnit& big = AddFile("", "", "big.bin", "the published copy", 12);
  auto work = std::make_unique<TFTPWorkForm>();
  worker = work.get();
  work->FInfo = root->FTP;
  work->ConnectTimeoutMs = 3000;
  work->IdleTimeoutMs = 10000;
  work->ConnectSite();
  work->FFileName = big.FullPath;
  work->UploadUnit(big, root->FTP, root->Decoration);
  ASSERT_EQ(NativeBytes(server.Home() + "/big.bin"), "the published copy");

  ASSERT_TRUE(WriteFileBytes(big.FullPath, PictureBytes(kBigFile)));
  const TDateTime sent = big.DateUploaded;
  work->show();
  StrikeAtProgress([this](TFTPWorkForm& form) { ClickAbort(form); });
  try {
    work->UploadUnit(big, root->FTP, root->Decoration);
    ADD_FAILURE() << "the upload was not aborted";
  } catch (const EFtpError& e) {
    EXPECT_EQ(e.Kind, EFtpError::TKind::Aborted) << e.what();
  }
  EXPECT_EQ(NativeBytes(server.Home() + "/big.bin"), "the published copy");
  EXPECT_EQ(testenv::FileTree(server.Home()).size(), 1u);
  EXPECT_EQ(big.DateUploaded, sent);
}

struct TRenameCase {
  const char* option;
  size_t logLines[2];  // the log's lines about direct uploads, first and second Send
};

// Where the server refuses renames, or renames over a file, the files go under their own names
// from the first refusal on (the live copy is never deleted first), and the log says so once a
// Send. Either way the second Send replaces every file and leaves no temporary one.
TEST_F(PublishFaultsTest, TemporaryNameWhereRenamesAreRefused) {
  const TRenameCase cases[] = {{"--refuse-rename-over", {0, 1}}, {"--refuse-rename", {1, 1}}};
  TUnit& index = AddFile("", "", "index.html", "index", 0, "644");
  TUnit& page = AddFile("docs", "", "a.html", "a");
  for (const TRenameCase& c : cases) {
    SCOPED_TRACE(c.option);
    testenv::FtpTestServer server({c.option});
    ASSERT_TRUE(server.Started());
    Point(server.Port(), "user", "pass");
    for (const size_t send : {0, 1}) {
      const char* version = send == 0 ? "first" : "second";
      ASSERT_TRUE(WriteFileBytes(index.FullPath, std::string("index ") + version));
      ASSERT_TRUE(WriteFileBytes(page.FullPath, std::string("a ") + version));
      auto wizard = Wizard();
      wizard->findChild<QCheckBox*>("IgnorChk")->setChecked(true);
      wizard->RefreshBtnClick();
      ASSERT_EQ(Rows(*wizard), 2);
      window.messages.clear();
      wizard->OkBtnClick();
      std::map<std::string, std::string> expected{{"index.html", testenv::Slurp(index.FullPath)},
                                                  {"docs/a.html", testenv::Slurp(page.FullPath)}};
      EXPECT_EQ(testenv::FileTree(server.Home()), expected);
      ASSERT_EQ(window.messages.size(), c.logLines[send]);
      if (c.logLines[send] > 0) {
        EXPECT_NE(window.messages[0].text.find("не переименовывает файлы"_w), std::string::npos)
            << window.messages[0].text;
      }
    }
    EXPECT_EQ(testenv::FileMode(server.Home() + "/index.html") & 0777, 0644);
  }
}

struct TStrikeCase {
  const char* what;
  std::function<void(VsftpdTestServer&, TFTPWorkForm&)> fault;
  std::string expected;  // the start of what is said after the root
};

// What is said after a broken root says what broke it: the user's Abort (also one given while a
// frozen server is waited for, which the work window shows), a killed server, a frozen one.
TEST_F(PublishFaultsTest, AbortMessageSaysWhatEndedTheRoot) {
  TUnit& big = AddFile("", "", "big.bin", PictureBytes(kBigFile), 12);
  const std::string file = files::ShownPathText(big.FullPath);
  std::vector<std::string> waits;
  const TStrikeCase cases[] = {
      {"abort", [this](VsftpdTestServer&, TFTPWorkForm& work) { ClickAbort(work); },
       "Отправка прервана вами на файле "_w + file + "."},
      {"killed", [](VsftpdTestServer& server, TFTPWorkForm&) { server.Kill(); },
       "Соединение прервано на файле "_w + file + ":\nСервер FTP закрыл соединение"_w},
      {"frozen", [](VsftpdTestServer& server, TFTPWorkForm&) { server.Freeze(); },
       "Соединение прервано на файле "_w + file + ":\nСервер FTP не отвечает 4 с."_w},
      {"frozen, then aborted",
       [this, &waits](VsftpdTestServer& server, TFTPWorkForm& work) {
         server.Freeze();
         auto* wait = work.findChild<QLabel*>("WaitLbl");
         auto* watch = new QTimer(&work);
         QObject::connect(watch, &QTimer::timeout, [this, wait, watch, &waits, &work] {
           if (wait->text().isEmpty()) return;
           waits.push_back(wintext::FromQt(wait->text()));
           watch->stop();
           ClickAbort(work);
         });
         watch->start(20);
       },
       "Отправка прервана вами на файле "_w + file + "."},
  };
  for (const TStrikeCase& c : cases) {
    SCOPED_TRACE(c.what);
    VsftpdTestServer server(kSlowVsftpd);
    ASSERT_TRUE(server.Started()) << server.Log();
    Point(server);
    testenv::Desktop().shown.clear();
    testenv::Desktop().answers = {desktop::mrOk, desktop::mrNo};
    auto wizard = Wizard(4000);
    StrikeAtProgress([&server, &c](TFTPWorkForm& work) { c.fault(server, work); });
    wizard->OkBtnClick();
    const auto& shown = testenv::Desktop().shown;
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.starts_with(c.expected)) << shown[0].text;
    EXPECT_TRUE(shown[0].text.ends_with("\n\nНе отправлены файлы корня WWW:\n"_w + file))
        << shown[0].text;
    EXPECT_FALSE(Sent(big));
    EXPECT_EQ(NativeBytes(server.Home() + "/big.bin"), "<missing>");
  }
  ASSERT_EQ(waits.size(), 1u);
  EXPECT_EQ(waits[0].substr(0, std::string("Сервер не отвечает "_w).size()),
            "Сервер не отвечает "_w);
}

struct TRootEndCase {
  const char* road;
  std::vector<std::string> options;  // WWW's pyftpdlib server; none: nothing listens there
  bool abort;                        // the user's Abort once big.bin is under way
  bool login;                        // a refused log-in: the box asks for the settings
  std::string said;                  // what the box says before the cause
  bool caused;                       // whether a cause follows what was said
};

using SaidRightPublishFaultsTest = PublishFaultsTest;

// A root that cannot start, loses its connection or is aborted ends in one box: what happened
// with its cause once, the files not sent without repeating it, and the question about the next
// root only when one is to go (Yes sends it); a refused log-in asks for the settings instead.
TEST_F(SaidRightPublishFaultsTest, ARootEndsInOneBoxThatSaysTheCauseOnce) {
  const std::string yesNo = "\n\nЗагружать следующий корень?"_w;
  const std::string login = "\n\nИзменить имя пользователя и пароль?"_w;
  for (const bool another : {false, true}) {
    TearDown();
    SetUp();
    TUnit& big = AddFile("", "", "big.bin", PictureBytes(4 << 20), 11);
    TUnit& a = AddFile("docs", "", "a.html", "a");
    const std::string bigPath = files::ShownPathText(big.FullPath);
    testenv::FtpTestServer good;
    ASSERT_TRUE(good.Started());
    TUnit* readme = nullptr;
    if (another) {
      TProjectRoot& pub = *AddRoot("PUB", "pub");
      TProjectRoot* www = root;
      root = &pub;
      readme = &AddFile("", "", "readme.txt", "read me");
      root = www;
      pub.FTP = root->FTP;
      pub.FTP.FTPServer = "127.0.0.1";
      pub.FTP.FTPport = good.Port();
      pub.FTP.FTPuser = "user";
      pub.FTP.FTPpass = "pass";
    }
    const TRootEndCase cases[] = {
        {"start failure",
         {},
         false,
         false,
         "Соединение с узлом FTP 127.0.0.1:1 не может быть установлено.\n"_w,
         true},
        {"break mid-run",
         {"--drop-control-after", "50000"},
         false,
         false,
         "Соединение прервано на файле "_w + bigPath + ":\n",
         true},
        {"Abort",
         {"--read-limit", "1000000"},
         true,
         false,
         "Отправка прервана вами на файле "_w + bigPath + ".",
         false},
        {"log-in refused", {}, false, true, "Сервер FTP ответил: 530 "_w, true}};
    for (const TRootEndCase& c : cases) {
      SCOPED_TRACE(std::string(c.road) + (another ? ", a root after" : ", the only root"));
      std::unique_ptr<testenv::FtpTestServer> server;
      if (!c.options.empty() || c.login) {
        server = std::make_unique<testenv::FtpTestServer>(c.options);
        ASSERT_TRUE(server->Started());
      }
      Point(server ? server->Port() : 1, "user", c.login ? "wrong" : "pass");
      testenv::Desktop().Clear();
      testenv::Desktop().answers = {c.login ? desktop::mrNo : desktop::mrYes, desktop::mrNo};
      worker = nullptr;  // the last case's is gone
      auto wizard = Wizard();
      QTimer abort;
      QObject::connect(&abort, &QTimer::timeout, [&] {
        auto* progress = worker ? worker->findChild<QProgressBar*>("Progress") : nullptr;
        if (!progress || progress->value() <= 0) return;  // a reset bar holds -1
        abort.stop();
        ClickAbort(*worker);
      });
      if (c.abort) abort.start(5);
      wizard->OkBtnClick();
      abort.stop();

      const auto& shown = testenv::Desktop().shown;
      ASSERT_EQ(shown.size(), another ? 2u : 1u);
      const std::string& box = shown[0].text;
      const std::string files = "\n\nНе отправлены файлы корня WWW:\n"_w + bigPath + "\n" +
                                files::ShownPathText(a.FullPath);
      ASSERT_TRUE(box.starts_with(c.said)) << box;
      const size_t end = box.find(files, c.said.size());
      ASSERT_NE(end, std::string::npos) << box;
      const std::string cause = box.substr(c.said.size(), end - c.said.size());
      EXPECT_EQ(!cause.empty(), c.caused) << cause;
      const bool asks = c.login || another;
      EXPECT_EQ(box, c.said + cause + files + (c.login ? login : another ? yesNo : ""));
      EXPECT_EQ(shown[0].buttons, asks ? int(desktop::mbYes | desktop::mbNo) : int(desktop::mbOK));
      if (another) {
        EXPECT_EQ(shown[1].text,
                  "Отправлено файлов: 1 из 3.\n"_w + "Работа завершена. Закрыть окно мастера?"_w);
      }
      EXPECT_FALSE(Sent(big));
      EXPECT_FALSE(Sent(a));
      if (readme) {
        EXPECT_TRUE(Sent(*readme));
        readme->DateUploaded = 0;  // to go again in the next case
      }
    }
  }
}

struct TReplaceCase {
  const char* what;
  std::function<void(const std::string& native)> replace;
};

// A file replaced by one with an older date, or by one of another size under the same date, is
// listed and sent.
TEST_F(PublishFaultsTest, OlderDateOrOtherSizeCountsAsChanged) {
  const TReplaceCase cases[] = {
      {"older date",
       [](const std::string& native) {
         ASSERT_TRUE(WriteFileBytes(files::FromNative(native), "an older page"));
         SetMTime(native, MTime(native) - 400 * 86400);
       }},
      {"same date, other size",
       [](const std::string& native) {
         const time_t date = MTime(native);
         ASSERT_TRUE(WriteFileBytes(files::FromNative(native), "a page of another size"));
         SetMTime(native, date);
       }},
  };
  VsftpdTestServer server;
  ASSERT_TRUE(server.Started()) << server.Log();
  Point(server);
  TUnit& page = AddFile("", "", "page.html", "the first page");
  Wizard()->OkBtnClick();
  ASSERT_EQ(NativeBytes(server.Home() + "/page.html"), "the first page");
  for (const TReplaceCase& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(Rows(*Wizard()), 0);
    c.replace(files::ToNative(page.FullPath));
    auto wizard = Wizard();
    EXPECT_EQ(Rows(*wizard), 1);
    wizard->OkBtnClick();
    EXPECT_EQ(NativeBytes(server.Home() + "/page.html"), testenv::Slurp(page.FullPath));
    EXPECT_EQ(Rows(*Wizard()), 0);
  }
}

// A file over the early-data size whose data connection the server ends: the server's reply is
// read, the file is named with it, the rest of the root still goes, and no temporary file stays.
class LastRoadsCutStoreTest : public PublishFaultsTest {
 protected:
  // a.html, big.bin and z.html in folder, which is the native folder stored on the server; the
  // report's reason for big.bin.
  std::string SendCutRoot(const std::string& folder, const std::string& stored) {
    TUnit& a = AddFile(folder, "", "a.html", "a");
    TUnit& big = AddFile(folder, "", "big.bin", PictureBytes(8 << 20), 11);
    TUnit& z = AddFile(folder, "", "z.html", "z");
    testenv::Desktop().Clear();
    testenv::Desktop().answers = {desktop::mrOk, desktop::mrNo};
    Wizard()->OkBtnClick();
    const auto& shown = testenv::Desktop().shown;
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_TRUE(Sent(a));
    EXPECT_FALSE(Sent(big));
    EXPECT_TRUE(Sent(z));
    std::map<std::string, std::string> expected{{"a.html", "a"}, {"z.html", "z"}};
    EXPECT_EQ(testenv::FileTree(stored), expected);
    const std::string head =
        "Не отправлены файлы корня WWW:\n"_w + files::ShownPathText(big.FullPath) + ": ";
    if (shown.empty() || !shown[0].text.starts_with(head)) {
      ADD_FAILURE() << (shown.empty() ? "nothing shown" : shown[0].text);
      return "";
    }
    return shown[0].text.substr(head.size());
  }
};

TEST_F(LastRoadsCutStoreTest, TheServersReplyNamesTheFileAndTheRootGoesOn) {
  struct Case {
    const char* reply;
    const char* reason;  // the start of the report's reason
  };
  const Case cases[] = {
      {"426 Connection closed; transfer aborted.",
       "Сервер FTP ответил: 426 Connection closed; transfer aborted."},
      {"452 Quota exceeded.", "Сервер FTP ответил: 452 Quota exceeded."},
      // A server that confirms a store it took only a part of: its SIZE tells.
      {"226 Transfer complete.", "Сервер FTP закрыл соединение для передачи данных, приняв "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    TearDown();
    SetUp();
    testenv::FtpTestServer server({"--drop-data-after", "100000", "--drop-data-reply", c.reply});
    ASSERT_TRUE(server.Started());
    Point(server.Port(), "user", "pass");
    const std::string reason = SendCutRoot("", server.Home());
    EXPECT_TRUE(reason.starts_with(std::string(c.reason))) << reason;
  }
}

TEST_F(LastRoadsCutStoreTest, AFullDiskOnVsftpd) {
  testenv::SmallDisk disk("lastroads-vsftpd", 256);
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
  VsftpdTestServer server;
  ASSERT_TRUE(server.Started()) << server.Log();
  Point(server);
  const std::string full = files::ToNative(disk.Dir());
  ASSERT_EQ(symlink(full.c_str(), (server.Home() + "/full").c_str()), 0);
  const std::string reason = SendCutRoot("full", full);
  EXPECT_TRUE(reason.starts_with("Сервер FTP ответил: 45"_w)) << reason;
  unlink((server.Home() + "/full").c_str());
}

// A root that cannot start because of its folder or its settings says why, without a word about
// a broken connection.
TEST_F(PublishFaultsTest, LastRoadsARootRefusedAtItsStartSaysWhy) {
  VsftpdTestServer server;
  ASSERT_TRUE(server.Started()) << server.Log();
  struct Case {
    const char* name;
    std::function<void(TFTPInfo&)> set;
    const char* said;
  };
  const Case cases[] = {
      {"missing root folder", [](TFTPInfo& ftp) { ftp.FTPDir = "missing"; },
       "Сервер FTP ответил: 550 Failed to change directory."},
      {"line break in the user name", [](TFTPInfo& ftp) { ftp.FTPuser = "anonymous\r\nDELE a"; },
       "Имя пользователя FTP содержит перевод строки или символ NUL: такое значение "
       "недопустимо."},
      {"line break in the folder", [](TFTPInfo& ftp) { ftp.FTPDir = "a\nb"; },
       "Имя папки на сервере FTP содержит перевод строки или символ NUL: такое значение "
       "недопустимо."}};
  TUnit& page = AddFile("", "", "page.html", "page");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Point(server);
    c.set(root->FTP);
    testenv::Desktop().Clear();
    testenv::Desktop().answers = {desktop::mrOk, desktop::mrNo};
    Wizard()->OkBtnClick();
    // Why, then the file not sent; no question about a next root, as there is none.
    ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
    EXPECT_EQ(testenv::Desktop().shown[0].text, std::string(c.said) +
                                                    "\n\nНе отправлены файлы корня WWW:\n"_w +
                                                    files::ShownPathText(page.FullPath));
    EXPECT_FALSE(Sent(page));
  }
}

// A root whose server folder is missing says why, with the server's refusal, and names each of
// its files as not sent; nothing reaches the server.
TEST_F(PublishFaultsTest, LastDataAMissingRootFolderNamesEveryUnsentFile) {
  VsftpdTestServer vsftpd;
  ASSERT_TRUE(vsftpd.Started()) << vsftpd.Log();
  testenv::FtpTestServer pyftpd;
  ASSERT_TRUE(pyftpd.Started());
  TUnit& a = AddFile("", "", "a.html", "a");
  TUnit& b = AddFile("docs", "", "b.html", "b");
  const struct Case {
    const char* server;
    std::function<void()> point;
    std::string home;
  } cases[] = {{"vsftpd", [&] { Point(vsftpd); }, vsftpd.Home()},
               {"pyftpdlib", [&] { Point(pyftpd.Port(), "user", "pass"); }, pyftpd.Home()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.server);
    c.point();
    root->FTP.FTPDir = "missing";
    testenv::Desktop().Clear();
    testenv::Desktop().answers = {desktop::mrOk, desktop::mrNo};
    Wizard()->OkBtnClick();
    const auto& shown = testenv::Desktop().shown;
    ASSERT_EQ(shown.size(), 1u);
    const std::string files = "\n\nНе отправлены файлы корня WWW:\n"_w +
                              files::ShownPathText(a.FullPath) + "\n" +
                              files::ShownPathText(b.FullPath);
    EXPECT_TRUE(shown[0].text.starts_with("Сервер FTP ответил: 550"_w)) << shown[0].text;
    EXPECT_TRUE(shown[0].text.ends_with(files)) << shown[0].text;
    EXPECT_EQ(shown[0].text.find('\n'), shown[0].text.size() - files.size()) << shown[0].text;
    EXPECT_FALSE(Sent(a));
    EXPECT_FALSE(Sent(b));
    EXPECT_TRUE(testenv::FileTree(c.home).empty());
    EXPECT_EQ(project->LastFTP, 0);
  }
}

// A connection lost in the middle of a root says what broke it once and names every file of it
// that was not sent: the one refused before the break with the server's reply, the one at the
// break and those never tried after it; the file sent before stays sent.
TEST_F(PublishFaultsTest, LastDataAConnectionLostMidRootNamesEveryUnsentFile) {
  testenv::FtpTestServer server(
      {"--close-data-unread", "refused", "--drop-control-after", "3000", "--data-chunk", "1024"});
  ASSERT_TRUE(server.Started());
  Point(server.Port(), "user", "pass");
  TUnit& a = AddFile("", "", "a.html", "a");
  TUnit& refused = AddFile("", "", "refused.html", "refused");
  TUnit& big = AddFile("", "", "big.bin", PictureBytes(40000), 11);
  TUnit& y = AddFile("docs", "", "y.html", "y");
  TUnit& z = AddFile("", "", "z.html", "z");
  testenv::Desktop().answers = {desktop::mrOk, desktop::mrNo};
  Wizard()->OkBtnClick();
  const auto& shown = testenv::Desktop().shown;
  ASSERT_EQ(shown.size(), 2u);  // what broke the root with the files not sent, the end
  const std::string lost =
      "Соединение прервано на файле "_w + files::ShownPathText(big.FullPath) + ":\n";
  ASSERT_TRUE(shown[0].text.starts_with(lost)) << shown[0].text;
  const std::string head = "\n\nНе отправлены файлы корня WWW:\n"_w +
                           files::ShownPathText(refused.FullPath) + ": Сервер FTP ответил: 426"_w;
  const size_t unsent = shown[0].text.find(head);
  ASSERT_NE(unsent, std::string::npos) << shown[0].text;
  const std::string reason = shown[0].text.substr(lost.size(), unsent - lost.size());
  EXPECT_FALSE(reason.empty());
  EXPECT_EQ(reason.find('\n'), std::string::npos) << reason;
  std::string broken;
  for (const TUnit* unit : {&big, &y, &z}) broken += "\n" + files::ShownPathText(unit->FullPath);
  EXPECT_TRUE(shown[0].text.ends_with(broken)) << shown[0].text;
  EXPECT_EQ(std::count(shown[0].text.begin(), shown[0].text.end(), '\n'), 7);
  EXPECT_TRUE(shown[1].text.starts_with("Отправлено файлов: 1 из 5.\n"_w)) << shown[1].text;
  EXPECT_TRUE(Sent(a));
  for (const TUnit* unit : {&refused, &big, &y, &z}) EXPECT_FALSE(Sent(*unit)) << unit->Name;
  EXPECT_EQ(testenv::FileTree(server.Home()).count("a.html"), 1u);
  EXPECT_EQ(project->LastFTP, 0);
}

// A server that confirms a store it did not take whole (its data connection closed before a byte
// was read, or after a part) leaves the published copy as it was: the file is named as not sent
// with the bytes the server holds, its temporary is gone and the root goes on; passive and
// active, from 1 byte up.
TEST_F(PublishFaultsTest, LastDataAConfirmedShortStoreIsNotSent) {
  const std::string confirm = "226 Transfer complete.";
  const struct Fault {
    const char* what;
    std::vector<std::string> options;
    std::vector<size_t> sizes;
  } faults[] = {
      {"closed unread",
       {"--close-data-unread", "big", "--drop-data-reply", confirm},
       {1, 16000, 40000, 100000}},
      {"closed after a part",
       {"--drop-data-after", "3000", "--data-chunk", "1024", "--drop-data-reply", confirm},
       {40000, 100000}}};
  for (const Fault& f : faults) {
    for (const size_t size : f.sizes) {
      for (const bool passive : {true, false}) {
        SCOPED_TRACE(std::string(f.what) + ", " + std::to_string(size) +
                     (passive ? " bytes, passive" : " bytes, active"));
        TearDown();
        SetUp();
        sysUser.FTPpassive = passive;
        testenv::FtpTestServer server(f.options);
        ASSERT_TRUE(server.Started());
        ASSERT_TRUE(WriteFileBytes(files::FromNative(server.Home() + "/big.bin"), "published"));
        Point(server.Port(), "user", "pass");
        TUnit& a = AddFile("", "", "a.html", "a");
        TUnit& big = AddFile("", "", "big.bin", PictureBytes(size), 11);
        TUnit& z = AddFile("", "", "z.html", "z");
        testenv::Desktop().Clear();
        testenv::Desktop().answers = {desktop::mrOk, desktop::mrNo};
        Wizard()->OkBtnClick();
        const auto& shown = testenv::Desktop().shown;
        ASSERT_EQ(shown.size(), 2u);
        const std::string head =
            "Не отправлены файлы корня WWW:\n"_w + files::ShownPathText(big.FullPath) + ": ";
        ASSERT_TRUE(shown[0].text.starts_with(head)) << shown[0].text;
        const std::string reason = shown[0].text.substr(head.size());
        EXPECT_TRUE(reason.starts_with("Сервер FTP "_w)) << reason;
        const size_t sent = testenv::Slurp(big.FullPath).size();  // a picture has 8 bytes at least
        EXPECT_TRUE(reason.ends_with(" " + std::to_string(sent) + ".")) << reason;
        EXPECT_EQ(shown[1].text,
                  "Отправлено файлов: 2 из 3.\n"_w + "Работа завершена. Закрыть окно мастера?"_w);
        EXPECT_TRUE(Sent(a));
        EXPECT_FALSE(Sent(big));
        EXPECT_TRUE(Sent(z));
        const std::map<std::string, std::string> expected{
            {"a.html", "a"}, {"big.bin", "published"}, {"z.html", "z"}};
        EXPECT_EQ(testenv::FileTree(server.Home()), expected);
        EXPECT_EQ(project->LastFTP, 0);
      }
    }
  }
}

// Servers that keep every byte pass the check, text files in ASCII mode too: vsftpd keeps the
// line ends it gets (or its own, with ascii_upload_enable), pyftpdlib keeps its own and refuses
// SIZE in ASCII mode, so that its listing tells the size.
TEST_F(PublishFaultsTest, LastDataWholeStoresPassTheSizeCheck) {
  const std::string text = "line one\nline two\n";
  const std::string picture = PictureBytes(70000);
  const struct Case {
    const char* server;
    const char* config;  // vsftpd's; null: pyftpdlib
    std::string stored;  // the text file as the server keeps it
  } cases[] = {{"vsftpd", "", "line one\r\nline two\r\n"},
               {"vsftpd converting", "ascii_upload_enable=YES\n", text},
               {"pyftpdlib", nullptr, text}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.server);
    TearDown();
    SetUp();
    std::unique_ptr<VsftpdTestServer> vsftpd;
    std::unique_ptr<testenv::FtpTestServer> pyftpd;
    std::string home;
    if (c.config) {
      vsftpd = std::make_unique<VsftpdTestServer>(c.config);
      ASSERT_TRUE(vsftpd->Started()) << vsftpd->Log();
      Point(*vsftpd);
      home = vsftpd->Home();
    } else {
      pyftpd = std::make_unique<testenv::FtpTestServer>();
      ASSERT_TRUE(pyftpd->Started());
      Point(pyftpd->Port(), "user", "pass");
      home = pyftpd->Home();
    }
    root->FTP.FTPbinary = false;
    TUnit& page = AddFile("", "", "page.html", text);
    TUnit& pic = AddFile("img", "", "pic.bin", picture, 11);
    testenv::Desktop().Clear();
    testenv::Desktop().answers = {desktop::mrNo};
    Wizard()->OkBtnClick();
    ASSERT_EQ(testenv::Desktop().shown.size(), 1u) << testenv::Desktop().shown[0].text;
    EXPECT_EQ(testenv::Desktop().shown[0].text,
              "Отправлено файлов: 2.\n"_w + "Работа завершена. Закрыть окно мастера?"_w);
    EXPECT_TRUE(Sent(page));
    EXPECT_TRUE(Sent(pic));
    const std::map<std::string, std::string> expected{{"page.html", c.stored},
                                                      {"img/pic.bin", picture}};
    EXPECT_EQ(testenv::FileTree(home), expected);
  }
}

// The wizard reaches a host name whose first address never answers through the next one,
// passive and active.
TEST_F(PublishFaultsTest, LastDataASilentFirstAddressStillPublishes) {
  testenv::FtpTestServer server;
  ASSERT_TRUE(server.Started());
  testenv::SilentFirstAddress twofold(server.Port());
  ASSERT_TRUE(twofold.Ready());
  TUnit& page = AddFile("", "", "page.html", "page");
  for (const bool passive : {true, false}) {
    SCOPED_TRACE(passive ? "passive" : "active");
    sysUser.FTPpassive = passive;
    Point(server.Port(), "user", "pass");
    root->FTP.FTPServer = testenv::SilentFirstAddress::kName;
    page.DateUploaded = 0;
    project->LastFTP = 0;
    unlink((server.Home() + "/page.html").c_str());
    testenv::Desktop().Clear();
    testenv::Desktop().answers = {desktop::mrNo};
    Wizard()->OkBtnClick();
    ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
    EXPECT_EQ(testenv::Desktop().shown[0].text,
              "Отправлено файлов: 1.\n"_w + "Работа завершена. Закрыть окно мастера?"_w);
    EXPECT_TRUE(Sent(page));
    EXPECT_EQ(NativeBytes(server.Home() + "/page.html"), "page");
  }
}

}  // namespace
