#include "tests/support/fuse_disk.h"

#include <QElapsedTimer>
#include <QStandardPaths>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <vector>

#include "platform/files/files.h"
#include "tests/support/test_env.h"

namespace testenv {
namespace {

constexpr int kDeadlineMs = 10000;
constexpr int kHolders = 16;
constexpr int kRounds = 3;

dev_t DeviceOf(const std::string& native) {
  struct stat info {};
  return stat(native.c_str(), &info) == 0 ? info.st_dev : 0;
}

// Another device than the folder's own stands at the native path.
bool MountedOn(const std::string& native) {
  struct stat mountPoint {
  }, parent{};
  return stat(native.c_str(), &mountPoint) == 0 && stat((native + "/..").c_str(), &parent) == 0 &&
         mountPoint.st_dev != parent.st_dev;
}

// Runs a program to its end; its failure in words, "" when it succeeded.
std::string Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  if (!process.waitForFinished(kDeadlineMs) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0)
    return (program + " " + arguments.join(' ') + ": " + process.readAll()).toStdString();
  return {};
}

std::string Missing(const QStringList& programs) {
  for (const QString& program : programs)
    if (QStandardPaths::findExecutable(program).isEmpty() &&
        QStandardPaths::findExecutable(program, {"/usr/sbin", "/sbin"}).isEmpty())
      return "no " + program.toStdString() + " (tools/debian-packages.txt lists its package)";
  if (access("/dev/fuse", R_OK | W_OK) != 0) return "no /dev/fuse to mount a disk in user space";
  return {};
}

}  // namespace

FuseDisk::FuseDisk(const std::string& folder, QString program, QStringList arguments)
    : native_(files::ToNative(folder)),
      program_(std::move(program)),
      arguments_(std::move(arguments)) {
  arguments_ << "-f" << QString::fromStdString(native_);
}

FuseDisk FuseDisk::Fat(const std::string& folder, bool inodeOfFat, const QString& umask) {
  const std::string image = files::ToNative(FreshDir("fat-image")) + "fat.img";
  QString options = inodeOfFat ? "rw+,use_ino" : "rw+";
  if (!umask.isEmpty()) options += ",umask=" + umask;
  FuseDisk disk(folder, "fusefat", {"-o", options, QString::fromStdString(image)});
  disk.why_ = Missing({"fusefat", "mkfs.fat"});
  if (disk.why_.empty())
    disk.why_ = Run(QStandardPaths::findExecutable("mkfs.fat", {"/usr/sbin", "/sbin"}),
                    {"-C", QString::fromStdString(image), "8192"});
  if (disk.why_.empty()) disk.Mount();
  return disk;
}

FuseDisk FuseDisk::Bind(const std::string& folder, const std::string& source) {
  FuseDisk disk(folder, "bindfs", {QString::fromStdString(source)});
  disk.why_ = Missing({"bindfs"});
  if (disk.why_.empty()) disk.Mount();
  return disk;
}

FuseDisk::~FuseDisk() {
  if (process_) Unmount();
}

bool FuseDisk::Mounted() const {
  return process_ && process_->state() != QProcess::NotRunning && MountedOn(native_);
}

bool FuseDisk::Mount() {
  process_ = std::make_unique<QProcess>();
  process_->setProcessChannelMode(QProcess::MergedChannels);
  process_->start(program_, arguments_);
  QElapsedTimer waited;
  waited.start();
  while (process_->state() != QProcess::NotRunning && !MountedOn(native_) &&
         waited.elapsed() < kDeadlineMs)
    process_->waitForFinished(20);
  // The server may have mounted before this process heard that it started.
  if (MountedOn(native_) && process_->waitForStarted(kDeadlineMs)) return true;
  why_ = "cannot mount " + native_ + " with " + program_.toStdString() + ": " +
         process_->readAll().toStdString();
  Unmount();
  return false;
}

void FuseDisk::Unmount() {
  if (process_->state() != QProcess::NotRunning)
    Run("fusermount", {"-u", "-z", QString::fromStdString(native_)});
  // Where fusermount could not, and a pulled disk's mount, which stays without its server.
  umount2(native_.c_str(), MNT_DETACH);
  if (process_->state() != QProcess::NotRunning && !process_->waitForFinished(kDeadlineMs)) {
    process_->kill();
    process_->waitForFinished(kDeadlineMs);
  }
  process_.reset();
}

bool FuseDisk::MountAgain() {
  const dev_t before = DeviceOf(native_);
  // The system hands out the lowest free device number: other disks are mounted until one holds
  // the number freed (or until another program has taken it), so that this one comes back with
  // another number, as a disk plugged in again may. Another program may free the number again
  // before this disk is back: then the round is tried again, the holders kept.
  std::vector<FuseDisk> holders;
  for (int round = 0; round < kRounds; ++round) {
    Unmount();
    for (int i = 0; i < kHolders; ++i) {
      const std::string name = "fuse-holder-" + std::to_string(holders.size());
      holders.push_back(Bind(FreshDir(name), files::ToNative(FreshDir(name + "-source"))));
      if (!holders.back().Mounted() || DeviceOf(holders.back().native_) == before) break;
    }
    if (!Mount()) return false;
    if (DeviceOf(native_) != before) return true;
  }
  why_ = native_ + " came back with its device number";
  return false;
}

void FuseDisk::Pull() {
  ::kill(static_cast<pid_t>(process_->processId()), SIGKILL);
  process_->waitForFinished(kDeadlineMs);
}

}  // namespace testenv
