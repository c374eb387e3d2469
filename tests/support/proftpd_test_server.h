#pragma once
// proftpd as a loopback FTP server of the tests: run in the foreground as the test's own user
// (root or not) from a config file of its own, on a free port, with one user of its own file
// (name and password as given, UTF-8 bytes; home a fresh temporary folder, no chroot). Every
// command is written down with its argument and reply code (Commands). The binary is Debian's,
// installed or unpacked by tools/install-deps (the package conflicts with vsftpd). The server and
// its sessions are stopped by their process group when the object is destroyed.
#include <QProcess>
#include <QTemporaryDir>
#include <string>
#include <vector>

namespace testenv {

// The extra configuration of a server set up for Windows-1251 clients: names are UTF-8 on its
// disk and Windows-1251 on the wire, unless a client sends "OPTS UTF8 ON" (UTF8 is in its FEAT).
inline constexpr const char* kProftpdForWindows1251 = "UseEncoding UTF-8 CP1251\n";

class ProftpdTestServer {
 public:
  // extraConfig: more lines of proftpd.conf ("<Limit RNTO>\nDenyAll\n</Limit>\n", ...).
  ProftpdTestServer(const std::string& user, const std::string& password,
                    const std::string& extraConfig = "");
  ~ProftpdTestServer();
  ProftpdTestServer(const ProftpdTestServer&) = delete;
  ProftpdTestServer& operator=(const ProftpdTestServer&) = delete;

  bool Started() const { return FPort > 0; }
  int Port() const { return FPort; }
  // The home folder (native path), also the folder the server starts a session in.
  std::string Home() const;
  // The server's log, or why it could not start.
  std::string Log() const;
  // "COMMAND argument code" for each command of every session so far ("DELE a.html 250").
  std::vector<std::string> Commands() const;
  // How many log-ins were tried (PASS commands) in every session so far.
  size_t LogInTries() const;

 private:
  bool Start(const std::string& program, int port);

  std::string FUser, FPassword, FExtraConfig;
  QTemporaryDir FDir;
  QProcess FProcess;
  std::string FProblem;
  int FPort = 0;
};

}  // namespace testenv
