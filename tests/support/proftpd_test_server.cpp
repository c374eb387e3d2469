/*
 * Writes a user file, a group file and a configuration into the temporary folder, starts the
 * server on them and reads its logs back from there. The constructor tries several free ports, and
 * a port is recorded only once the server has started on it, which is what Started() reports. The
 * log readers open their files anew at each call, so they show what has been written up to then.
 */
#include "tests/support/proftpd_test_server.h"

#include <algorithm>

#include <crypt.h>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "tests/support/server_process.h"

namespace testenv {

namespace {

constexpr int kTries = 5;  // a port found free may be taken before the server binds it

// The installed binary, else the one tools/install-deps unpacked.
std::string Program() {
  for (const char* path :
       {"/usr/sbin/proftpd", "/usr/local/lib/bpx4-test-servers/proftpd/usr/sbin/proftpd"})
    if (QFileInfo(path).isExecutable()) return path;
  return "";
}

std::string UserName() {
  const passwd* entry = getpwuid(getuid());
  return entry ? entry->pw_name : "root";
}

// The fallback serves an id with no entry in the system's database, as can happen in a container.
std::string GroupName() {
  const group* entry = getgrgid(getgid());
  return entry ? entry->gr_name : "root";
}

// True only when the byte count written is the full one; truncation lets a further try replace the
// files of the try before.
bool WriteText(const QString& path, const std::string& text) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
         file.write(text.c_str(), qint64(text.size())) == qint64(text.size());
}

}  // namespace

ProftpdTestServer::ProftpdTestServer(const std::string& user, const std::string& password,
                                     const std::string& extraConfig)
    : FUser(user), FPassword(password), FExtraConfig(extraConfig) {
  QDir().mkpath(FDir.path() + "/home");
  const std::string program = Program();
  if (program.empty()) {
    FProblem = "proftpd is not there: run tools/install-deps";
    return;
  }
  // A failed try is stopped before the next one, as the same process object is started again. When
  // every try fails, the port stays 0 and Log() has only what the server itself wrote.
  for (int i = 0; i < kTries && !Started(); ++i)
    if (!Start(program, FreePort())) StopServer(FProcess);
}

ProftpdTestServer::~ProftpdTestServer() { StopServer(FProcess); }

std::string ProftpdTestServer::Home() const { return (FDir.path() + "/home").toStdString(); }

// The problem text is empty unless the program was not found, and a missing log file adds nothing
// to it.
std::string ProftpdTestServer::Log() const {
  QFile log(FDir.path() + "/server.log");
  return FProblem + (log.open(QIODevice::ReadOnly) ? log.readAll().toStdString() : "");
}

std::vector<std::string> ProftpdTestServer::Commands() const {
  std::vector<std::string> lines;
  QFile log(FDir.path() + "/commands.log");
  if (!log.open(QIODevice::ReadOnly)) return lines;
  // The log ends in a newline, so the split leaves an empty last piece, which is skipped.
  for (const QByteArray& line : log.readAll().split('\n'))
    if (!line.isEmpty()) lines.push_back(line.toStdString());
  return lines;
}

size_t ProftpdTestServer::LogInTries() const {
  const std::vector<std::string> commands = Commands();
  // The blank in the prefix keeps a longer command word that begins with PASS from being counted.
  return size_t(std::count_if(commands.begin(), commands.end(),
                              [](const std::string& line) { return line.starts_with("PASS "); }));
}

bool ProftpdTestServer::Start(const std::string& program, int port) {
  if (port <= 0) return false;
  const std::string dir = FDir.path().toStdString();
  // The "$1$" prefix selects the MD5 scheme of crypt, and the fixed salt gives the same hash for
  // the same password. The result lies in a buffer of the library that the next call overwrites,
  // so it is copied into the user line below.
  const char* hash = crypt(FPassword.c_str(), "$1$bpxtests$");
  if (!hash) return false;
  // The server's own user file: the sessions run as the test's user.
  const std::string passwd = FUser + ":" + hash + ":" + std::to_string(getuid()) + ":" +
                             std::to_string(getgid()) + "::" + Home() + ":/bin/sh\n";
  // Gives the session's group id a name, with no members listed.
  const std::string groups = GroupName() + ":x:" + std::to_string(getgid()) + ":\n";
  // All files the server writes are directed into the temporary folder, so it can run without
  // root. The command format yields lines such as "DELE a.html 250", which Commands() and
  // LogInTries() rely on. The extra configuration comes last, on a line of its own, so it may hold
  // several directives or be empty.
  const std::string config =
      "ServerType standalone\nDefaultAddress 127.0.0.1\nUseIPv6 off\nPort " + std::to_string(port) +
      "\nUser " + UserName() + "\nGroup " + GroupName() + "\nPidFile " + dir +
      "/proftpd.pid\nScoreboardFile " + dir +
      "/scoreboard\nDelayTable none\nDelayEngine off\nWtmpLog off\nUseReverseDNS off\n"
      "TransferLog none\nSystemLog " +
      dir + "/server.log\nAuthOrder mod_auth_file.c\nAuthUserFile " + dir +
      "/passwd\nAuthGroupFile " + dir +
      "/group\nRequireValidShell off\nRootLogin on\nAllowOverwrite on\nUmask 022\n"
      "LogFormat commands \"%m %J %s\"\nExtendedLog " +
      dir + "/commands.log ALL commands\n" + FExtraConfig;
  if (!WriteText(FDir.path() + "/passwd", passwd) || !WriteText(FDir.path() + "/group", groups) ||
      !WriteText(FDir.path() + "/proftpd.conf", config))
    return false;
  // The user file must not be readable by others.
  QFile::setPermissions(FDir.path() + "/passwd", QFile::ReadOwner | QFile::WriteOwner);
  QFile::setPermissions(FDir.path() + "/group", QFile::ReadOwner | QFile::WriteOwner);
  // Both output streams go to a file of their own, apart from the server.log that Log() reads.
  FProcess.setProcessChannelMode(QProcess::MergedChannels);
  FProcess.setStandardOutputFile(FDir.path() + "/output.log");
  // The server stays in the foreground, so the process object keeps hold of the server itself and
  // can stop it.
  if (!StartServer(FProcess, QString::fromStdString(program),
                   {"--nodaemon", "--config", FDir.path() + "/proftpd.conf"}, port))
    return false;
  FPort = port;
  return true;
}

}  // namespace testenv
