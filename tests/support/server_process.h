#pragma once
// What the loopback FTP server fixtures share: a free port, a server started in a process group
// of its own and waited for until it greets, and its end with all its sessions.
#include <QProcess>
#include <QStringList>

namespace testenv {

// A free loopback port below 32000 (0 when none).
int FreePort();
// Starts program in a process group of its own and waits until port greets with "220"; false
// when it did not within a few seconds.
bool StartServer(QProcess& process, const QString& program, const QStringList& arguments, int port);
// Sends signal to a server started by StartServer and to every process it forked (servers may
// put their sessions in sessions of their own).
void SignalServerTree(const QProcess& process, int signal);
// Kills the process group of a server started by StartServer.
void StopServer(QProcess& process);

}  // namespace testenv
