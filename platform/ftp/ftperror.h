#pragma once
// The FTP client's one exception. Kind tells a negative server reply (the connection stays usable)
// from the failures that end the connection.
#include <stdexcept>
#include <string>

class EFtpError : public std::runtime_error {
 public:
  enum class TKind { Reply, Connection, Timeout, Aborted, Protocol, Argument, LocalFile };
  EFtpError(TKind kind, const std::string& message, int code = 0)
      : std::runtime_error(message), Kind(kind), Code(code) {}
  TKind Kind;
  int Code;  // the reply code for TKind::Reply; the errno value of a failed local write
};
