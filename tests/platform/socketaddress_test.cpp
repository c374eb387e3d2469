// Socket addresses from numeric names, host look-ups and descriptors, on the system's calls.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/ftp/socketaddress.h"

namespace {

// One row of the numeric-name table. A family of 0 marks a name that must give an empty address,
// and a null text means that only the start of the address's text is compared.
struct TNumericCase {
  const char* name;
  int family;  // 0: not a numeric name
  const char* text;
  std::uint32_t ipv4;
};

TEST(SocketAddress, NumericNamesKeepTheirFamilyValueAndText) {
  const TNumericCase cases[] = {
      {"192.0.2.17", AF_INET, "192.0.2.17", 0xC0000211},
      {"127.0.0.1", AF_INET, "127.0.0.1", 0x7F000001},
      {"::1", AF_INET6, "::1", 0},
      {"2001:db8::5", AF_INET6, "2001:db8::5", 0},
      {"fe80::1%1", AF_INET6, nullptr, 0},  // the scope stays: its text names the interface
      {"ftp.example.com", 0, "", 0},
      {"", 0, "", 0},
      {"300.1.1.1", 0, "", 0},
  };
  for (const TNumericCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TSocketAddress address = TSocketAddress::FromNumeric(c.name);
    EXPECT_EQ(address.Empty(), c.family == 0);
    // For a refused name only emptiness is checked; its remaining columns are not compared.
    if (c.family == 0) continue;
    EXPECT_EQ(address.Family(), c.family);
    EXPECT_EQ(address.IPv4(), c.ipv4);
    if (c.text)
      EXPECT_EQ(address.Text(), c.text);
    else
      EXPECT_EQ(address.Text().rfind("fe80::1%", 0), 0u) << address.Text();
  }
}

// WithPort fills the caller's storage and returns the length that bind or connect needs, which
// differs by family. The port is stored in network order, hence ntohs before comparing. The same
// storage serves all three calls, so the last one must also replace the IPv6 family left by the
// one before.
TEST(SocketAddress, ThePortGoesIntoTheSystemsForm) {
  sockaddr_storage raw;
  ASSERT_EQ(TSocketAddress::FromNumeric("192.0.2.17").WithPort(2121, raw), sizeof(sockaddr_in));
  EXPECT_EQ(ntohs(reinterpret_cast<sockaddr_in*>(&raw)->sin_port), 2121);
  ASSERT_EQ(TSocketAddress::FromNumeric("::1").WithPort(21, raw), sizeof(sockaddr_in6));
  EXPECT_EQ(ntohs(reinterpret_cast<sockaddr_in6*>(&raw)->sin6_port), 21);
  // An empty address is 0.0.0.0.
  ASSERT_EQ(TSocketAddress().WithPort(80, raw), sizeof(sockaddr_in));
  EXPECT_EQ(raw.ss_family, AF_INET);
  EXPECT_EQ(reinterpret_cast<sockaddr_in*>(&raw)->sin_addr.s_addr, 0u);
  EXPECT_EQ(TSocketAddress().Text(), "0.0.0.0");
}

// The active data connection is taken only from the control connection's host.
TEST(SocketAddress, NobodyElseIsTheSameHost) {
  struct {
    const char *a, *b;
    bool same;
  } const cases[] = {
      {"127.0.0.1", "127.0.0.1", true},
      {"127.0.0.1", "127.0.0.2", false},
      {"::1", "::1", true},
      {"::1", "::2", false},
      {"127.0.0.1", "::ffff:127.0.0.1", false},
      {"2001:db8::5", "2001:db8::5", true},
      {"fe80::1%1", "fe80::1", false},
      {"127.0.0.1", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    const TSocketAddress a = TSocketAddress::FromNumeric(c.a);
    const TSocketAddress b = TSocketAddress::FromNumeric(c.b);
    // Asked both ways, since the answer must not depend on which side is the control connection.
    // An IPv4 address and its IPv6-mapped form count as different hosts, and so do equal
    // link-local addresses when only one has a scope.
    EXPECT_EQ(a.SameHost(b), c.same);
    EXPECT_EQ(b.SameHost(a), c.same);
  }
  // Ports do not count.
  sockaddr_storage one, other;
  const TSocketAddress loopback = TSocketAddress::FromNumeric("127.0.0.1");
  const socklen_t size = loopback.WithPort(21, one);
  loopback.WithPort(20, other);
  EXPECT_TRUE(TSocketAddress(reinterpret_cast<sockaddr*>(&one), size)
                  .SameHost(TSocketAddress(reinterpret_cast<sockaddr*>(&other), size)));
}

TEST(SocketAddress, LookUpAndSocketsGiveTheLoopback) {
  std::string error;
  // Which families localhost resolves to depends on the machine, so either loopback is accepted,
  // but at least one is required.
  const std::vector<TSocketAddress> found = TSocketAddress::LookUp("localhost", error);
  ASSERT_FALSE(found.empty()) << error;
  for (const TSocketAddress& address : found)
    EXPECT_TRUE(address.Text() == "127.0.0.1" || address.Text() == "::1") << address.Text();

  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_storage raw;
  // Port 0 lets the system pick a free one, so the test cannot collide with a running server.
  const socklen_t size = TSocketAddress::FromNumeric("127.0.0.1").WithPort(0, raw);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&raw), size), 0);
  // With false, OfSocket gives the descriptor's own end; with true, the peer's, which a socket
  // that is only bound lacks.
  const TSocketAddress bound = TSocketAddress::OfSocket(listener, false);
  EXPECT_EQ(bound.Text(), "127.0.0.1");
  EXPECT_TRUE(TSocketAddress::OfSocket(listener, true).Empty());  // not connected
  close(listener);
  // The closed descriptor number is used on purpose: a failed query must give an empty address.
  // Nothing may open a descriptor between these two lines, or the number could be in use again.
  EXPECT_TRUE(TSocketAddress::OfSocket(listener, false).Empty());
}

}  // namespace
