#pragma once
// Debian's pure-ftpd as a loopback FTP server of the tests, on a free port, from a temporary
// folder. It runs only as root: its one (virtual) user, kUser with kPassword, works as the
// unprivileged user "nobody" in the home folder, so that folder rights are obeyed as on a web
// host. Options are pure-ftpd's own ("--norename", ...). Stopped by its process group when
// the object is destroyed.
#include <QProcess>
#include <QTemporaryDir>
#include <string>
#include <vector>

namespace testenv {

class PureFtpdTestServer {
 public:
  explicit PureFtpdTestServer(const std::vector<std::string>& options = {});
  ~PureFtpdTestServer();
  PureFtpdTestServer(const PureFtpdTestServer&) = delete;
  PureFtpdTestServer& operator=(const PureFtpdTestServer&) = delete;

  // False when not run as root, or when the server did not come up.
  bool Started() const { return FPort > 0; }
  int Port() const { return FPort; }
  // The home folder (native path), where a session starts (the server names it "/").
  std::string Home() const;
  // A folder of the home that the user may read but not write into.
  void MakeReadOnlyFolder(const std::string& name) const;

  static constexpr const char* kUser = "tester";
  static constexpr const char* kPassword = "secret";

 private:
  bool Start(int port, const std::vector<std::string>& options);
  void Stop();

  QTemporaryDir FDir;
  QProcess FProcess;
  int FPort = 0;
};

}  // namespace testenv
