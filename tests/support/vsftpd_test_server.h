#pragma once
// Debian's vsftpd as a loopback FTP server of the tests: run as the test's own user (root or
// not) from a config file of its own, on a free port. Log-in is anonymous ("anonymous", any
// password) with every write right in a fresh temporary home; any other user gets a 530. There
// is no chroot: the server names the home by its full path. The port lies below 32000, so the
// FTP settings dialog can take it. The server and its sessions are stopped by their process
// group when the object is destroyed.
#include <QProcess>
#include <QTemporaryDir>
#include <string>

namespace testenv {

class VsftpdTestServer {
 public:
  // extraConfig: more lines of vsftpd.conf ("anon_max_rate=...\n", "deny_file=...\n").
  explicit VsftpdTestServer(const std::string& extraConfig = "");
  ~VsftpdTestServer();
  VsftpdTestServer(const VsftpdTestServer&) = delete;
  VsftpdTestServer& operator=(const VsftpdTestServer&) = delete;

  bool Started() const { return FPort > 0; }
  int Port() const { return FPort; }
  // The home folder (native path), also the folder the server starts a session in.
  std::string Home() const;
  // The server's output when it did not start.
  std::string Log() const;
  // Kills the server and its sessions at once, as a crash would.
  void Kill() { Stop(); }
  // Stops the server and its sessions without ending them, as a hung host would (until the
  // object is destroyed).
  void Freeze();

  static constexpr const char* kUser = "anonymous";
  static constexpr const char* kPassword = "test@";

 private:
  bool Start(int port);
  void Stop();

  std::string FExtraConfig;
  QTemporaryDir FDir;
  QProcess FProcess;
  int FPort = 0;
};

}  // namespace testenv
