#pragma once
// An IPv4 or IPv6 address of a socket, on the system's own calls: parsed from a numeric name,
// looked up by host name, or asked of a descriptor. An empty address stands for 0.0.0.0.
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <string>
#include <vector>

class TSocketAddress {
 public:
  TSocketAddress() = default;
  TSocketAddress(const sockaddr* name, socklen_t size);

  // The address of a numeric name ("192.0.2.1", "::1", "fe80::1%eth0"); empty for any other name.
  static TSocketAddress FromNumeric(const std::string& name);
  // The addresses of a host name, in the resolver's order; none, and the resolver's words in
  // error, when it fails.
  static std::vector<TSocketAddress> LookUp(const std::string& name, std::string& error);
  // The local (or the peer's) address of a socket; empty when the system cannot say.
  static TSocketAddress OfSocket(int descriptor, bool peer);

  bool Empty() const { return FSize == 0; }
  int Family() const { return FName.ss_family == AF_INET6 ? AF_INET6 : AF_INET; }
  std::uint32_t IPv4() const;  // in host order; 0 unless an IPv4 address
  std::string Text() const;    // numeric, as the name it was parsed from
  // The same host: the same family and address, whatever the ports.
  bool SameHost(const TSocketAddress& other) const;
  // The address with the port, for connect and bind; returns its size.
  socklen_t WithPort(std::uint16_t port, sockaddr_storage& out) const;

 private:
  sockaddr_storage FName{};
  socklen_t FSize = 0;
};

// What LookUp asks: the system's resolver, unless a stand-in is set (tests give a name
// addresses of their choice); nullptr brings the resolver back. Set it while no lookup runs.
using THostResolver = std::vector<TSocketAddress> (*)(const std::string& name, std::string& error);
void SetHostResolver(THostResolver resolver);
