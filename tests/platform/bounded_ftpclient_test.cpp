// What a server sends costs the client a bounded amount: replies of too many lines or that never
// end are refused, listings and bounded downloads are cut at whole lines or bytes and say so, and
// the connection stays usable after a cut on vsftpd, proftpd and pyftpdlib.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <memory>

#include "platform/files/files.h"
#include "platform/ftp/ftpclient.h"
#include "platform/text/wintext.h"
#include "tests/support/ftp_test_server.h"
#include "tests/support/opened_local.h"
#include "tests/support/proftpd_test_server.h"
#include "tests/support/test_env.h"
#include "tests/support/vsftpd_test_server.h"

namespace {

using Kind = EFtpError::TKind;
using TCut = TFtpClient::TCut;

// A client whose calls give up (Aborted) after a while, so that a server the client does not
// bound fails the test instead of holding it.
class BoundedClient : public TFtpClient {
 public:
  explicit BoundedClient(int port, const std::string& user = "user",
                         const std::string& pass = "pass") {
    Host = "127.0.0.1";
    Port = port;
    Username = user;
    Password = pass;
    ConnectTimeoutMs = 3000;
    IdleTimeoutMs = 3000;
    FWatch.start();
    OnWaiting = [this] {
      if (FWatch.elapsed() > 30000) Abort();
    };
  }

 private:
  QElapsedTimer FWatch;
};

// The kind of the error f raises (Kind(-1) when none) and its text.
template <class F>
std::pair<Kind, std::string> Failure(F f) {
  try {
    f();
  } catch (const EFtpError& e) {
    return {e.Kind, e.what()};
  }
  return {Kind(-1), ""};
}

// A greeting of "220-" lines without end, fast or trickling, is refused: the reply's lines and
// bytes are bounded and the time-out runs while a reply trickles in.
TEST(BoundedSaidFtpReplies, AnEndlessGreetingIsRefused) {
  const struct {
    const char* pause;
    Kind kind;
    const char* text;
  } cases[] = {{"0", Kind::Protocol, "Сервер FTP прислал слишком длинный ответ (больше 1000 строк"},
               {"0.2", Kind::Timeout, "Сервер FTP не закончил ответ за 3 с."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pause);
    testenv::FtpTestServer server({"--endless-greeting", c.pause});
    ASSERT_TRUE(server.Started());
    BoundedClient client(server.Port());
    const auto [kind, text] = Failure([&] { client.Connect(); });
    EXPECT_EQ(kind, c.kind) << text;
    EXPECT_TRUE(text.starts_with(std::string(c.text))) << text;
    EXPECT_FALSE(client.Connected());
  }
}

// A listing without end is cut after its bound of whole lines and says so; the connection goes
// on. A line longer than a reply line ends a listing before it.
TEST(BoundedSaidFtpListings, AnEndlessListingIsCutAtWholeLines) {
  testenv::FtpTestServer server({"--listing-lines", "-1"});
  ASSERT_TRUE(server.Started());
  BoundedClient client(server.Port());
  client.MaxListLines = 5000;
  client.Connect();
  const std::string listing = client.List();
  EXPECT_EQ(client.LastCut(), TCut::Lines);
  EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 5000);
  EXPECT_TRUE(listing.ends_with(".html\r\n"));
  EXPECT_EQ(client.Pwd(), "/");

  client.MaxListLines = 1000000;
  client.MaxListBytes = 100000;
  const std::string bytes = client.List();
  EXPECT_EQ(client.LastCut(), TCut::Bytes);
  EXPECT_LE(bytes.size(), 100000u);
  EXPECT_TRUE(bytes.ends_with(".html\r\n"));
  EXPECT_EQ(client.Pwd(), "/");
}

// A file sent without end is cut at the bound given to the download, whose first bytes are kept.
TEST(BoundedSaidFtpDownloads, AnEndlessFileIsCutAtTheBoundGiven) {
  testenv::FtpTestServer server({"--endless-file", "endless.html"});
  ASSERT_TRUE(server.Started());
  BoundedClient client(server.Port());
  client.Connect();
  const std::string local = testenv::FreshDir("bounded") + "endless.html";
  TOpenedFile into = testenv::NewLocal(local);
  client.Get("endless.html", into, 1 << 20);
  EXPECT_EQ(client.LastCut(), TCut::Bytes);
  std::string kept;
  ASSERT_TRUE(ReadFileBytes(local, kept));
  EXPECT_EQ(kept.size(), size_t(1 << 20));
  EXPECT_TRUE(kept.starts_with("<p>A page that never ends.</p>\r\n"));
  EXPECT_EQ(client.Pwd(), "/");
}

struct TRealServer {
  std::unique_ptr<testenv::VsftpdTestServer> vsftpd;
  std::unique_ptr<testenv::ProftpdTestServer> proftpd;
  std::unique_ptr<testenv::FtpTestServer> python;
  std::string home, user = "user", pass = "pass";
  int port = 0;
};

TRealServer StartReal(const std::string& name) {
  TRealServer s;
  if (name == "vsftpd") {
    s.vsftpd = std::make_unique<testenv::VsftpdTestServer>();
    if (!s.vsftpd->Started()) return s;
    s.home = s.vsftpd->Home();
    s.port = s.vsftpd->Port();
    s.user = testenv::VsftpdTestServer::kUser;
    s.pass = testenv::VsftpdTestServer::kPassword;
  } else if (name == "proftpd") {
    s.proftpd = std::make_unique<testenv::ProftpdTestServer>("user", "pass");
    if (!s.proftpd->Started()) return s;
    s.home = s.proftpd->Home();
    s.port = s.proftpd->Port();
  } else {
    s.python = std::make_unique<testenv::FtpTestServer>();
    if (!s.python->Started()) return s;
    s.home = s.python->Home();
    s.port = s.python->Port();
  }
  return s;
}

// On real servers a cut listing and a cut download end with the server's reply to the closed
// data connection, and the next command works: the bounds never cost the connection. Below its
// bounds a listing and a download come whole, without a cut said.
TEST(BoundedSaidFtpListings, RealServersKeepTheConnectionAfterACut) {
  for (const std::string name : {"vsftpd", "proftpd", "python"}) {
    SCOPED_TRACE(name);
    TRealServer server = StartReal(name);
    ASSERT_GT(server.port, 0);
    const std::string page(3 << 20, 'p');
    for (int i = 0; i < 300; ++i) {
      QFile file(QString::fromStdString(server.home + "/page-" + std::to_string(i) + ".html"));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      if (i == 0) file.write(page.data(), qint64(page.size()));
    }
    for (const bool passive : {true, false}) {
      SCOPED_TRACE(passive);
      BoundedClient client(server.port, server.user, server.pass);
      client.Passive = passive;
      client.Connect();
      client.SetTransferType(TFtpClient::TTransferType::Binary);
      client.MaxListLines = 100;
      const std::string cut = client.List();
      EXPECT_EQ(client.LastCut(), TCut::Lines);
      EXPECT_EQ(std::count(cut.begin(), cut.end(), '\n'), 100);
      const std::string local = testenv::FreshDir("realcut") + "head.html";
      TOpenedFile into = testenv::NewLocal(local);
      client.Get("page-0.html", into, 1000);
      EXPECT_EQ(client.LastCut(), TCut::Bytes);
      std::string head;
      EXPECT_TRUE(ReadFileBytes(local, head));
      EXPECT_EQ(head, page.substr(0, 1000));

      client.MaxListLines = 1000;
      const std::string whole = client.List();
      EXPECT_EQ(client.LastCut(), TCut::None);
      EXPECT_NE(whole.find("page-299.html"), std::string::npos);
      client.Get("page-0.html", into, qint64(page.size()));
      EXPECT_EQ(client.LastCut(), TCut::None);
      EXPECT_TRUE(ReadFileBytes(local, head));
      EXPECT_EQ(head.size(), page.size());
      client.Disconnect();
    }
  }
}

}  // namespace
