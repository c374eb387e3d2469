// A listing or a View Source whose data connection the network resets is a cut, said as the
// bounds say theirs, although the server (vsftpd, proftpd) saw the whole transfer and says 226; a
// whole download so reset fails and leaves no file. A proxy of the tests' own resets the data.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <memory>

#include "platform/files/files.h"
#include "platform/ftp/ftpclient.h"
#include "platform/text/wintext.h"
#include "site/browse/ftplisting.h"
#include "site/browse/listingcut.h"
#include "tests/support/opened_local.h"
#include "tests/support/proftpd_test_server.h"
#include "tests/support/reset_proxy.h"
#include "tests/support/test_env.h"
#include "tests/support/vsftpd_test_server.h"

namespace {

using TCut = TFtpClient::TCut;

constexpr int kFiles = 3000;
constexpr qint64 kResetAfter = 32 * 1024;
constexpr qint64 kSourceSize = 400 * 1024;
constexpr qint64 kSourceBound = 1024 * 1024;

// A folder of many files and one long page, in a server's home.
void FillHome(const std::string& home) {
  for (int i = 0; i < kFiles; ++i)
    ASSERT_TRUE(
        WriteFileBytes(files::FromNative(home) + "\\страница-" + std::to_string(i) + ".html",
                       "<p>" + std::to_string(i) + "</p>"));
  ASSERT_TRUE(WriteFileBytes(files::FromNative(home) + "\\long.html",
                             std::string(size_t(kSourceSize), 'x')));
}

struct TServerCase {
  std::string name;
  int port;
  std::string user, pass;
};

void CheckResetsAreCuts(const TServerCase& server) {
  SCOPED_TRACE(server.name);
  testenv::ResetProxy proxy(server.port, kResetAfter);
  ASSERT_TRUE(proxy.Started());
  TFtpClient client;
  client.Host = "127.0.0.1";
  client.Port = proxy.Port();
  client.Username = server.user;
  client.Password = server.pass;
  client.IdleTimeoutMs = 10000;
  client.Connect();

  // The listing: the part that came, cut at its last whole line, said as a cut.
  const std::string listing = client.List();
  EXPECT_EQ(client.LastCut(), TCut::Reset);
  EXPECT_LT(qint64(listing.size()), kResetAfter + 1);
  EXPECT_TRUE(listing.empty() || listing.back() == '\n');
  EXPECT_LT(ListedEntries(listing, 2026, 1, 1).size(), size_t(kFiles));
  EXPECT_NE(ListingCutText(client).find("прервано"_w), std::string::npos) << ListingCutText(client);

  // View Source: the head that came, said as a cut.
  const std::string local = testenv::FreshDir("onedecision-reset") + "source.html";
  TOpenedFile into = testenv::NewLocal(local);
  client.Get("long.html", into, kSourceBound);
  EXPECT_EQ(client.LastCut(), TCut::Reset);
  EXPECT_LT(qint64(testenv::Slurp(local).size()), kSourceSize);
  EXPECT_NE(SourceCutText(client, kSourceBound).find("обрыва"_w), std::string::npos);

  // A whole download fails; the next connection works.
  const std::string whole = testenv::FreshDir("onedecision-reset-whole") + "long.html";
  TOpenedFile wholeFile = testenv::NewLocal(whole);
  try {
    client.Get("long.html", wholeFile);
    ADD_FAILURE() << "a reset download was taken as whole";
  } catch (const EFtpError& e) {
    EXPECT_EQ(e.Kind, EFtpError::TKind::Connection) << e.what();
  }
  client.Connect();
  EXPECT_FALSE(client.Pwd().empty());
  client.Disconnect();
}

TEST(OneDecisionReset, AResetDataConnectionIsACutOnVsftpdAndProftpd) {
  testenv::VsftpdTestServer vsftpd;
  ASSERT_TRUE(vsftpd.Started()) << vsftpd.Log();
  FillHome(vsftpd.Home());
  CheckResetsAreCuts({"vsftpd", vsftpd.Port(), testenv::VsftpdTestServer::kUser,
                      testenv::VsftpdTestServer::kPassword});

  testenv::ProftpdTestServer proftpd("user", "pass");
  ASSERT_TRUE(proftpd.Started()) << proftpd.Log();
  FillHome(proftpd.Home());
  CheckResetsAreCuts({"proftpd", proftpd.Port(), "user", "pass"});
}

}  // namespace
