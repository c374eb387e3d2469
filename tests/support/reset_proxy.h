#pragma once
// A proxy between the FTP client and a loopback FTP server that resets every data connection once
// some bytes of the server's have gone through (reset_proxy.py under the Debian Python), as a
// network that drops a connection does; the server itself sees the whole transfer. Stopped by its
// process group when destroyed.
#include <QProcess>

namespace testenv {

class ResetProxy {
 public:
  ResetProxy(int serverPort, qint64 resetAfter);
  ~ResetProxy();
  ResetProxy(const ResetProxy&) = delete;
  ResetProxy& operator=(const ResetProxy&) = delete;

  // The proxy answered with the server's greeting on its port.
  bool Started() const { return FPort > 0; }
  int Port() const { return FPort; }

 private:
  QProcess FProcess;
  int FPort = 0;
};

}  // namespace testenv
