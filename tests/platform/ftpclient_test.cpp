// The FTP client against a real pyftpdlib server on loopback.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <thread>

#include "platform/files/files.h"
#include "platform/files/openedfile.h"
#include "platform/ftp/ftpclient.h"
#include "platform/text/wintext.h"
#include "tests/support/ftp_test_server.h"
#include "tests/support/opened_local.h"
#include "tests/support/silent_address.h"
#include "tests/support/small_disk.h"
#include "tests/support/test_env.h"

namespace {

using Kind = EFtpError::TKind;

// Test content that is the same on each run: i = 1 gives 7919 >> 3 = 989, whose low byte is 0xDD.
// As 7919 is odd, each run of 2048 bytes holds all 256 values, CR, LF and NUL among them, so a
// transfer that alters line ends or stops at a NUL is noticed.
std::string Bytes(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = char((i * 7919) >> 3);
  return s;
}

// Holds one client and the server it talks to. Nothing is started by the fixture itself: a test
// calls StartServer, changes the client's settings if it needs to, and then connects. The client
// is declared after the server and so is destroyed before it.
class FtpClientTest : public testing::Test {
 protected:
  // Overwrites the client's address, log-in and time-outs, so a test sets its own values after
  // this call; Passive, BufSz and OnWork stay as they were. A second call starts a new server and
  // then destroys the former one. A failed ASSERT here leaves only this method, not the test.
  void StartServer(const std::vector<std::string>& options = {}) {
    server = std::make_unique<testenv::FtpTestServer>(options);
    ASSERT_TRUE(server->Started());
    client.Host = "127.0.0.1";
    client.Port = server->Port();
    client.Username = "user";
    client.Password = "pass";
    client.ConnectTimeoutMs = 3000;
    client.IdleTimeoutMs = 3000;
  }
  // A file of the test's folder written and opened, as a publish opens what it sends.
  TOpenedFile LocalFile(const std::string& name, const std::string& bytes) {
    EXPECT_TRUE(WriteFileBytes(dir + name, bytes));
    return testenv::OpenedLocal(dir + name);
  }
  // Gives a marker instead of an empty string when the file cannot be opened, so a file that never
  // arrived differs from one stored empty.
  std::string ServerFile(const std::string& relative) const {
    QFile f(QString::fromStdString(server->Home() + "/" + relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : "<missing>";
  }
  // Runs f and expects an EFtpError of the kind (or of the other kind when given); returns its
  // milliseconds.
  template <class F>
  qint64 ExpectFailure(Kind kind, F f, Kind other = Kind(-1)) {
    // The clock covers only f. When f returns normally the test is marked as failed but the time
    // is still returned; an exception of another type is not caught here. The default of -1 for
    // the other kind means that no second kind is accepted.
    QElapsedTimer timer;
    timer.start();
    try {
      f();
      ADD_FAILURE() << "no error";
    } catch (const EFtpError& e) {
      EXPECT_TRUE(e.Kind == kind || e.Kind == other) << e.what();
      EXPECT_STRNE(e.what(), "");
    }
    return timer.elapsed();
  }

  std::unique_ptr<testenv::FtpTestServer> server;
  TFtpClient client;
  std::string dir = testenv::FreshDir("ftpclient");
};

// The parameter is the value of Passive: true for passive data connections, false for active ones.
class FtpClientModes : public FtpClientTest, public testing::WithParamInterface<bool> {};

// A host name whose first address never answers is reached through the next one, passive and
// active, long before the connect time-out that a wait on the first address alone would reach.
TEST_P(FtpClientModes, LastDataASilentFirstAddressIsPassedOver) {
  StartServer();
  testenv::SilentFirstAddress twofold(server->Port());
  ASSERT_TRUE(twofold.Ready());
  client.Host = testenv::SilentFirstAddress::kName;
  client.Passive = GetParam();
  client.ConnectTimeoutMs = 10000;
  client.Connect();
  client.Put(LocalFile("a.txt", "abc"), "a.txt");
  EXPECT_EQ(ServerFile("a.txt"), "abc");
  EXPECT_NE(client.List().find("a.txt"), std::string::npos);
  client.Disconnect();
}

TEST_P(FtpClientModes, CommandsAndTransfersRoundTrip) {
  StartServer();
  client.Passive = GetParam();
  // With chunks of 1000 bytes the 250000 bytes below take at least 250 steps, which is the number
  // checked after the upload.
  client.BufSz = 1000;
  client.Connect();
  EXPECT_EQ(client.Pwd(), "/");
  client.Mkd("dir");
  client.Cwd("dir");
  EXPECT_EQ(client.Pwd(), "/dir");
  // The data holds CR and LF bytes, which a transfer in ASCII mode could change.
  client.SetTransferType(TFtpClient::TTransferType::Binary);
  const std::string data = Bytes(250000);
  std::vector<qint64> progress;
  client.OnWork = [&](qint64 n) { progress.push_back(n); };
  client.Put(LocalFile("data.bin", data), "data.bin");
  EXPECT_EQ(ServerFile("dir/data.bin"), data);
  // OnWork is given the running total, not the size of a chunk, so its last value is the whole
  // size.
  EXPECT_EQ(progress.back(), qint64(data.size()));
  EXPECT_GE(progress.size(), 250u);  // one step per chunk

  EXPECT_NE(client.List().find("data.bin"), std::string::npos);
  client.Rename("data.bin", "renamed.bin");
  TOpenedFile back = testenv::NewLocal(dir + "back.bin");
  client.Get("renamed.bin", back);
  EXPECT_EQ(testenv::Slurp(dir + "back.bin"), data);
  EXPECT_EQ(client.Quote("SITE chmod 640 renamed.bin").Code, 200);
  EXPECT_EQ(testenv::FileMode(server->Home() + "/dir/renamed.bin"), 0640);
  // The order matters: the folder has to be empty before it is removed, and its relative name is
  // found only from the parent.
  client.Dele("renamed.bin");
  client.CdUp();
  client.Rmd("dir");
  EXPECT_TRUE(testenv::FileTree(server->Home()).empty());
  client.Disconnect();
  EXPECT_FALSE(client.Connected());
}

INSTANTIATE_TEST_SUITE_P(PassiveAndActive, FtpClientModes, testing::Bool());

TEST_F(FtpClientTest, AsciiModeSendsNetworkLineEnds) {
  StartServer();
  client.Connect();
  client.SetTransferType(TFtpClient::TTransferType::Ascii);
  // Existing CRLF pairs must not get a second CR, while the bare LFs of the next file, the empty
  // last line included, must each arrive as one line end.
  client.Put(LocalFile("crlf.txt", "a\r\nb\r\n"), "crlf.txt");
  client.Put(LocalFile("lf.txt", "a\nb\n\n"), "lf.txt");
  // The server stores text with its own (LF) line ends.
  EXPECT_EQ(ServerFile("crlf.txt"), "a\nb\n");
  EXPECT_EQ(ServerFile("lf.txt"), "a\nb\n\n");
  // The type stays in force until it is set again; in binary the mixed line ends below arrive byte
  // for byte.
  client.SetTransferType(TFtpClient::TTransferType::Binary);
  client.Put(LocalFile("bin.txt", "a\r\nb\n"), "bin.txt");
  EXPECT_EQ(ServerFile("bin.txt"), "a\r\nb\n");
}

TEST_F(FtpClientTest, ArgumentsWithLineBreaksOrNulAreRefusedBeforeSending) {
  StartServer();
  client.Connect();
  const TOpenedFile file = LocalFile("x.txt", "x");
  client.Put(file, "victim.txt");
  // The last name is built with a length, since a plain literal would end at its first NUL and
  // become a.txt. The 22 counts 5 characters, the NUL, 15 characters and the literal's closing
  // NUL.
  for (const std::string& name :
       {std::string("a.txt\r\nDELE victim.txt"), std::string("a.txt\nDELE victim.txt"),
        std::string("a.txt\0DELE victim.txt", 22)}) {
    ExpectFailure(Kind::Argument, [&] { client.Put(file, name); });
    ExpectFailure(Kind::Argument, [&] { client.Quote("SITE chmod 644 " + name); });
    ExpectFailure(Kind::Argument, [&] { client.Rename("victim.txt", name); });
    EXPECT_TRUE(client.Connected());
  }
  // Only the first upload is there: none of the refused names made a file, and the embedded DELE
  // did not run.
  EXPECT_EQ(testenv::FileTree(server->Home()).size(), 1u);
  EXPECT_EQ(ServerFile("victim.txt"), "x");
  EXPECT_EQ(client.Pwd(), "/");  // the connection is still in step
}

TEST_F(FtpClientTest, NegativeRepliesKeepTheConnection) {
  StartServer();
  client.Connect();
  try {
    client.Cwd("missing");
    ADD_FAILURE();
  } catch (const EFtpError& e) {
    EXPECT_EQ(e.Kind, Kind::Reply);
    EXPECT_EQ(e.Code, 550);
  }
  EXPECT_EQ(client.Pwd(), "/");

  // Unlike a refused command, a refused log-in leaves the client unconnected, though both errors
  // are of the kind Reply.
  TFtpClient wrong;
  wrong.Host = "127.0.0.1";
  wrong.Port = server->Port();
  wrong.Username = "user";
  wrong.Password = "wrong";
  ExpectFailure(Kind::Reply, [&] { wrong.Connect(); });
  EXPECT_FALSE(wrong.Connected());
}

TEST_F(FtpClientTest, AQuoteInAFolderIsReadAsTheServerWritesIt) {
  // pure-ftpd does not double a quote inside the name of its 257 reply.
  StartServer({"--record", "--reply", "PWD 257 \"/a\"b\" is your current location"});
  client.Connect();
  client.Cwd("/a\"b");
  // Reading up to the first quote after the opening one would give only /a.
  EXPECT_EQ(client.Pwd(), "/a\"b");
}

TEST_F(FtpClientTest, ListingShowsDotFilesAndFallsBackWhenTheOptionIsRefused) {
  for (const bool refuses : {false, true}) {
    StartServer(refuses ? std::vector<std::string>{"--refuse-list-options"}
                        : std::vector<std::string>{});
    // On the second pass the client was never disconnected from the first server, so Connect has
    // to start afresh with the new one.
    client.Connect();
    client.Put(LocalFile("h.txt", "x"), ".htaccess");
    EXPECT_NE(client.List().find(" .htaccess"), std::string::npos) << refuses;
    // Listing again checks that the answer stays the same once the server has refused the option.
    EXPECT_NE(client.List().find(" .htaccess"), std::string::npos) << refuses;
    EXPECT_EQ(client.Pwd(), "/");  // the connection is still in step
  }
}

TEST_F(FtpClientTest, ALocalFileThatCannotBeOpenedIsNamedAndTheConnectionStays) {
  StartServer();
  client.Connect();
  try {
    // A descriptor of -1 with a name stands for a file whose opening failed; the name is still
    // needed for the message.
    client.Put(TOpenedFile(-1, dir + "missing.html"), "missing.html");
    ADD_FAILURE() << "no error";
  } catch (const EFtpError& e) {
    EXPECT_EQ(e.Kind, Kind::LocalFile);
    EXPECT_TRUE(std::string(e.what()).starts_with("Не удалось открыть файл "_w +
                                                  files::ShownPathText(dir + "missing.html")))
        << e.what();
  }
  EXPECT_TRUE(client.Connected());
  client.Put(LocalFile("next.html", "next"), "next.html");
  EXPECT_EQ(ServerFile("next.html"), "next");
}

// A download onto a full disk names the local file and the cause in words, a big one and a small
// one alike.
TEST_F(FtpClientTest, UserSaidADownloadOntoAFullDiskNamesTheFileAndWhy) {
  testenv::SmallDisk disk("ftpget", 256);
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
  StartServer();
  client.Connect();
  client.Put(LocalFile("big.bin", Bytes(200000)), "big.bin");
  client.Put(LocalFile("small.txt", "blanks\r\n"), "small.txt");
  // The uploads come first because their local copies are written before the space runs out; only
  // the downloads meet the full disk.
  disk.Fill();
  for (const std::string name : {"big.bin", "small.txt"}) {
    SCOPED_TRACE(name);
    // The failed download of the first file may have closed the connection; either outcome is
    // accepted here.
    if (!client.Connected()) client.Connect();
    TOpenedFile local = testenv::NewLocal(disk.Dir() + name);
    try {
      client.Get(name, local);
      ADD_FAILURE() << "no error";
    } catch (const EFtpError& e) {
      EXPECT_EQ(e.Kind, Kind::LocalFile);
      EXPECT_EQ(e.what(), "Не удалось записать файл "_w + files::ShownPathText(local.Name()) +
                              ": на диске нет места"_w);
    }
  }
}

TEST_F(FtpClientTest, PassiveAddressOtherThanThePeerIsReplacedByThePeer) {
  StartServer({"--no-epsv", "--masquerade", "127.0.0.2"});
  client.Passive = true;
  client.Connect();
  client.Put(LocalFile("p.txt", "pasv"), "p.txt");
  EXPECT_EQ(ServerFile("p.txt"), "pasv");
}

// A host name is looked up; each of its addresses is tried in turn (localhost may name ::1
// first, where the server does not listen).
// A stranger on another address reaches the active data port before the server each time: the
// page does not go to it, and neither its listing nor its file is taken for the server's.
TEST_F(FtpClientTest, NobodyElseGetsTheActiveDataConnection) {
  const std::string heard = dir + "intruder.log";
  StartServer({"--intruder", files::ToNative(heard)});
  client.Passive = false;
  client.Connect();
  client.Put(LocalFile("page.html", "<p>private</p>"), "page.html");
  EXPECT_EQ(ServerFile("page.html"), "<p>private</p>");
  const std::string listing = client.List();
  EXPECT_NE(listing.find("page.html"), std::string::npos) << listing;
  EXPECT_EQ(listing.find("false.txt"), std::string::npos) << listing;
  TOpenedFile back = testenv::NewLocal(dir + "back.html");
  client.Get("page.html", back);
  EXPECT_EQ(testenv::Slurp(dir + "back.html"), "<p>private</p>");
  client.Disconnect();
  // One line for each data connection, of Put, List and Get, which shows that the stranger did get
  // through to the port each time and the checks above were put to the test.
  EXPECT_EQ(testenv::Slurp(heard), "connected\nconnected\nconnected\n");
}

TEST_F(FtpClientTest, AHostNameConnectsThroughItsAddresses) {
  StartServer();
  client.Host = "localhost";
  client.Connect();
  client.Put(LocalFile("n.txt", "by name"), "n.txt");
  EXPECT_EQ(ServerFile("n.txt"), "by name");
}

TEST_F(FtpClientTest, RefusedConnectionFailsAtOnce) {
  // Listening without a given port lets the system pick a free one. The number is read before the
  // close, since a closed QTcpServer reports 0, and afterwards nothing listens there.
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  client.Host = "127.0.0.1";
  client.Port = closed.serverPort();
  closed.close();
  EXPECT_LT(ExpectFailure(Kind::Connection, [&] { client.Connect(); }), 2000);
}

// Where no address answers the connect time-out ends the wait, for all the addresses at once; a
// name the resolver does not know is named in Russian beside the resolver's words.
TEST_F(FtpClientTest, LastDataSilentAndUnknownNames) {
  StartServer();
  testenv::SilentFirstAddress names(server->Port());
  ASSERT_TRUE(names.Ready());
  client.Host = testenv::SilentFirstAddress::kSilentName;
  client.ConnectTimeoutMs = 1000;
  // The lower bound shows that the error came from the time-out of 1000 ms and not from an earlier
  // refusal.
  EXPECT_GE(ExpectFailure(Kind::Timeout, [&] { client.Connect(); }), 1000);
  client.Host = "unknown.test";
  try {
    client.Connect();
    ADD_FAILURE() << "connected";
  } catch (const EFtpError& e) {
    EXPECT_EQ(e.Kind, Kind::Connection);
    // The words in brackets are the system resolver's own, as glibc gives them, so this text
    // depends on the platform.
    EXPECT_EQ(e.what(),
              "Не удалось соединиться с unknown.test: адрес узла не найден (Name or "
              "service not known)."_w);
  }
}

TEST_F(FtpClientTest, MalformedOrOverlongRepliesAreProtocolErrors) {
  // The greetings are a line without a reply code, a single line of 9000 characters, and a
  // multi-line reply that begins correctly but continues with an overlong line.
  for (const std::string& greeting :
       {std::string("hello"), std::string(9000, 'x'), "220-start\r\n" + std::string(9000, 'y')}) {
    StartServer({"--record", "--greeting", greeting});
    // The limit lies below the 3000 ms time-outs set by StartServer, so the client has to reject
    // what it has read instead of waiting for more.
    EXPECT_LT(ExpectFailure(Kind::Protocol, [&] { client.Connect(); }), 2000);
    EXPECT_FALSE(client.Connected());
  }
}

// One way for a server to fail during an upload: the options that bring it about and the error the
// client must report. The name becomes part of the test's name, so it has to be unique and made of
// letters, digits or underscores.
struct FaultCase {
  const char* name;
  std::vector<std::string> options;
  Kind kind;
  Kind other = Kind(-1);  // also accepted
};

class FtpClientFaults : public FtpClientTest, public testing::WithParamInterface<FaultCase> {};

TEST_P(FtpClientFaults, FaultyServersGiveAClearErrorInBoundedTime) {
  StartServer(GetParam().options);
  client.IdleTimeoutMs = 1500;
  // Connect stands outside ExpectFailure: the fault must strike during the upload, and an error
  // already here fails the test.
  client.Connect();
  // 8 MiB is far more than the 100000 bytes after which the dropping servers cut the connection,
  // so the cut falls within the transfer.
  const TOpenedFile file = LocalFile("big.bin", Bytes(8 << 20));
  const FaultCase& c = GetParam();
  EXPECT_LT(ExpectFailure(
                c.kind, [&] { client.Put(file, "big.bin"); }, c.other),
            6000);
}

// When the data connection is dropped, the client may notice the break itself or read the server's
// negative reply first, so that case accepts two kinds.
INSTANTIATE_TEST_SUITE_P(
    Servers, FtpClientFaults,
    testing::Values(
        FaultCase{"DataDropped", {"--drop-data-after", "100000"}, Kind::Connection, Kind::Reply},
        FaultCase{"ControlDropped", {"--drop-control-after", "100000"}, Kind::Connection},
        FaultCase{"SilentOnStore", {"--mute-on", "STOR"}, Kind::Timeout},
        FaultCase{"SilentOnDataChannel", {"--mute-on", "EPSV"}, Kind::Timeout}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FtpClientTest, AbortFromAnotherThreadEndsATransferMidFile) {
  // At four million bytes a second the 16 MiB would take about four seconds, which leaves ample
  // time to abort after the first MiB.
  StartServer({"--read-limit", "4000000"});
  client.Connect();
  const TOpenedFile file = LocalFile("big.bin", Bytes(16 << 20));
  // Atomic because the transfer writes it on this thread while the stopper reads it on another.
  std::atomic<qint64> seen{0};
  client.OnWork = [&](qint64 n) { seen = n; };
  // The wait ends only through reported progress, so OnWork has to be set before this thread
  // starts.
  std::thread stopper([&] {
    while (seen < (1 << 20)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    client.Abort();
  });
  EXPECT_LT(ExpectFailure(Kind::Aborted, [&] { client.Put(file, "big.bin"); }), 5000);
  // Joined before the locals that the thread refers to go out of scope.
  stopper.join();
  EXPECT_LT(seen.load(), qint64(16 << 20));
  EXPECT_FALSE(client.Connected());
  // The abort outlasts the transfer: further commands fail with the same kind until the next
  // Connect.
  ExpectFailure(Kind::Aborted, [&] { client.Pwd(); });
  client.Connect();  // a new connection clears the abort
  EXPECT_EQ(client.Pwd(), "/");
}

// One way of logging in, with the exact commands the server must receive for it. The port is that
// of the final site, not of the proxy.
struct ProxyCase {
  const char* name;
  TFtpClient::TProxyType type;
  int port;
  std::string proxyUser;
  std::string password;
  std::vector<std::string> lines;  // before QUIT
};

class FtpClientProxies : public FtpClientTest, public testing::WithParamInterface<ProxyCase> {};

TEST_P(FtpClientProxies, LogInSequences) {
  StartServer({"--record"});
  const ProxyCase& c = GetParam();
  // This name appears only in the commands; the connection itself goes to the proxy's address,
  // where the recording server listens.
  client.Host = "ftp.site.test";
  client.Port = c.port;
  client.Password = c.password;
  client.Account = "acc";
  client.ProxyType = c.type;
  client.ProxyHost = "127.0.0.1";
  client.ProxyPort = server->Port();
  client.ProxyUser = c.proxyUser;
  client.ProxyPass = "ppass";
  // Without a proxy the client connects straight to the host, so the recording server takes the
  // site's place and the case's port is not used.
  if (c.type == TFtpClient::TProxyType::None) {
    client.Host = "127.0.0.1";
    client.Port = server->Port();
  }
  client.Connect();
  client.Disconnect();
  // The whole list is compared, so an extra command fails the test as much as a missing one.
  // Account is set for all cases, yet ACCT is expected only where the password is needacct.
  std::vector<std::string> expected = c.lines;
  expected.push_back("QUIT");
  EXPECT_EQ(server->RecordedLines(), expected);
}

using P = TFtpClient::TProxyType;
// Port 21 is left out of the commands, while 2121 is added after the host, as in
// ftp.site.test:2121. With an empty proxy user the Site case skips the proxy's own USER and PASS.
INSTANTIATE_TEST_SUITE_P(
    Modes, FtpClientProxies,
    testing::Values(
        ProxyCase{
            "UserSite", P::UserSite, 21, "", "pass", {"USER user@ftp.site.test", "PASS pass"}},
        ProxyCase{"UserSiteWithPort",
                  P::UserSite,
                  2121,
                  "puser",
                  "pass",
                  {"USER user@ftp.site.test:2121", "PASS pass"}},
        ProxyCase{"Site",
                  P::Site,
                  21,
                  "puser",
                  "pass",
                  {"USER puser", "PASS ppass", "SITE ftp.site.test", "USER user", "PASS pass"}},
        ProxyCase{"SiteWithoutProxyLogIn",
                  P::Site,
                  21,
                  "",
                  "pass",
                  {"SITE ftp.site.test", "USER user", "PASS pass"}},
        ProxyCase{
            "Open",
            P::Open,
            2121,
            "puser",
            "pass",
            {"USER puser", "PASS ppass", "OPEN ftp.site.test:2121", "USER user", "PASS pass"}},
        ProxyCase{"UserPass",
                  P::UserPass,
                  21,
                  "puser",
                  "pass",
                  {"USER user@puser@ftp.site.test", "PASS pass@ppass"}},
        ProxyCase{"AccountOnRequest",
                  P::None,
                  21,
                  "",
                  "needacct",
                  {"USER user", "PASS needacct", "ACCT acc"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
