#pragma once
// The loopback FTP server of the tests and benchmarks (ftp_server.py under the Debian Python):
// started on a free port with a temporary home, stopped by its process id when destroyed.
#include <QProcess>
#include <QTemporaryDir>
#include <map>
#include <string>
#include <vector>

namespace testenv {

class FtpTestServer {
 public:
  // Options of ftp_server.py ("--refuse-mkd", "--slow", "0.2", ...). Started() tells whether
  // the server came up within half a minute. The home folder is a new temporary one unless
  // given (a native path), so that a second server can serve the first one's files.
  explicit FtpTestServer(const std::vector<std::string>& options = {},
                         const std::string& home = "");
  ~FtpTestServer();
  FtpTestServer(const FtpTestServer&) = delete;
  FtpTestServer& operator=(const FtpTestServer&) = delete;

  bool Started() const { return FPort > 0; }
  int Port() const { return FPort; }
  // The server's home folder (native path).
  std::string Home() const;
  // The recording proxy's log file (native path), for the "--record" option (which the
  // fixture completes with this path).
  std::string RecordFile() const;
  // Lines the recording proxy wrote down.
  std::vector<std::string> RecordedLines() const;

 private:
  QTemporaryDir FDir;
  std::string FHome;
  QProcess FProcess;
  int FPort = 0;
};

// Every file below a native folder: relative path ("/" separated, the disk's bytes, UTF-8 or
// not) -> bytes.
std::map<std::string, std::string> FileTree(const std::string& nativeFolder);
// Permission bits (as 0644) of a native file.
int FileMode(const std::string& nativeFile);

}  // namespace testenv
