#include "tests/support/server_process.h"

#include <signal.h>
#include <unistd.h>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>

namespace testenv {

namespace {
constexpr int kStartTimeoutMs = 10000;
}

int FreePort() {
  for (int i = 0; i < 100; ++i) {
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
    if (probe.waitForConnected(500) && probe.waitForReadyRead(2000) &&
        probe.readAll().startsWith("220"))
      return true;
    process.waitForFinished(100);
  }
  return false;
}

void StopServer(QProcess& process) {
  const qint64 pid = process.processId();
  if (process.state() != QProcess::NotRunning && pid > 0) {
    kill(-pid_t(pid), SIGKILL);
    process.waitForFinished(3000);
  }
}

}  // namespace testenv
