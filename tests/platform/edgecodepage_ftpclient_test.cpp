// The client's bounds against servers that misbehave after a cut: what came is kept, and a
// reply line is bounded without its line end.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <algorithm>

#include "platform/files/files.h"
#include "platform/ftp/ftpclient.h"
#include "tests/support/ftp_test_server.h"
#include "tests/support/opened_local.h"
#include "tests/support/test_env.h"

namespace {

using TCut = TFtpClient::TCut;

// A client on the test server whose calls are aborted after half a minute, so that a wait for a
// server that never answers fails the test instead of holding it.
class WatchedClient : public TFtpClient {
 public:
  explicit WatchedClient(int port) {
    Host = "127.0.0.1";
    Port = port;
    Username = "user";
    Password = "pass";
    ConnectTimeoutMs = 3000;
    FWatch.start();
    OnWaiting = [this] {
      if (FWatch.elapsed() > 30000) Abort();
    };
  }

 private:
  QElapsedTimer FWatch;
};

// A server that sends without end and then says nothing more: the listing cut at its bound and
// the first megabyte of the file come all the same (the client stops waiting for the server's
// word within seconds and closes the connection), though the idle time-out is a minute.
TEST(EdgeCodePageCutTransfers, WhatCameIsKeptWhenTheServerSaysNothingAfterACut) {
  testenv::FtpTestServer server(
      {"--listing-lines", "-1", "--endless-file", "endless.html", "--mute-after-transfer"});
  ASSERT_TRUE(server.Started());
  {
    WatchedClient client(server.Port());
    client.MaxListLines = 1000;
    client.Connect();
    const std::string listing = client.List();
    EXPECT_EQ(client.LastCut(), TCut::Lines);
    EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 1000);
    EXPECT_FALSE(client.Connected());
  }
  WatchedClient client(server.Port());
  client.Connect();
  const std::string local = testenv::FreshDir("edgecut") + "endless.html";
  TOpenedFile into = testenv::NewLocal(local);
  client.Get("endless.html", into, 1 << 20);
  EXPECT_EQ(client.LastCut(), TCut::Bytes);
  std::string kept;
  ASSERT_TRUE(ReadFileBytes(local, kept));
  EXPECT_EQ(kept.size(), size_t(1 << 20));
  EXPECT_FALSE(client.Connected());
}

// MaxLineLength counts a reply line's characters; its CR LF are not part of it.
TEST(EdgeCodePageReplyLines, TheBoundCountsALineWithoutItsLineEnd) {
  for (const size_t length : {size_t(8192), size_t(8193)}) {
    SCOPED_TRACE(length);
    testenv::FtpTestServer server(
        {"--record", "--greeting", "220 " + std::string(length - 4, 'x')});
    ASSERT_TRUE(server.Started());
    WatchedClient client(server.Port());
    client.IdleTimeoutMs = 3000;
    if (length == 8192) {
      EXPECT_NO_THROW(client.Connect());
      EXPECT_TRUE(client.Connected());
    } else {
      try {
        client.Connect();
        ADD_FAILURE() << "a reply line over the bound was taken";
      } catch (const EFtpError& e) {
        EXPECT_EQ(e.Kind, EFtpError::TKind::Protocol) << e.what();
      }
    }
  }
}

}  // namespace
