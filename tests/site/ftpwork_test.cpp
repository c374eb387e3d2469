// The FTP worker uploading a fixture site to a real pyftpdlib server on loopback.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <set>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/text/codepage.h"
#include "project/text/textroutines.h"
#include "site/ftp/ftpclientsettings.h"
#include "site/ftp/ftploginrefused.h"
#include "site/ftp/ftpwork.h"
#include "tests/site/site_fixture.h"
#include "tests/support/ftp_test_server.h"

namespace {

// The fixture's files were made (and count as last uploaded) in 2020.
bool Uploaded(const TUnit& unit) { return unit.DateUploaded > EncodeDate(2021, 1, 1); }

// A folder's files as path -> size and hash, so that a difference prints short.
std::map<std::string, std::string> Digest(const std::string& nativeFolder) {
  std::map<std::string, std::string> digest;
  for (const auto& [path, bytes] : testenv::FileTree(nativeFolder))
    digest[path] =
        std::to_string(bytes.size()) + ":" + std::to_string(std::hash<std::string>{}(bytes));
  return digest;
}

// The bytes of a native file ("<missing>" when it cannot be read).
std::string NativeBytes(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<missing>";
}

class FtpWorkTest : public SiteTest {
 protected:
  // Root files, two folders (one with a subfolder), a three-level subfolder, Cyrillic names, a
  // picture, a Perl script and rights 644 and 755; the order jumps between folders.
  void BuildSite(size_t bigFileSize = 0) {
    MakeSite();
    const std::string page = "<html>\r\n<body>\r\n<p>Text</p>\r\n</body>\r\n</html>\r\n";
    order = {
        &AddFile("deep", "one\\two\\three", "leaf.html", "leaf " + page),
        &AddFile("", "", "index.html", page, 0, "644"),
        &AddFile("docs", "img", "pic.png", PictureBytes(3000), 12),
        &AddFile("cgi", "", "run.pl", "#!/usr/bin/perl\r\nprint 1;\r\n", 5),
        &AddFile("docs", "", "a.html", "a " + page),
        &AddFile("новости"_w, "", "статья.html"_w, "Статья "_w + page),
        &AddFile("", "", "style.css", "p { color: red }\r\n", 1),
        &AddFile("", "", "logo.png", PictureBytes(2000), 12),
    };
    if (bigFileSize > 0)
      order.insert(order.begin() + 5,
                   &AddFile("docs", "img", "big.bin", PictureBytes(bigFileSize), 12));
  }

  void StartServer(const std::vector<std::string>& options, const std::string& home = "") {
    server = std::make_unique<testenv::FtpTestServer>(options, home);
    ASSERT_TRUE(server->Started());
  }

  std::unique_ptr<TFTPWorkForm> NewWorker(bool binary = true) {
    auto form = std::make_unique<TFTPWorkForm>();
    form->FInfo.FTPServer = "127.0.0.1";
    form->FInfo.FTPport = server->Port();
    form->FInfo.FTPuser = "user";
    form->FInfo.FTPpass = "pass";
    form->FInfo.FTPbinary = binary;
    form->FRootAlias = root->RootAlias;
    form->ConnectTimeoutMs = 3000;
    form->IdleTimeoutMs = idleTimeoutMs;
    return form;
  }

  // Sends the files through one connection; the error text, or "" when all went.
  std::string Upload(const std::vector<TUnit*>& units, bool binary = true) {
    auto form = NewWorker(binary);
    double total = 0;
    for (TUnit* unit : units) total += double(FileSizeOf(unit->FullPath));
    form->SetTotal(total);
    try {
      form->ConnectSite();
      form->show();
      for (TUnit* unit : units) {
        form->FFileName = unit->FullPath;
        form->UploadUnit(*unit, root->FTP, root->Decoration);
      }
      form->FinishFTPWork();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }

  std::vector<TUnit*> NotUploaded() const {
    std::vector<TUnit*> rest;
    for (TUnit* unit : order)
      if (!Uploaded(*unit)) rest.push_back(unit);
    return rest;
  }

  std::string ServerPath(const TUnit& unit) const {
    return server->Home() + "/" + files::ToNative(unit.FullPath).substr(NativeRoot().size() + 1);
  }

  std::unique_ptr<testenv::FtpTestServer> server;
  std::vector<TUnit*> order;
  int idleTimeoutMs = 1500;  // short, for the silent server
};

class FtpWorkSites : public FtpWorkTest, public testing::WithParamInterface<bool> {};

// The names go as the disk has them (UTF-8), whatever code page the root's pages are sent in.
TEST_P(FtpWorkSites, TheServerTreeEqualsTheSite) {
  BuildSite();
  StartServer({});
  sysUser.FTPpassive = GetParam();
  root->Decoration.CodePage = cpKoi8R;
  EXPECT_EQ(Upload(order), "");
  EXPECT_EQ(Digest(server->Home()), Digest(NativeRoot()));
  EXPECT_EQ(testenv::FileMode(server->Home() + "/index.html"), 0644);
  EXPECT_EQ(testenv::FileMode(server->Home() + "/cgi/run.pl"), 0755);
  EXPECT_TRUE(NotUploaded().empty());
  EXPECT_TRUE(project->Modified);
}

INSTANTIATE_TEST_SUITE_P(Modes, FtpWorkSites, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Passive" : "Active"; });

// A new site goes passive, so that the data connection is the one the program opens; a user's
// choice of active stays (that road has its own check of the peer).
TEST_F(FtpWorkTest, StrangerProofANewSiteGoesPassive) {
  auto* const user = Program().SysUser;
  sysUser = TSysUser{};
  const TFTPInfo site;
  TFtpClient client;
  ConfigureFtpClient(client, site);
  EXPECT_TRUE(client.Passive);
  sysUser.FTPpassive = false;
  ConfigureFtpClient(client, site);
  EXPECT_FALSE(client.Passive);
  Program().SysUser = nullptr;
  ConfigureFtpClient(client, site);
  Program().SysUser = user;
  EXPECT_TRUE(client.Passive);
}

TEST_F(FtpWorkTest, AsciiModeConvertsTextLineEndsButNeverPictures) {
  BuildSite();
  StartServer({});
  EXPECT_EQ(Upload(order, false), "");
  for (TUnit* unit : order) {
    const std::string local = testenv::Slurp(unit->FullPath);
    const std::string remote = NativeBytes(ServerPath(*unit));
    if (unit->UnitType.TypeId == 12)
      EXPECT_TRUE(remote == local) << unit->Name;
    else
      EXPECT_EQ(remote, ReplaceText(local, "\r\n", "\n", true)) << unit->Name;
  }
}

struct FaultCase {
  const char* name;
  std::vector<std::string> options;
};

class FtpWorkFaults : public FtpWorkTest, public testing::WithParamInterface<FaultCase> {};

// Each fault ends the upload with a clear error in bounded time while the GUI keeps running;
// exactly the files whose store was confirmed carry an upload date, and a second run sends the
// rest.
TEST_P(FtpWorkFaults, ErrorThenSecondRunCompletesTheSite) {
  BuildSite(3 << 20);
  StartServer(GetParam().options);
  // Each pass of the event loop ticks, however soon the server's refusal comes.
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(0);
  QElapsedTimer clock;
  clock.start();
  const std::string error = Upload(order);
  EXPECT_LT(clock.elapsed(), 8000);
  EXPECT_NE(error, "");
  EXPECT_GT(ticks, 0);
  for (TUnit* unit : order) {
    const bool dated = Uploaded(*unit);
    const std::string remote = NativeBytes(ServerPath(*unit));
    if (dated) {
      EXPECT_TRUE(remote == testenv::Slurp(unit->FullPath)) << unit->Name;
    }
  }
  const std::vector<TUnit*> rest = NotUploaded();
  ASSERT_FALSE(rest.empty());

  const std::string home = server->Home();
  auto first = std::move(server);
  StartServer({}, home);
  EXPECT_EQ(Upload(rest), "");
  EXPECT_EQ(Digest(home), Digest(NativeRoot()));
}

INSTANTIATE_TEST_SUITE_P(Servers, FtpWorkFaults,
                         testing::Values(FaultCase{"DataDropped", {"--drop-data-after", "1000000"}},
                                         FaultCase{"ControlDropped",
                                                   {"--drop-control-after", "1000000"}},
                                         FaultCase{"MkdRefused", {"--refuse-mkd"}},
                                         FaultCase{"Silent", {"--mute-on", "STOR"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FtpWorkTest, SlowServerCompletesWhileTheGuiKeepsRunning) {
  BuildSite(1 << 20);
  StartServer({"--slow", "0.02", "--read-limit", "2000000"});
  idleTimeoutMs = 10000;  // the throttled server pauses
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(5);
  EXPECT_EQ(Upload(order), "");
  EXPECT_GT(ticks, 20);
  EXPECT_EQ(Digest(server->Home()), Digest(NativeRoot()));
}

// The bytes of a file the server refused are not counted among those done: the connection's
// progress stands where it stands without that file.
TEST_F(FtpWorkTest, BoundedSaidARefusedFileIsNotCountedAsDone) {
  BuildSite();
  const auto progressAfter = [&](const std::vector<std::string>& options,
                                 const std::vector<TUnit*>& units) {
    StartServer(options);
    auto form = NewWorker();
    form->SetTotal(1e6);
    form->ConnectSite();
    form->show();
    for (TUnit* unit : units) {
      form->FFileName = unit->FullPath;
      try {
        form->UploadUnit(*unit, root->FTP, root->Decoration);
      } catch (const EFtpError&) {
        // The refused file is checked below.
      }
    }
    const QString shown = form->findChild<QLabel*>("TotalLbl")->text() + " " +
                          QString::number(form->findChild<QProgressBar*>("ProgressMain")->value());
    form->FinishFTPWork();
    return shown;
  };
  const QString refused = progressAfter({"--close-data-unread", "a.html"}, order);
  ASSERT_EQ(NotUploaded().size(), 1u);
  TUnit* const refusedFile = NotUploaded()[0];
  EXPECT_EQ(refusedFile->Name, "a.html");
  std::vector<TUnit*> others = order;
  std::erase(others, refusedFile);
  EXPECT_EQ(refused, progressAfter({}, others));
}

TEST_F(FtpWorkTest, FailedFolderChangesDoNotSendLaterFilesAstray) {
  BuildSite();
  StartServer({"--refuse-mkd"});
  for (const char* folder : {"docs", "docs/img", "cgi"})
    QDir().mkpath(QString::fromStdString(server->Home() + "/" + folder));
  auto form = NewWorker();
  form->ConnectSite();
  for (TUnit* unit : order) {
    form->FFileName = unit->FullPath;
    try {
      form->UploadUnit(*unit, root->FTP, root->Decoration);
    } catch (const std::exception&) {
      // Refused uploads are checked below by where the files landed.
    }
  }
  // Files of the existing folders landed in them; the others were refused, not misplaced.
  std::set<std::string> expected, landed;
  for (TUnit* unit : order) {
    if (unit->Folder != "deep" && unit->Folder != "новости"_w) {
      expected.insert(ServerPath(*unit).substr(server->Home().size() + 1));
      EXPECT_TRUE(NativeBytes(ServerPath(*unit)) == testenv::Slurp(unit->FullPath)) << unit->Name;
    }
  }
  for (const auto& [path, bytes] : testenv::FileTree(server->Home())) landed.insert(path);
  EXPECT_EQ(landed, expected);
  EXPECT_EQ(NotUploaded().size(), 2u);
}

TEST_F(FtpWorkTest, AbortMidFileEndsTheTransferAndLeavesTheFileUndated) {
  BuildSite();
  TUnit& big = AddFile("", "", "big.bin", PictureBytes(8 << 20), 12);
  StartServer({"--read-limit", "2000000"});
  idleTimeoutMs = 10000;  // the throttled server pauses
  auto form = NewWorker();
  form->ConnectSite();
  form->show();
  auto* progress = form->findChild<QProgressBar*>("Progress");
  auto* abort = form->findChild<QPushButton*>("Button1");
  ASSERT_TRUE(progress && abort);
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (progress->value() > 0) abort->click();
  });
  poll.start(2);
  form->FFileName = big.FullPath;
  QElapsedTimer clock;
  clock.start();
  try {
    form->UploadUnit(big, root->FTP, root->Decoration);
    ADD_FAILURE() << "the upload was not aborted";
  } catch (const EFtpError& e) {
    EXPECT_EQ(e.Kind, EFtpError::TKind::Aborted) << e.what();
  }
  EXPECT_LT(clock.elapsed(), 4000);
  EXPECT_FALSE(Uploaded(big));
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(project->Modified);
}

TEST_F(FtpWorkTest, NamesWithLineBreaksAreRefusedBeforeAnythingIsSent) {
  BuildSite();
  StartServer({});
  TUnit& evil = AddFile("", "", "x.html", "x");
  evil.Name = "x.html\r\nDELE index.html";
  evil.Chmod = "644";
  auto form = NewWorker();
  form->ConnectSite();
  form->FFileName = order[1]->FullPath;
  form->UploadUnit(*order[1], root->FTP, root->Decoration);
  form->FFileName = evil.FullPath + "x";  // a path apart from the root, so Name is used
  ASSERT_TRUE(WriteFileBytes(form->FFileName, "x"));
  evil.FullPath = form->FFileName;
  EXPECT_ANY_THROW(form->UploadUnit(evil, root->FTP, root->Decoration));
  EXPECT_EQ(testenv::FileTree(server->Home()).size(), 1u);
  EXPECT_EQ(NativeBytes(server->Home() + "/index.html"), testenv::Slurp(order[1]->FullPath));
  EXPECT_FALSE(Uploaded(evil));
}

TEST_F(FtpWorkTest, OnlyAPositiveMeasuredSpeedIsStored) {
  BuildSite();
  StartServer({});
  sysUser.FTPSpeed = 123;
  EXPECT_EQ(Upload({order[1]}), "");  // far below 32768 bytes: the measured speed is negative
  EXPECT_EQ(sysUser.FTPSpeed, 123);
  TUnit& big = AddFile("", "", "big.bin", PictureBytes(4 << 20), 12);
  EXPECT_EQ(Upload({&big}), "");
  EXPECT_GT(sysUser.FTPSpeed, 0);
  EXPECT_NE(sysUser.FTPSpeed, 123);
}

TEST_F(FtpWorkTest, PreparedCopiesAreSentAndNotLeftInTheSite) {
  BuildSite();
  StartServer({});
  sysUser.CompressHTML = 1;
  EXPECT_EQ(Upload({order[1]}), "");
  EXPECT_EQ(NativeBytes(server->Home() + "/index.html"),
            "<html> <body> <p>Text</p> </body> </html> ");
  const auto tree = testenv::FileTree(NativeRoot());
  for (const auto& [name, bytes] : tree) EXPECT_EQ(name.find(".~ftp"), std::string::npos);
}

TEST_F(FtpWorkTest, ARefusedLogInGivesTheServersReplyNotTheNetworkMessage) {
  BuildSite();
  StartServer({});
  auto form = NewWorker();
  form->FInfo.FTPpass = "wrong";
  try {
    form->ConnectSite();
    ADD_FAILURE();
  } catch (const EFtpLoginRefused& e) {
    EXPECT_EQ(std::string(e.what()),
              "Сервер FTP ответил: 530 Authentication failed.\n"
              "Проверьте имя пользователя и пароль."_w);
  }
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
