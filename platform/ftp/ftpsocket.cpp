/*
 * Carries bytes between two memory buffers and non-blocking TCP descriptors. A connection begun by
 * ConnectToHost is settled by one of the connect waits; after that Write fills the output buffer,
 * Send drains it, Receive fills the input buffer and Read empties it. A failure or the peer's end
 * passes through Lose, which changes the state but leaves the descriptor for Close. The listener
 * produces sockets that start out connected.
 */
#include "platform/ftp/ftpsocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr size_t kFlushAt = 64 * 1024;
constexpr size_t kReceiveChunk = 64 * 1024;

// True when a poll for the events came back ready within ms (an interruption is a short wait).
bool Ready(int descriptor, short events, int ms) {
  pollfd entry{descriptor, events, 0};
  // An error or hang-up on the descriptor also counts as ready; the system call made next finds
  // out which it was.
  return poll(&entry, 1, ms) > 0;
}

QString ErrorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace

TFtpSocket::TFtpSocket(int descriptor) : FDescriptor(descriptor), FState(TState::Connected) {}

TFtpSocket::~TFtpSocket() { Close(); }

void TFtpSocket::ConnectToHost(const TSocketAddress& address, quint16 port) {
  // A reused object lets go of its old descriptor and unsent bytes first.
  Close();
  FError = 0;
  FDescriptor = socket(address.Family(), SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (FDescriptor < 0) {
    FError = errno;
    return;
  }
  sockaddr_storage target;
  const socklen_t size = address.WithPort(port, target);
  if (connect(FDescriptor, reinterpret_cast<sockaddr*>(&target), size) == 0) {
    FState = TState::Connected;
  } else if (errno == EINPROGRESS || errno == EINTR) {
    FState = TState::Connecting;
  } else {
    Lose(errno);
  }
}

void TFtpSocket::FinishConnecting() {
  int error = 0;
  socklen_t size = sizeof error;
  // A writable descriptor says only that the attempt has ended; SO_ERROR says how, with 0 for
  // success.
  if (getsockopt(FDescriptor, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
  if (error == 0)
    FState = TState::Connected;
  else
    Lose(error);
}

bool TFtpSocket::WaitForConnected(int ms) {
  if (FState == TState::Connecting && Ready(FDescriptor, POLLOUT, ms)) FinishConnecting();
  return FState == TState::Connected;
}

TFtpSocket* TFtpSocket::WaitForFirstConnected(const std::vector<TFtpSocket*>& sockets, int ms) {
  std::vector<pollfd> entries;
  std::vector<TFtpSocket*> connecting;
  for (TFtpSocket* socket : sockets) {
    if (socket->FState != TState::Connecting) continue;
    entries.push_back({socket->FDescriptor, POLLOUT, 0});
    connecting.push_back(socket);
  }
  // entries and connecting are filled together, so one index serves both.
  if (entries.empty() || poll(entries.data(), entries.size(), ms) <= 0) return nullptr;
  TFtpSocket* first = nullptr;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].revents == 0) continue;
    // The loop goes on after the first success, so that every socket the poll reported gets its
    // new state or its failure reason. When several have connected, the earliest in the caller's
    // list is returned.
    connecting[i]->FinishConnecting();
    if (!first && connecting[i]->FState == TState::Connected) first = connecting[i];
  }
  return first;
}

QString TFtpSocket::ErrorString() const {
  // An error of 0 is what Lose records for the peer's orderly end, which has no errno to describe.
  return FError ? ErrorText(FError) : QStringLiteral("The remote host closed the connection");
}

TSocketAddress TFtpSocket::PeerAddress() const {
  // An empty answer is not final: the next call asks the system again.
  if (FPeer.Empty()) FPeer = TSocketAddress::OfSocket(FDescriptor, true);
  return FPeer;
}
TSocketAddress TFtpSocket::LocalAddress() const {
  return TSocketAddress::OfSocket(FDescriptor, false);
}

void TFtpSocket::SetLowDelay() {
  const int on = 1;
  setsockopt(FDescriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

int TFtpSocket::KernelQueued() const {
  int queued = 0;
  return ioctl(FDescriptor, TIOCOUTQ, &queued) == 0 ? queued : 0;
}

void TFtpSocket::Write(const char* data, size_t size) {
  // Nothing here waits or limits the buffer, so a caller faster than the network must use
  // WaitForBytesWritten to keep it small. Bytes written before the connection is up stay kept,
  // because Send refuses to run until then.
  FOutput.append(data, size);
  if (BytesToWrite() >= kFlushAt) Send();
}

void TFtpSocket::Flush() {
  if (BytesToWrite() > 0) Send();
}

bool TFtpSocket::Send() {
  if (FState != TState::Connected) return false;
  // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise SIGPIPE, which
  // by default ends the process.
  const ssize_t sent =
      send(FDescriptor, FOutput.data() + FOutputSent, BytesToWrite(), MSG_NOSIGNAL | MSG_DONTWAIT);
  if (sent < 0) {
    // These three errors mean only "not now": the bytes stay kept and the connection stays up.
    if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) Lose(errno);
    return false;
  }
  // Sent bytes are skipped by an offset, not erased. Of 100 bytes with 60 taken, the next send
  // starts at 60 with 40 left; the buffer is emptied once all have gone.
  FOutputSent += size_t(sent);
  if (FOutputSent == FOutput.size()) {
    FOutput.clear();
    FOutputSent = 0;
  }
  return sent > 0;
}

bool TFtpSocket::WaitForBytesWritten(int ms) {
  if (BytesToWrite() == 0 || FState != TState::Connected) return false;
  // Trying first saves the poll whenever the system has room. The state is tested again afterwards
  // because that attempt may have lost the connection.
  if (Send()) return true;
  return FState == TState::Connected && Ready(FDescriptor, POLLOUT, ms) && Send();
}

std::string TFtpSocket::Read(size_t max) {
  const size_t n = std::min(max, BytesAvailable());
  // The copy must be made before the buffer is cleared below.
  std::string bytes = FInput.substr(FInputRead, n);
  FInputRead += n;
  if (FInputRead == FInput.size()) {
    FInput.clear();
    FInputRead = 0;
  }
  return bytes;
}

bool TFtpSocket::Receive() {
  char chunk[kReceiveChunk];
  const ssize_t n = recv(FDescriptor, chunk, sizeof chunk, MSG_DONTWAIT);
  if (n > 0) FInput.append(chunk, size_t(n));
  // Zero bytes mean the peer has finished sending. Recording error 0 keeps Failed() false for this
  // end.
  if (n == 0) Lose(0);
  if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) Lose(errno);
  return n > 0;
}

bool TFtpSocket::WaitForReadyRead(int ms) {
  if (FState != TState::Connected) return false;
  return Ready(FDescriptor, POLLIN, ms) && Receive();
}

// The input buffer is left alone, so bytes that arrived before the end can still be read.
void TFtpSocket::Lose(int error) {
  FError = error;
  FState = TState::Unconnected;
}

void TFtpSocket::Close() {
  if (FDescriptor >= 0) ::close(FDescriptor);
  // The -1 makes a second Close harmless, such as the destructor's after an explicit one. FError
  // is kept, so the failure reason outlives the descriptor.
  FDescriptor = -1;
  // The remembered peer belongs to the old connection; a new one must ask again.
  FPeer = {};
  FState = TState::Unconnected;
  FOutput.clear();
  FOutputSent = 0;
}

TFtpListener::~TFtpListener() {
  if (FDescriptor >= 0) ::close(FDescriptor);
}

bool TFtpListener::Listen(const TSocketAddress& address) {
  FDescriptor = socket(address.Family(), SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  sockaddr_storage name;
  const socklen_t size = address.WithPort(0, name);
  if (FDescriptor < 0 || bind(FDescriptor, reinterpret_cast<sockaddr*>(&name), size) != 0 ||
      listen(FDescriptor, 1) != 0) {
    FError = errno;
    return false;
  }
  // Port 0 let the system choose, so the real port has to be read back from the bound socket.
  socklen_t bound = sizeof name;
  getsockname(FDescriptor, reinterpret_cast<sockaddr*>(&name), &bound);
  FPort = ntohs(name.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&name)->sin6_port
                                           : reinterpret_cast<sockaddr_in*>(&name)->sin_port);
  return true;
}

QString TFtpListener::ErrorString() const { return ErrorText(FError); }

std::unique_ptr<TFtpSocket> TFtpListener::WaitForConnection(int ms, const TSocketAddress& host) {
  if (!Ready(FDescriptor, POLLIN, ms)) return nullptr;
  sockaddr_storage peer{};
  socklen_t size = sizeof peer;
  const int accepted =
      accept4(FDescriptor, reinterpret_cast<sockaddr*>(&peer), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
  // The pending connection may have vanished since the poll; the non-blocking listener then fails
  // here and does not hang.
  if (accepted < 0) return nullptr;
  // Ports are left out of the comparison. Null stands alike for a timeout, a failed accept and a
  // connection from another host.
  if (!TSocketAddress(reinterpret_cast<sockaddr*>(&peer), size).SameHost(host)) {
    ::close(accepted);
    return nullptr;
  }
  return std::unique_ptr<TFtpSocket>(new TFtpSocket(accepted));
}
