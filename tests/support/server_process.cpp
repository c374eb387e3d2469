/*
 * Finds a port, starts a server process on it and kills it with its descendants. StartServer makes
 * the child the leader of a new session and then polls the port; StopServer relies on that
 * leadership for its group kill and on SignalServerTree for sessions that left the group.
 */
#include "tests/support/server_process.h"

#include <signal.h>
#include <unistd.h>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testenv {

namespace {
constexpr int kStartTimeoutMs = 10000;
}

int FreePort() {
  for (int i = 0; i < 100; ++i) {
    // 20000 to 31999, below the range Linux by default hands to outgoing connections.
    const int port = 20000 + int(QRandomGenerator::global()->bounded(12000));
    QTcpServer probe;
    if (probe.listen(QHostAddress::LocalHost, quint16(port))) return port;
  }
  return 0;
}

bool StartServer(QProcess& process, const QString& program, const QStringList& arguments,
                 int port) {
  if (port <= 0) return false;
  // A group of its own, so that the sessions it forks end with it.
  process.setChildProcessModifier([] { setsid(); });
  process.start(program, arguments);
  if (!process.waitForStarted(kStartTimeoutMs)) return false;
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < kStartTimeoutMs && process.state() == QProcess::Running) {
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, quint16(port));
    // An open port is not enough: 220 is FTP's reply for a ready service.
    if (probe.waitForConnected(500) && probe.waitForReadyRead(2000) &&
        probe.readAll().startsWith("220"))
      return true;
    // Paces the retries, and returns early if the server exits, which ends the loop.
    process.waitForFinished(100);
  }
  return false;
}

void SignalServerTree(const QProcess& process, int signal) {
  // Without a process the id is 0, and kill(0) would signal the caller's own group.
  if (process.state() == QProcess::NotRunning) return;
  std::vector<pid_t> tree{pid_t(process.processId())};
  // Each pass over /proc adds the children of the processes found so far (bounded by depth).
  for (int depth = 0; depth < 4; ++depth) {
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator("/proc")) {
      const std::string name = entry.path().filename().string();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      std::ifstream stat(entry.path() / "stat");
      std::string line;
      std::getline(stat, line);
      // The program name stands in parentheses and may hold spaces or ")" itself, so the last one
      // counts: "42 (a) b) S 7" gives state S and parent 7.
      const size_t close = line.rfind(')');
      if (close == std::string::npos) continue;
      std::istringstream fields(line.substr(close + 2));
      char state = 0;
      pid_t parent = 0;
      fields >> state >> parent;
      const pid_t pid = pid_t(std::stol(name));
      if (std::find(tree.begin(), tree.end(), parent) != tree.end() &&
          std::find(tree.begin(), tree.end(), pid) == tree.end())
        tree.push_back(pid);
    }
  }
  for (pid_t pid : tree) kill(pid, signal);
}

void StopServer(QProcess& process) {
  const qint64 pid = process.processId();
  if (process.state() != QProcess::NotRunning && pid > 0) {
    // Before the group kill, because children of a dead parent get a new parent and could no
    // longer be found.
    SignalServerTree(process, SIGKILL);  // sessions too, even stopped ones
    kill(-pid_t(pid), SIGKILL);
    process.waitForFinished(3000);
  }
}

}  // namespace testenv
