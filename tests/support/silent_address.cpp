/*
 * Builds an address that swallows connections by filling a listener's queue that nobody accepts
 * from, then installs a resolver that leads two test names there. Both sockets stay open as long
 * as the object lives, since closing either would end the silence.
 */
#include "tests/support/silent_address.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include "platform/ftp/socketaddress.h"

namespace testenv {

namespace {

constexpr const char* kSilent = "127.0.0.2";

sockaddr_in Loopback(const char* address, int port) {
  sockaddr_in name{};
  name.sin_family = AF_INET;
  name.sin_port = htons(uint16_t(port));
  inet_pton(AF_INET, address, &name.sin_addr);
  return name;
}

std::vector<TSocketAddress> TwoAddresses(const std::string& name, std::string& error) {
  // The silent address comes first, so a client that tries them in order meets it before the
  // working one.
  if (name == SilentFirstAddress::kName)
    return {TSocketAddress::FromNumeric(kSilent), TSocketAddress::FromNumeric("127.0.0.1")};
  if (name == SilentFirstAddress::kSilentName) return {TSocketAddress::FromNumeric(kSilent)};
  error = SilentFirstAddress::kUnknown;
  return {};
}

}  // namespace

SilentFirstAddress::SilentFirstAddress(int port) {
  const sockaddr_in name = Loopback(kSilent, port);
  const auto* raw = reinterpret_cast<const sockaddr*>(&name);
  FListener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  FFiller = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // A backlog of 0 holds one connection: once it is there, the queue is full.
  if (FListener < 0 || FFiller < 0 || bind(FListener, raw, sizeof name) != 0 ||
      listen(FListener, 0) != 0 || connect(FFiller, raw, sizeof name) != 0)
    return;
  // Reached only with the queue full; after an earlier return lookups are unchanged and the
  // destructor still closes whatever was opened.
  SetHostResolver(TwoAddresses);
  FReady = true;
}

SilentFirstAddress::~SilentFirstAddress() {
  SetHostResolver(nullptr);
  if (FFiller >= 0) close(FFiller);
  if (FListener >= 0) close(FListener);
}

}  // namespace testenv
