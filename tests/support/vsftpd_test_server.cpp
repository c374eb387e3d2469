#include "tests/support/vsftpd_test_server.h"

#include <pwd.h>
#include <signal.h>
#include <unistd.h>
#include <QDir>
#include <QFile>

#include <filesystem>
#include <fstream>

#include "tests/support/server_process.h"

namespace testenv {

namespace {

constexpr int kTries = 5;  // a port found free may be taken before the server binds it

// The ports for passive data connections, below the range the system gives out for outgoing
// ones: a run of thousands of transfers leaves that range full of closed connections waiting out
// their time, which the server's passive port must not hit (it gives up after a few tries).
std::string PassivePorts() {
  std::ifstream range("/proc/sys/net/ipv4/ip_local_port_range");
  int first = 0;
  if (!(range >> first) || first <= 2048) return "";
  return "pasv_min_port=1024\npasv_max_port=" + std::to_string(first - 1) + "\n";
}

std::string UserName() {
  const passwd* entry = getpwuid(getuid());
  return entry ? entry->pw_name : "root";
}

}  // namespace

VsftpdTestServer::VsftpdTestServer(const std::string& extraConfig) : FExtraConfig(extraConfig) {
  QDir().mkpath(FDir.path() + "/home");
  QDir().mkpath(FDir.path() + "/empty");
  for (int i = 0; i < kTries && !Started(); ++i)
    if (!Start(FreePort())) Stop();
}

VsftpdTestServer::~VsftpdTestServer() {
  Stop();
  std::error_code error;  // by bytes: QTemporaryDir skips names that are not UTF-8
  std::filesystem::remove_all(FDir.path().toStdString(), error);
}

std::string VsftpdTestServer::Home() const { return (FDir.path() + "/home").toStdString(); }

std::string VsftpdTestServer::Log() const {
  QFile log(FDir.path() + "/server.log");
  return log.open(QIODevice::ReadOnly) ? log.readAll().toStdString() : "";
}

bool VsftpdTestServer::Start(int port) {
  if (port <= 0) return false;
  const QString config = FDir.path() + "/vsftpd.conf";
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  // run_as_launching_user: no root needed, no chroot, the sessions run as the test's user.
  const std::string text =
      "listen=YES\nlisten_ipv6=NO\nlisten_address=127.0.0.1\nlisten_port=" + std::to_string(port) +
      "\nbackground=NO\nrun_as_launching_user=YES\nftp_username=" + UserName() +
      "\nseccomp_sandbox=NO\nisolate=NO\nisolate_network=NO\n"
      "secure_chroot_dir=" +
      FDir.path().toStdString() +
      "/empty\n"
      "anonymous_enable=YES\nlocal_enable=NO\nno_anon_password=YES\nanon_root=" +
      Home() +
      "\nwrite_enable=YES\nanon_upload_enable=YES\nanon_mkdir_write_enable=YES\n"
      "anon_other_write_enable=YES\nanon_world_readable_only=NO\nanon_umask=022\n"
      "connect_from_port_20=NO\nxferlog_enable=NO\nsyslog_enable=NO\n"
      "idle_session_timeout=120\ndata_connection_timeout=60\n" +
      PassivePorts() + FExtraConfig;
  file.write(text.c_str());
  file.close();
  FProcess.setProcessChannelMode(QProcess::MergedChannels);
  FProcess.setStandardOutputFile(FDir.path() + "/server.log");
  if (!StartServer(FProcess, "/usr/sbin/vsftpd", {config}, port)) return false;
  FPort = port;
  return true;
}

void VsftpdTestServer::Freeze() { SignalServerTree(FProcess, SIGSTOP); }

void VsftpdTestServer::Stop() {
  StopServer(FProcess);
  FPort = 0;
}

}  // namespace testenv
