/*
 * Holds a socket address of either family as one copyable value, in which a zero FSize marks the
 * empty address. Values come from getaddrinfo, from a descriptor or from a raw sockaddr, and go
 * back to system calls through WithPort, which also gives the empty address a usable form. A
 * resolver set for the process replaces the query in LookUp but not the one in FromNumeric.
 */
#include "platform/ftp/socketaddress.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

std::vector<TSocketAddress> Resolve(const std::string& name, int flags, int& result) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  // Without a socket type, getaddrinfo may list the same address once for each type.
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = flags;
  addrinfo* list = nullptr;
  result = getaddrinfo(name.c_str(), nullptr, &hints, &list);
  std::vector<TSocketAddress> addresses;
  for (const addrinfo* entry = list; result == 0 && entry; entry = entry->ai_next)
    if (entry->ai_family == AF_INET || entry->ai_family == AF_INET6)
      addresses.emplace_back(entry->ai_addr, entry->ai_addrlen);
  // The entries were copied into the vector, so the list can go. It is still null when the lookup
  // failed.
  if (list) freeaddrinfo(list);
  return addresses;
}

std::atomic<THostResolver>& StandIn() {
  // A local static is built on first use, so a resolver can be set even while other globals are
  // being initialised.
  static std::atomic<THostResolver> resolver{nullptr};
  return resolver;
}

}  // namespace

void SetHostResolver(THostResolver resolver) { StandIn() = resolver; }

TSocketAddress::TSocketAddress(const sockaddr* name, socklen_t size)
    : FSize(std::min<socklen_t>(size, sizeof FName)) {
  std::memcpy(&FName, name, FSize);
}

TSocketAddress TSocketAddress::FromNumeric(const std::string& name) {
  int result = 0;
  // AI_NUMERICHOST rules out a name query. A failure needs no look at result, since it leaves the
  // vector empty.
  std::vector<TSocketAddress> addresses = Resolve(name, AI_NUMERICHOST, result);
  return addresses.empty() ? TSocketAddress() : addresses.front();
}

std::vector<TSocketAddress> TSocketAddress::LookUp(const std::string& name, std::string& error) {
  // The pointer is loaded once, so the one tested is the one called.
  if (const THostResolver resolver = StandIn()) return resolver(name, error);
  int result = 0;
  // Every family the name has, as curl asks: a loopback answer counts on a machine whose other
  // addresses are all of the other family (ConnectFirst passes over an unreachable one).
  std::vector<TSocketAddress> addresses = Resolve(name, 0, result);
  if (result != 0)
    error = gai_strerror(result);
  else if (addresses.empty())
    error = "No address for the host";
  return addresses;
}

TSocketAddress TSocketAddress::OfSocket(int descriptor, bool peer) {
  sockaddr_storage name{};
  socklen_t size = sizeof name;
  auto* raw = reinterpret_cast<sockaddr*>(&name);
  const int result =
      peer ? getpeername(descriptor, raw, &size) : getsockname(descriptor, raw, &size);
  return result == 0 ? TSocketAddress(raw, size) : TSocketAddress();
}

std::uint32_t TSocketAddress::IPv4() const {
  if (FSize == 0 || FName.ss_family != AF_INET) return 0;
  return ntohl(reinterpret_cast<const sockaddr_in*>(&FName)->sin_addr.s_addr);
}

bool TSocketAddress::SameHost(const TSocketAddress& other) const {
  // Two empty addresses do not match each other, and neither do an IPv4 address and its
  // IPv6-mapped form.
  if (Empty() || other.Empty() || FName.ss_family != other.FName.ss_family) return false;
  if (FName.ss_family == AF_INET) return IPv4() == other.IPv4();
  const auto& mine = reinterpret_cast<const sockaddr_in6&>(FName);
  const auto& theirs = reinterpret_cast<const sockaddr_in6&>(other.FName);
  // The same link-local address on two interfaces names two different hosts, which the scope id
  // tells apart.
  return std::memcmp(&mine.sin6_addr, &theirs.sin6_addr, sizeof mine.sin6_addr) == 0 &&
         mine.sin6_scope_id == theirs.sin6_scope_id;
}

std::string TSocketAddress::Text() const {
  sockaddr_storage name;
  // Going through WithPort lets an empty address print as 0.0.0.0.
  const socklen_t size = WithPort(0, name);
  // The empty start value is what the caller gets if the conversion fails.
  char host[NI_MAXHOST] = "";
  getnameinfo(reinterpret_cast<const sockaddr*>(&name), size, host, sizeof host, nullptr, 0,
              NI_NUMERICHOST);
  return host;
}

socklen_t TSocketAddress::WithPort(std::uint16_t port, sockaddr_storage& out) const {
  std::memset(&out, 0, sizeof out);
  // The family must be set before the copy: an empty address copies no bytes and so stays IPv4,
  // with the zeroed 0.0.0.0.
  if (FSize == 0) out.ss_family = AF_INET;
  std::memcpy(&out, &FName, FSize);
  if (out.ss_family == AF_INET6) {
    reinterpret_cast<sockaddr_in6*>(&out)->sin6_port = htons(port);
    // The size returned is that of the family's own structure, not the stored FSize.
    return sizeof(sockaddr_in6);
  }
  reinterpret_cast<sockaddr_in*>(&out)->sin_port = htons(port);
  return sizeof(sockaddr_in);
}
