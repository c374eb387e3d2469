#pragma once
// A TCP connection of the FTP client on a non-blocking descriptor, with the few calls the client
// makes of it. Every wait is one poll of at most the time given, so that the client checks for an
// abort and keeps events flowing between waits; a command or a chunk costs a system call or two
// and no round of an event loop. Bytes the system does not take at once are kept and sent by the
// next flush or wait. One thread at a time.
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "platform/ftp/socketaddress.h"

class TFtpSocket {
 public:
  enum class TState { Unconnected, Connecting, Connected };

  TFtpSocket() = default;
  ~TFtpSocket();
  TFtpSocket(const TFtpSocket&) = delete;
  TFtpSocket& operator=(const TFtpSocket&) = delete;

  // Starts connecting: the state is Connecting, or Unconnected with the reason.
  void ConnectToHost(const TSocketAddress& address, quint16 port);
  // Waits up to ms for the connection; true once connected.
  bool WaitForConnected(int ms);
  // Waits up to ms for any of the sockets still connecting: the first connected one, or null.
  // A socket whose attempt failed meanwhile is Unconnected with the reason.
  static TFtpSocket* WaitForFirstConnected(const std::vector<TFtpSocket*>& sockets, int ms);
  TState State() const { return FState; }
  // The connection was ended by a failure (a reset, a network error), not by the peer's end.
  bool Failed() const { return FState == TState::Unconnected && FError != 0; }
  // The system's words for the failure that ended the connection.
  QString ErrorString() const;
  TSocketAddress PeerAddress() const;  // asked of the system once
  TSocketAddress LocalAddress() const;
  void SetLowDelay();
  // Bytes the system holds unsent or unacknowledged.
  int KernelQueued() const;

  // Keeps the bytes; they go once 64 KB are kept, or on Flush or a wait.
  void Write(const char* data, size_t size);
  // Sends what the system takes of the kept bytes now.
  void Flush();
  size_t BytesToWrite() const { return FOutput.size() - FOutputSent; }
  // Waits up to ms to send kept bytes; true when some went.
  bool WaitForBytesWritten(int ms);

  size_t BytesAvailable() const { return FInput.size() - FInputRead; }
  // Up to max received bytes, taken out.
  std::string Read(size_t max);
  // Waits up to ms for bytes; true when some arrived. The peer's end makes it Unconnected.
  bool WaitForReadyRead(int ms);

  // Closes; bytes still kept are dropped.
  void Close();

 private:
  friend class TFtpListener;
  explicit TFtpSocket(int descriptor);  // an accepted connection

  // After a poll told of the connecting descriptor: Connected, or Unconnected with the reason.
  void FinishConnecting();
  bool Receive();
  bool Send();
  void Lose(int error);  // Unconnected, for the reason

  int FDescriptor = -1;
  TState FState = TState::Unconnected;
  int FError = 0;
  mutable TSocketAddress FPeer;
  std::string FOutput;
  size_t FOutputSent = 0;
  std::string FInput;
  size_t FInputRead = 0;
};

// A listening socket for a data connection that the server opens (active mode).
class TFtpListener {
 public:
  TFtpListener() = default;
  ~TFtpListener();
  TFtpListener(const TFtpListener&) = delete;
  TFtpListener& operator=(const TFtpListener&) = delete;

  // Listens on the address, on a port the system picks.
  bool Listen(const TSocketAddress& address);
  quint16 Port() const { return FPort; }
  QString ErrorString() const;
  // Waits up to ms for a connection from the host; the connection, or null. A connection from
  // any other address is closed at once.
  std::unique_ptr<TFtpSocket> WaitForConnection(int ms, const TSocketAddress& host);

 private:
  int FDescriptor = -1;
  quint16 FPort = 0;
  int FError = 0;
};
