/*
 * Builds a database with one virtual user through pure-pw and runs pure-ftpd on it, with the home
 * folder given to the unprivileged id the user is mapped to. Each step of the constructor depends
 * on the one before, and a failure returns early with no server started. Stopping comes before the
 * removal of the folder, which holds the files of the server.
 */
#include "tests/support/pureftpd_test_server.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QDir>

#include <filesystem>

#include "tests/support/server_process.h"

namespace testenv {

namespace {

constexpr int kTries = 5;  // a port found free may be taken before the server binds it
constexpr uid_t kNobody = 65534;

}  // namespace

PureFtpdTestServer::PureFtpdTestServer(const std::vector<std::string>& options) {
  // Giving the home away below needs root; for other users the object stays without a server.
  if (getuid() != 0) return;
  const std::string home = Home();
  QDir().mkpath(QString::fromStdString(home));
  chmod(FDir.path().toStdString().c_str(), 0755);  // the user reaches its home through it
  if (chown(home.c_str(), kNobody, kNobody) != 0) return;
  QProcess pw;
  pw.start("pure-pw", {"useradd", kUser, "-u", QString::number(kNobody), "-g",
                       QString::number(kNobody), "-d", QString::fromStdString(home), "-f",
                       FDir.path() + "/passwd", "-m", "-F", FDir.path() + "/users.pdb"});
  // pure-pw asks for the password and then for its repetition, so it is sent twice, each with a
  // newline.
  pw.write((std::string(kPassword) + "\n" + kPassword + "\n").c_str());
  pw.closeWriteChannel();
  if (!pw.waitForFinished(10000) || pw.exitCode() != 0) return;
  // Stop() after a failed try frees the process object for the next port.
  for (int i = 0; i < kTries && !Started(); ++i)
    if (!Start(FreePort(), options)) Stop();
}

PureFtpdTestServer::~PureFtpdTestServer() {
  Stop();
  // Errors are ignored, since a destructor must not throw.
  std::error_code error;
  std::filesystem::remove_all(FDir.path().toStdString(), error);
}

std::string PureFtpdTestServer::Home() const { return (FDir.path() + "/home").toStdString(); }

void PureFtpdTestServer::MakeReadOnlyFolder(const std::string& name) const {
  const std::string path = Home() + "/" + name;
  mkdir(path.c_str(), 0555);
  // mkdir is subject to the umask, which under 077 would leave 0500, and does nothing to a folder
  // already there; the chmod gives 0555 in both cases.
  chmod(path.c_str(), 0555);
}

bool PureFtpdTestServer::Start(int port, const std::vector<std::string>& options) {
  if (port <= 0) return false;
  // Virtual users only, no name look-ups, IPv4, on loopback.
  QStringList arguments{"-S", "127.0.0.1," + QString::number(port),
                        "-l", "puredb:" + FDir.path() + "/users.pdb",
                        "-E", "-H", "-4"};
  // The caller's options follow the fixed ones on the command line.
  for (const std::string& option : options) arguments << QString::fromStdString(option);
  FProcess.setProcessChannelMode(QProcess::MergedChannels);
  FProcess.setStandardOutputFile(FDir.path() + "/server.log");
  if (!StartServer(FProcess, "/usr/sbin/pure-ftpd", arguments, port)) return false;
  // Set only after a successful start, and cleared again by Stop().
  FPort = port;
  return true;
}

void PureFtpdTestServer::Stop() {
  StopServer(FProcess);
  FPort = 0;
}

}  // namespace testenv
