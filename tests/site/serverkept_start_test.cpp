// The start of a root on publishing: a server that never greets and a host whose addresses are
// all silent can be left at once from the work window or the wizard, a root that cannot start
// says why and names its files, empty files are sent, and a host name on loopback is found on a
// machine whose other addresses are IPv6.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cstdlib>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "site/ftp/ftpwork.h"
#include "site/wizard/ftpwizform.h"
#include "tests/site/site_fixture.h"
#include "tests/support/ftp_test_server.h"
#include "tests/support/silent_address.h"
#include "tests/support/vsftpd_test_server.h"

namespace {

using testenv::VsftpdTestServer;

bool Sent(const TUnit& unit) { return unit.DateUploaded > EncodeDate(2021, 1, 1); }

// Every message shown, for a failure's report.
std::string AllShown() {
  std::string texts;
  for (const auto& message : testenv::Desktop().shown) texts += "[" + message.text + "]\n";
  return texts;
}

// A loopback listener that never accepts: the system completes each connection, and no greeting
// ever comes.
class MuteListener {
 public:
  MuteListener() {
    sockaddr_in name{};
    name.sin_family = AF_INET;
    name.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof name;
    auto* raw = reinterpret_cast<sockaddr*>(&name);
    FSocket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (FSocket >= 0 && bind(FSocket, raw, size) == 0 && listen(FSocket, 8) == 0 &&
        getsockname(FSocket, raw, &size) == 0)
      FPort = ntohs(name.sin_port);
  }
  ~MuteListener() {
    if (FSocket >= 0) close(FSocket);
  }
  MuteListener(const MuteListener&) = delete;
  MuteListener& operator=(const MuteListener&) = delete;
  int Port() const { return FPort; }

 private:
  int FSocket = -1;
  int FPort = 0;
};

class ServerKeptStart : public SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    MakeUploadSite();
  }

  void Point(const std::string& host, int port, const std::string& user,
             const std::string& password) {
    root->FTP.FTPServer = host;
    root->FTP.FTPport = port;
    root->FTP.FTPuser = user;
    root->FTP.FTPpass = password;
  }

  // A wizard with its list filled, whose work windows keep the program's own time-outs.
  std::unique_ptr<TFTPWizForm> Wizard() {
    auto wizard = std::make_unique<TFTPWizForm>();
    wizard->NewWorker = [this] {
      auto work = std::make_unique<TFTPWorkForm>();
      worker = work.get();
      return work;
    };
    wizard->RefreshBtnClick();
    return wizard;
  }

  static int Rows(TFTPWizForm& wizard) {
    return wizard.findChild<QTreeWidget*>("ListV")->topLevelItemCount();
  }

  // "Не отправлены файлы корня WWW:" with each of units, after a blank line.
  static std::string UnsentReport(const std::vector<const TUnit*>& units) {
    std::string text = "\n\nНе отправлены файлы корня WWW:"_w;
    for (const TUnit* unit : units) text += "\n" + files::ShownPathText(unit->FullPath);
    return text;
  }

  QPointer<TFTPWorkForm> worker;
};

struct TSilentCase {
  const char* what;
  std::string host;
  bool cancel;  // the wizard's Cancel, else the work window's Abort
};

// Send, as the user clicks it, to a server that accepts and never greets and to a host whose
// every address is silent: the work window is there while connecting, counts the silence from
// the start, and Abort or the wizard's Cancel end the wait at once (the program's time-outs are
// 20 and 60 s). Abort names the server, the cause and the root's files; Cancel closes the wizard.
TEST_F(ServerKeptStart, ASilentServerIsLeftAtOnceFromTheWorkWindowOrTheWizard) {
  MuteListener mute;
  ASSERT_GT(mute.Port(), 0);
  testenv::SilentFirstAddress silent(mute.Port());
  ASSERT_TRUE(silent.Ready());
  const TUnit& a = AddFile("", "", "a.html", "a");
  const TUnit& b = AddFile("docs", "", "b.html", "b");
  const TSilentCase cases[] = {
      {"never greets, Abort", "127.0.0.1", false},
      {"never greets, Cancel", "127.0.0.1", true},
      {"silent addresses, Abort", testenv::SilentFirstAddress::kSilentName, false},
      {"silent addresses, Cancel", testenv::SilentFirstAddress::kSilentName, true}};
  for (const TSilentCase& c : cases) {
    SCOPED_TRACE(c.what);
    Point(c.host, mute.Port(), "user", "pass");
    testenv::Desktop().Clear();
    testenv::Desktop().answers = {desktop::mrOk, desktop::mrNo};
    auto wizard = Wizard();
    wizard->setWindowModality(Qt::ApplicationModal);  // as the main window runs it
    wizard->show();
    QElapsedTimer sinceSend, sinceClick;
    std::string waitShown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (sinceClick.isValid() || !worker) return;
      if (worker->isVisible()) {
        // Abort once the window tells of the silence, which it counts from the start.
        const QString wait = worker->findChild<QLabel*>("WaitLbl")->text();
        if (!c.cancel && wait.isEmpty()) return;
        waitShown = wintext::FromQt(wait);
        sinceClick.start();
        QTest::mouseClick(c.cancel ? wizard->findChild<QPushButton*>("CancelBtn")
                                   : worker->findChild<QPushButton*>("Button1"),
                          Qt::LeftButton);
      } else if (sinceSend.elapsed() > 10000) {
        ADD_FAILURE() << "no work window while connecting";
        sinceClick.start();
        worker->findChild<QPushButton*>("Button1")->click();
      }
    });
    poll.start(10);
    sinceSend.start();
    QTest::mouseClick(wizard->findChild<QPushButton*>("OkBtn"), Qt::LeftButton);
    poll.stop();
    ASSERT_TRUE(sinceClick.isValid());
    EXPECT_LT(sinceClick.elapsed(), 5000);
    const auto& shown = testenv::Desktop().shown;
    if (c.cancel) {
      EXPECT_TRUE(shown.empty()) << AllShown();
      EXPECT_FALSE(wizard->isVisible());
      EXPECT_EQ(wizard->result(), QDialog::Rejected);
    } else {
      EXPECT_TRUE(waitShown.starts_with("Сервер не отвечает "_w)) << waitShown;
      EXPECT_LT(std::atoi(waitShown.c_str() + std::string("Сервер не отвечает "_w).size()), 15)
          << waitShown;
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].text, "Соединение с узлом FTP "_w + c.host + ":" +
                                   std::to_string(mute.Port()) + " не может быть установлено.\n"_w +
                                   "Соединение прервано вами."_w + UnsentReport({&a, &b}));
      EXPECT_TRUE(wizard->isVisible());
      EXPECT_TRUE(wizard->findChild<QPushButton*>("OkBtn")->isEnabled());
    }
    EXPECT_FALSE(Sent(a));
    EXPECT_FALSE(Sent(b));
    EXPECT_EQ(project->LastFTP, 0);
  }
}

// A root that cannot start says why, names each of its files as not sent, and a run that sent
// nothing does not end with "Работа завершена": an unknown host (the resolver's words), a log-in
// vsftpd refuses (its own reply) when the user does not change the settings.
TEST_F(ServerKeptStart, ARootThatCannotStartSaysWhyAndNamesItsFiles) {
  VsftpdTestServer vsftpd;
  ASSERT_TRUE(vsftpd.Started()) << vsftpd.Log();
  testenv::SilentFirstAddress resolver(vsftpd.Port());  // any other name is unknown
  ASSERT_TRUE(resolver.Ready());
  const TUnit& a = AddFile("", "", "a.html", "a");
  const TUnit& b = AddFile("docs", "", "b.html", "b");

  // The unknown host: the server and the cause, then the files, in one box.
  Point("unknown.test", vsftpd.Port(), VsftpdTestServer::kUser, VsftpdTestServer::kPassword);
  testenv::Desktop().answers = {desktop::mrOk};
  Wizard()->OkBtnClick();
  const std::string files = UnsentReport({&a, &b});
  {
    const auto& shown = testenv::Desktop().shown;
    ASSERT_EQ(shown.size(), 1u) << AllShown();
    const std::string head = "Соединение с узлом FTP unknown.test:"_w +
                             std::to_string(vsftpd.Port()) + " не может быть установлено.\n"_w;
    ASSERT_TRUE(shown[0].text.starts_with(head)) << shown[0].text;
    ASSERT_TRUE(shown[0].text.ends_with(files)) << shown[0].text;
    const std::string cause =
        shown[0].text.substr(head.size(), shown[0].text.size() - head.size() - files.size());
    EXPECT_NE(cause.find("unknown.test"), std::string::npos) << cause;
    EXPECT_NE(cause.find(testenv::SilentFirstAddress::kUnknown), std::string::npos) << cause;
  }

  // The refused log-in: vsftpd's reply and the files, with the question about the log-in.
  Point("127.0.0.1", vsftpd.Port(), "user", "pass");
  testenv::Desktop().Clear();
  testenv::Desktop().answers = {desktop::mrNo};
  Wizard()->OkBtnClick();
  {
    const auto& shown = testenv::Desktop().shown;
    ASSERT_EQ(shown.size(), 1u) << AllShown();
    const std::string reply = shown[0].text.substr(0, shown[0].text.find('\n'));
    EXPECT_TRUE(reply.starts_with("Сервер FTP ответил: 530 "_w)) << reply;
    EXPECT_EQ(shown[0].text, reply + "\nПроверьте имя пользователя и пароль."_w + files +
                                 "\n\nИзменить имя пользователя и пароль?"_w);
  }
  EXPECT_FALSE(Sent(a));
  EXPECT_FALSE(Sent(b));
  EXPECT_EQ(project->LastFTP, 0);
  EXPECT_TRUE(testenv::FileTree(vsftpd.Home()).empty());
}

// A root of empty files only is sent, over a published copy with bytes, on vsftpd and pyftpdlib.
TEST_F(ServerKeptStart, EmptyFilesAreSent) {
  for (const bool onVsftpd : {true, false}) {
    SCOPED_TRACE(onVsftpd ? "vsftpd" : "pyftpdlib");
    TearDown();
    SetUp();
    std::unique_ptr<VsftpdTestServer> vsftpd;
    std::unique_ptr<testenv::FtpTestServer> pyftpd;
    std::string home;
    if (onVsftpd) {
      vsftpd = std::make_unique<VsftpdTestServer>();
      ASSERT_TRUE(vsftpd->Started()) << vsftpd->Log();
      Point("127.0.0.1", vsftpd->Port(), VsftpdTestServer::kUser, VsftpdTestServer::kPassword);
      home = vsftpd->Home();
    } else {
      pyftpd = std::make_unique<testenv::FtpTestServer>();
      ASSERT_TRUE(pyftpd->Started());
      Point("127.0.0.1", pyftpd->Port(), "user", "pass");
      home = pyftpd->Home();
    }
    ASSERT_TRUE(WriteFileBytes(files::FromNative(home + "/index.html"), "the old page"));
    const TUnit* units[] = {&AddFile("", "", "index.html", ""), &AddFile("", "", "robots.txt", ""),
                            &AddFile("", "", ".htaccess", "")};
    testenv::Desktop().Clear();
    testenv::Desktop().answers = {desktop::mrNo};
    auto wizard = Wizard();
    ASSERT_EQ(Rows(*wizard), 3);
    wizard->OkBtnClick();
    const auto& shown = testenv::Desktop().shown;
    ASSERT_EQ(shown.size(), 1u) << AllShown();
    EXPECT_EQ(shown[0].text,
              "Отправлено файлов: 3.\n"_w + "Работа завершена. Закрыть окно мастера?"_w);
    const std::map<std::string, std::string> expected{
        {"index.html", ""}, {"robots.txt", ""}, {".htaccess", ""}};
    EXPECT_EQ(testenv::FileTree(home), expected);
    for (const TUnit* unit : units) EXPECT_TRUE(Sent(*unit)) << unit->Name;
    EXPECT_NE(project->LastFTP, 0);
    EXPECT_EQ(Rows(*Wizard()), 0);
  }
}

constexpr const char* kInsideNamespace = "BP_LOOPBACK_NAMESPACE";
constexpr const char* kLoopbackName = "site.loopback.test";

// A host name that the hosts file gives 127.0.0.1, in a network whose only other address is
// IPv6 (fd00::1 beside ::1): the wizard publishes through it. Runs the test below in a network
// and mount namespace of its own, where a private /etc/hosts holds the name.
TEST_F(ServerKeptStart, ALoopbackHostNameIsFoundBesideIPv6Addresses) {
  if (geteuid() != 0) GTEST_SKIP() << "a network namespace of the test's own needs root";
  const std::string hosts = files::ToNative(testenv::FreshDir("hosts")) + "hosts";
  ASSERT_TRUE(WriteFileBytes(files::FromNative(hosts), std::string("127.0.0.1 localhost ") +
                                                           kLoopbackName + "\n::1 localhost\n"));
  QProcess inside;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(kInsideNamespace, "1");
  inside.setProcessEnvironment(environment);
  inside.setProcessChannelMode(QProcess::MergedChannels);
  inside.start("unshare",
               {"--net", "--mount", "sh", "-c",
                "ip link set lo up && ip -6 addr add fd00::1/128 dev lo && "
                "mount --bind \"$2\" /etc/hosts && "
                "exec \"$1\" --gtest_filter=LoopbackNamespace.*",
                "sh", QCoreApplication::applicationFilePath(), QString::fromStdString(hosts)});
  ASSERT_TRUE(inside.waitForFinished(120000)) << inside.errorString().toStdString();
  const std::string output = inside.readAll().toStdString();
  if (inside.exitCode() != 0 && output.starts_with("unshare: "))
    GTEST_SKIP() << "no namespace of the test's own here: " << output;
  EXPECT_EQ(inside.exitCode(), 0) << output;
  EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << output;
}

class LoopbackNamespace : public ServerKeptStart {};

TEST_F(LoopbackNamespace, PublishesThroughTheName) {
  if (!std::getenv(kInsideNamespace))
    GTEST_SKIP() << "runs inside the namespace of ServerKeptStart.ALoopbackHostName...";
  testenv::FtpTestServer server;
  ASSERT_TRUE(server.Started());
  Point(kLoopbackName, server.Port(), "user", "pass");
  const TUnit& page = AddFile("", "", "index.html", "index");
  testenv::Desktop().answers = {desktop::mrNo};
  Wizard()->OkBtnClick();
  const auto& shown = testenv::Desktop().shown;
  ASSERT_EQ(shown.size(), 1u) << AllShown();
  EXPECT_EQ(shown[0].text,
            "Отправлено файлов: 1.\n"_w + "Работа завершена. Закрыть окно мастера?"_w);
  EXPECT_TRUE(Sent(page));
  EXPECT_EQ(testenv::FileTree(server.Home()),
            (std::map<std::string, std::string>{{"index.html", "index"}}));
}

}  // namespace
