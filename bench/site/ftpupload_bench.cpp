// Uploads to Debian's vsftpd on loopback, beside Python's ftplib (one connection, folders made as
// needed) and, for the big file, curl (one process, one connection, --ftp-create-dirs) doing the
// same in the same run, in turns: 2,000 small files in 20 folders, and one 200 MB file. Goals: the
// small files within the time of ftplib publishing them as we do, under temporary names renamed
// over the real ones (plain ftplib shown beside it; curl stalls on some data connections and is
// no fair reference there), the big file within 1.1 times a reference's time.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/benchsupport.h"
#include "platform/files/files.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/sysuser.h"
#include "site/ftp/ftpwork.h"
#include "tests/support/vsftpd_test_server.h"

namespace {

constexpr int kFolders = 20;
constexpr int kSmallFiles = 2000;
constexpr qint64 kBigFile = 200LL << 20;

void UsePassiveFtp() {
  static TSysUser user;
  user.FTPpassive = true;
  Program().SysUser = &user;
}

struct TBenchSite {
  QTemporaryDir dir;
  std::vector<std::unique_ptr<TUnit>> small;
  std::unique_ptr<TUnit> big;
};

std::unique_ptr<TUnit> MakeFile(const QString& root, const std::string& folder,
                                const std::string& name, const QByteArray& bytes) {
  QDir().mkpath(root + "/" + QString::fromStdString(folder));
  const QString path =
      root + "/" + QString::fromStdString(folder.empty() ? name : folder + "/" + name);
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(bytes);
  auto unit = std::make_unique<TUnit>();
  unit->Name = name;
  unit->Folder = folder;
  unit->FullPath = files::FromNative(path.toStdString());
  unit->UnitType.TypeId = 12;
  return unit;
}

// Made once, and removed with its folder when the program ends.
TBenchSite& Site() {
  static const std::unique_ptr<TBenchSite> site = [] {
    auto s = std::make_unique<TBenchSite>();
    const QString root = s->dir.path();
    for (int i = 0; i < kSmallFiles; ++i) {
      QByteArray bytes(512 + (i * 37) % 3584, char('a' + i % 26));
      s->small.push_back(MakeFile(root, "folder" + std::to_string(i % kFolders),
                                  "file" + std::to_string(i) + ".html", bytes));
    }
    QByteArray chunk(1 << 20, '\0');
    for (int i = 0; i < chunk.size(); ++i) chunk[i] = char((i * 7919) >> 5);
    QByteArray big;
    for (qint64 n = 0; n < kBigFile; n += chunk.size()) big += chunk;
    s->big = MakeFile(root, "", "big.bin", big);
    return s;
  }();
  return *site;
}

using testenv::VsftpdTestServer;

std::unique_ptr<VsftpdTestServer>& ServerHolder() {
  static auto* server = new std::unique_ptr<VsftpdTestServer>(new VsftpdTestServer);
  return *server;
}

VsftpdTestServer& Server() { return *ServerHolder(); }

void ClearServer() {
  QDir home(QString::fromStdString(Server().Home()));
  home.removeRecursively();
  QDir().mkpath(home.path());
}

void UploadOurs(const std::vector<TUnit*>& units) {
  TFTPWorkForm form;
  form.FInfo.FTPServer = "127.0.0.1";
  form.FInfo.FTPport = Server().Port();
  form.FInfo.FTPuser = VsftpdTestServer::kUser;
  form.FInfo.FTPpass = VsftpdTestServer::kPassword;
  form.FInfo.FTPbinary = true;
  TDecoration decoration;
  form.ConnectSite();
  for (TUnit* unit : units) {
    form.FFileName = unit->FullPath;
    form.UploadUnit(*unit, form.FInfo, decoration);
  }
  form.FinishFTPWork();
}

void UploadCurl(const std::vector<TUnit*>& units) {
  QTemporaryDir dir;
  QFile config(dir.path() + "/curl.cfg");
  config.open(QIODevice::WriteOnly);
  const std::string base = "ftp://127.0.0.1:" + std::to_string(Server().Port()) + "/";
  for (TUnit* unit : units) {
    const std::string remote = unit->Folder.empty() ? unit->Name : unit->Folder + "/" + unit->Name;
    config.write(("upload-file = \"" + files::ToNative(unit->FullPath) + "\"\nurl = \"" + base +
                  remote + "\"\n")
                     .c_str());
  }
  config.close();
  QProcess curl;
  curl.start("curl", {"-s", "-S", "--ftp-create-dirs", "-u",
                      QString(VsftpdTestServer::kUser) + ":" + VsftpdTestServer::kPassword, "-K",
                      config.fileName()});
  curl.waitForFinished(-1);
  if (curl.exitCode() != 0) throw std::runtime_error(curl.readAllStandardError().toStdString());
}

// ftplib's script: reads "remote folder, remote name, local path" lines from its input. With
// "renamed" it publishes as we do: each file under a temporary name, then renamed over the real
// one.
constexpr const char* kFtplibScript = R"(
import ftplib, sys
ftp = ftplib.FTP()
ftp.connect('127.0.0.1', int(sys.argv[1]))
ftp.login(sys.argv[2], sys.argv[3])
renamed = sys.argv[4] == 'renamed'
made = set()
for line in sys.stdin.read().splitlines():
    folder, name, path = line.split('\t')
    if folder and folder not in made:
        try:
            ftp.mkd(folder)
        except ftplib.error_perm:
            pass
        made.add(folder)
    place = folder + '/' if folder else ''
    with open(path, 'rb') as f:
        if renamed:
            ftp.storbinary('STOR ' + place + '.' + name + '.bpx-part', f)
            ftp.rename(place + '.' + name + '.bpx-part', place + name)
        else:
            ftp.storbinary('STOR ' + place + name, f)
ftp.quit()
)";

void RunFtplib(const std::vector<TUnit*>& units, const QString& mode) {
  QByteArray list;
  for (TUnit* unit : units)
    list += QByteArray::fromStdString(unit->Folder + "\t" + unit->Name + "\t" +
                                      files::ToNative(unit->FullPath) + "\n");
  QProcess python;
  python.start("/usr/bin/python3", {"-c", kFtplibScript, QString::number(Server().Port()),
                                    VsftpdTestServer::kUser, VsftpdTestServer::kPassword, mode});
  python.write(list);
  python.closeWriteChannel();
  python.waitForFinished(-1);
  if (python.exitCode() != 0) throw std::runtime_error(python.readAllStandardError().toStdString());
}

void UploadFtplib(const std::vector<TUnit*>& units) { RunFtplib(units, "direct"); }
void UploadFtplibRenamed(const std::vector<TUnit*>& units) { RunFtplib(units, "renamed"); }

std::vector<TUnit*> SmallUnits() {
  std::vector<TUnit*> units;
  for (auto& unit : Site().small) units.push_back(unit.get());
  return units;
}

// Rounds of each side: a round's time swings with the machine's load, so that one round must not
// decide the median.
constexpr int kSmallRounds = 9;
constexpr int kBigRounds = 9;

// One upload onto an emptied server; emptying it is not timed.
std::function<void()> Timed(void (*upload)(const std::vector<TUnit*>&),
                            const std::vector<TUnit*>& units) {
  return [upload, units] {
    ClearServer();
    bench::StartClock();
    upload(units);
  };
}

using TUpload = void (*)(const std::vector<TUnit*>&);

// A goal of 0: the row is shown for information.
void CompareUploads(const std::string& what, const std::vector<TUnit*>& units,
                    const std::vector<std::pair<const char*, TUpload>>& references, int rounds,
                    double goal) {
  for (const auto& [name, upload] : references) {
    const std::string row = what + ", beside " + name;
    const bench::TPair pair =
        bench::Compare(bench::RunWarm, rounds, Timed(UploadOurs, units), Timed(upload, units));
    if (goal > 0)
      bench::PrintCheckedMillisRow(row, pair, goal);
    else
      bench::PrintMillisRow(row + " (info)", pair);
  }
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  UsePassiveFtp();
  if (!Server().Started()) {
    std::fprintf(stderr, "vsftpd did not start: %s\n", Server().Log().c_str());
    return 1;
  }
  // The server is stopped before the application goes, so that no vsftpd outlives the run.
  struct TStopServer {
    ~TStopServer() { ServerHolder().reset(); }
  } stopServer;
  try {
    bench::PrintTitle("FTP upload to vsftpd on loopback",
                      "Python's ftplib, and curl for the big file, on the same server");
    CompareUploads("2,000 small files in 20 folders", SmallUnits(),
                   {{"ftplib, temporary names renamed", UploadFtplibRenamed}}, kSmallRounds, 1.0);
    // Plain stores: two commands a file fewer than a publish that never leaves a part under a
    // real name.
    CompareUploads("2,000 small files in 20 folders", SmallUnits(),
                   {{"plain ftplib", UploadFtplib}}, kSmallRounds, 0);
    CompareUploads("one 200 MB file", {Site().big.get()},
                   {{"curl", UploadCurl}, {"ftplib", UploadFtplib}}, kBigRounds, 1.1);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return bench::GoalsExitCode();
}
