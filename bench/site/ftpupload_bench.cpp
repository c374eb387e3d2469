// Uploads to the loopback test server, beside curl doing the same in the same run (one curl
// process, one connection, --ftp-create-dirs): 2,000 small files in 20 folders, and one 200 MB
// file. Each case runs five times; compare the medians (targets: the big file within 1.1x of
// curl's time, the small files within 2x).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/sysuser.h"
#include "site/ftp/ftpwork.h"
#include "tests/support/ftp_test_server.h"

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
  const QString path = root + "/" + QString::fromStdString(folder.empty() ? name : folder + "/" + name);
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

TBenchSite& Site() {
  static TBenchSite* site = [] {
    auto* s = new TBenchSite;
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

testenv::FtpTestServer& Server() {
  static testenv::FtpTestServer* server = new testenv::FtpTestServer;
  return *server;
}

void ClearServer() {
  QDir home(QString::fromStdString(Server().Home()));
  home.removeRecursively();
  QDir().mkpath(home.path());
}

void UploadOurs(const std::vector<TUnit*>& units) {
  TFTPWorkForm form;
  form.FInfo.FTPServer = "127.0.0.1";
  form.FInfo.FTPport = Server().Port();
  form.FInfo.FTPuser = "user";
  form.FInfo.FTPpass = "pass";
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
  curl.start("curl", {"-s", "-S", "--ftp-create-dirs", "-u", "user:pass", "-K", config.fileName()});
  curl.waitForFinished(-1);
  if (curl.exitCode() != 0) throw std::runtime_error(curl.readAllStandardError().toStdString());
}

std::vector<TUnit*> SmallUnits() {
  std::vector<TUnit*> units;
  for (auto& unit : Site().small) units.push_back(unit.get());
  return units;
}

template <void (*Upload)(const std::vector<TUnit*>&)>
void Run(benchmark::State& state, const std::vector<TUnit*>& units) {
  UsePassiveFtp();
  if (!Server().Started()) {
    state.SkipWithError("the test server did not start");
    return;
  }
  for (auto _ : state) {
    ClearServer();
    QElapsedTimer timer;
    timer.start();
    try {
      Upload(units);
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      return;
    }
    state.SetIterationTime(timer.nsecsElapsed() / 1e9);
  }
}

void BM_SmallFilesOurs(benchmark::State& state) { Run<UploadOurs>(state, SmallUnits()); }
void BM_SmallFilesCurl(benchmark::State& state) { Run<UploadCurl>(state, SmallUnits()); }
void BM_BigFileOurs(benchmark::State& state) { Run<UploadOurs>(state, {Site().big.get()}); }
void BM_BigFileCurl(benchmark::State& state) { Run<UploadCurl>(state, {Site().big.get()}); }

#define BP_UPLOAD_BENCHMARK(f)                                                             \
  BENCHMARK(f)->UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true) \
      ->Unit(benchmark::kMillisecond)
BP_UPLOAD_BENCHMARK(BM_SmallFilesOurs);
BP_UPLOAD_BENCHMARK(BM_SmallFilesCurl);
BP_UPLOAD_BENCHMARK(BM_BigFileOurs);
BP_UPLOAD_BENCHMARK(BM_BigFileCurl);

}  // namespace
