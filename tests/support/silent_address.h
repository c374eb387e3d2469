#pragma once
// A host name whose first address never answers, on loopback only: the name gives 127.0.0.2,
// where a listener with a full accept queue drops every new connection's SYN (so a connection
// to it neither completes nor is refused), then 127.0.0.1, where the test's server listens on
// the same port.
#include <string>

namespace testenv {

class SilentFirstAddress {
 public:
  // The names stand for their addresses while the object lives, and any other name gets the
  // resolver's failure kUnknown (numeric addresses need no lookup); port: the server's, on
  // 127.0.0.1.
  explicit SilentFirstAddress(int port);
  ~SilentFirstAddress();
  SilentFirstAddress(const SilentFirstAddress&) = delete;
  SilentFirstAddress& operator=(const SilentFirstAddress&) = delete;

  // False when the silent listener could not be set up.
  bool Ready() const { return FReady; }
  static constexpr const char* kName = "twofold.test";
  static constexpr const char* kSilentName = "silent.test";  // 127.0.0.2 alone
  static constexpr const char* kUnknown = "Name or service not known";

 private:
  int FListener = -1;
  int FFiller = -1;  // the one connection the accept queue holds
  bool FReady = false;
};

}  // namespace testenv
