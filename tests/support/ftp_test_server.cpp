/*
 * Starts the Python server script as a child process and learns its port from the first line it
 * prints. When anything on that way fails, FPort stays 0, which Started() reports. The free
 * functions read files and modes straight from the disk, so a test can compare them with what went
 * through the server.
 */
#include "tests/support/ftp_test_server.h"

#include <sys/stat.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace testenv {

namespace {
constexpr int kStartTimeoutMs = 30000;
}

// FHome may be built from FDir.path(), so FDir has to be declared before it.
FtpTestServer::FtpTestServer(const std::vector<std::string>& options, const std::string& home)
    : FHome(home.empty() ? (FDir.path() + "/home").toStdString() : home) {
  QDir().mkpath(QString::fromStdString(FHome));
  QStringList args{"-W", "ignore", BP_FTP_SERVER_SCRIPT, "--home", QString::fromStdString(Home())};
  for (const std::string& option : options) {
    args << QString::fromStdString(option);
    if (option == "--record") args << QString::fromStdString(RecordFile());
  }
  FProcess.setProcessChannelMode(QProcess::SeparateChannels);
  // Standard error goes to a file so that its text can't mix with the port line or fill an unread
  // pipe.
  FProcess.setStandardErrorFile(FDir.path() + "/server.log");
  FProcess.start("/usr/bin/python3", args);
  if (!FProcess.waitForStarted(kStartTimeoutMs)) return;
  QByteArray out;
  QElapsedTimer timer;
  timer.start();
  while (!out.contains('\n') && timer.elapsed() < kStartTimeoutMs &&
         FProcess.state() == QProcess::Running) {
    FProcess.waitForReadyRead(100);
    out += FProcess.readAllStandardOutput();
  }
  // The line "PORT 2121" gives 2121; text that is no number gives 0, the same as not started.
  if (out.startsWith("PORT ")) FPort = out.mid(5).trimmed().toInt();
}

FtpTestServer::~FtpTestServer() {
  if (FProcess.state() != QProcess::NotRunning) {
    FProcess.kill();
    // Waits for the process to end before the members are destroyed, as FDir then removes the
    // folder it works in.
    FProcess.waitForFinished(3000);
  }
}

std::string FtpTestServer::Home() const { return FHome; }
std::string FtpTestServer::RecordFile() const {
  return (FDir.path() + "/record.log").toStdString();
}

std::vector<std::string> FtpTestServer::RecordedLines() const {
  QFile file(QString::fromStdString(RecordFile()));
  std::vector<std::string> lines;
  if (!file.open(QIODevice::ReadOnly)) return lines;
  for (const QByteArray& line : file.readAll().split('\n'))
    if (!line.isEmpty()) lines.push_back(line.toStdString());
  return lines;
}

std::map<std::string, std::string> FileTree(const std::string& nativeFolder) {
  std::map<std::string, std::string> tree;
  namespace fs = std::filesystem;
  std::error_code error;
  // A folder that can't be opened gives an empty tree, and an error on the way ends the walk with
  // the files found so far.
  for (fs::recursive_directory_iterator it(nativeFolder, error), end; !error && it != end;
       it.increment(error)) {
    if (!it->is_regular_file()) continue;
    std::ifstream file(it->path(), std::ios::binary);
    tree[it->path().lexically_relative(nativeFolder).native()] =
        std::string(std::istreambuf_iterator<char>(file), {});
  }
  return tree;
}

int FileMode(const std::string& nativeFile) {
  struct stat info {};
  // Only the nine permission bits are kept; -1 means stat failed and can't be mistaken for a mode.
  return stat(nativeFile.c_str(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

}  // namespace testenv
